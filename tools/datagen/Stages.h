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

// A demo key file for the heroine: 6 bytes per frame (keys, x and y as signed 16-bit
// little-endian, flags), a scripted flight over the demo stage.
std::vector<std::uint8_t> DemoKeys(int heroine);

} // namespace datagen
