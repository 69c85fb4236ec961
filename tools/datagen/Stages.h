#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// The stage scripts (lines end with CR LF). Stage 0 is the test stage "test面.txt",
// which the game reads from the working folder, so it names its files by their paths.
std::string StageScript(int stage);

// The stage-select list of folder 1 (ordinary stages and the last stage) or 2 (the demo
// recording stage and the score attacks).
std::string StageList(int folder);

std::string DemoList();


} // namespace datagen
