#pragma once

#include <cstdint>

#include "weapons/StraightShot.h"

// Heroine 2's shot-gun pellet: flies a short way, then vanishes; it ages only while play
// runs.
class CTaviskSTGShotShotGun : public CTaviskSTGShotStraight {
  public:
    static constexpr std::int32_t Speed = 1500;
    // Frames a pellet needs for 320 pixels at its speed.
    static constexpr std::int32_t Life = (640 * 30) / Speed;
    static_assert(Life == 12);

    CTaviskSTGShotShotGun(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees);
    void Update(CTaviskSTGMain* main) override;

    std::int32_t age = 0;
};

// The fan from (x, y): 345 and 15 degrees, then one pair more per ShotGun counter step.
void FireShotGun(std::int32_t x, std::int32_t y);
