#pragma once

#include "tools/lib/Image.h"
#include "tools/lib/SampleInventory.h"

namespace datagen {

// Paints the picture of one inventory file. Sizes come from the inventory; the enemy
// bank pictures, which the inventory lists by name only, get their size from their kind.
tools::Image PaintPicture(const tools::SampleFile& file);

// The title menu's items as painted into Title.bmp and the TitleMenu highlights: the label
// of item i starts at x kTitleItemX[i] inside the 640 x 56 strip drawn at y kTitleItemY[i].
inline constexpr int kTitleItemX[4] = {115, 100, 75, 50};
inline constexpr int kTitleItemY[4] = {217, 272, 327, 382};
inline constexpr int kTitleItemWidth[4] = {230, 140, 210, 100};

// A stage's display name, as its name picture shows it.
const char* StageTitle(int stage);

} // namespace datagen
