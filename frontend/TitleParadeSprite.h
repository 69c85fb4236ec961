#pragma once

#include <cstdint>

#include "platform/gfx/Plane.h"

// One heroine of the title's parade: after a delay she crosses the screen from the left,
// bobbing, alternating her two action pictures, and fading behind the menu's boxes.
// Her start is drawn from the effects generator.
class CTaviskSTGTitleParadeSprite {
  public:
    // Pictures not owned. `upperLane` puts her in the upper lane (y from 215), else the lower (315).
    CTaviskSTGTitleParadeSprite(CFastPlane* action1, CFastPlane* action2, int delayFrames, bool upperLane);

    // One frame; true once she has left the screen on the right.
    bool Update(CFastPlane* target);

    // The opacity for a picture centred at (cx, cy): 255, lowered inside the menu's boxes.
    static std::int32_t OpacityAt(std::int32_t cx, std::int32_t cy);

    bool upperLane = false;
    std::int32_t x = 0, y = 0;

  private:
    CFastPlane* pictures[2];
    std::int32_t pictureCounter = 0;
    std::int32_t current = 0;
    std::int32_t age = 0;
    std::int32_t amplitude = 0;
    std::int32_t speed = 0;
    std::int32_t bobPhase = 0;
    std::int32_t bobStep = 0;
    std::int32_t startX = 0;
    std::int32_t baseY = 0;
};
