#pragma once

#include <cstdint>

#include "platform/gfx/Plane.h"

// A picture tiled over the whole screen and drifting at a steady speed: the select screens'
// background. Its offset follows the milliseconds summed since Init, not frames.
class CTaviskSTGTileScroller {
  public:
    // Both speeds 100 pixels a second, no picture, plain copies, time 0.
    void Init();
    // Not owned; null draws nothing.
    void SetPicture(CFastPlane* picture) { this->picture = picture; }
    // Tiles the picture over 640 x 480 through the clip (nothing on skipped frames or for a
    // picture of no size), then adds the frame's milliseconds.
    void Draw(CFastPlane* target, const RECT* clip, int frameMilliseconds);

    // Pixels a second; negative moves the tiling left or up.
    std::int32_t xSpeed = 100;
    std::int32_t ySpeed = 100;
    // Where the tiling started in the last Draw, -(size - 1)..0.
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    // Hours at the title must not overflow the offset's product, so the time is 64-bit.
    std::int64_t elapsed = 0;
    bool copy = true;

  private:
    CFastPlane* picture = nullptr;
};
