#pragma once

#include <array>
#include <cstdint>

#include "weapons/StraightShot.h"

// Heroine 1's swing shots: pairs whose angles sweep across each other volley by volley.
class CTaviskSTGShotSwingShot : public CTaviskSTGShotStraight {
  public:
    static constexpr std::int32_t Speed = 1200;
    // Degrees by swing index.
    static constexpr std::array<std::int32_t, 16> Angles{60,  52,  44,  36,  28,  20,  12,  4,
                                                         356, 348, 340, 332, 324, 316, 308, 300};
    static_assert(Angles.size() == 16);

    CTaviskSTGShotSwingShot(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees);

    // The index of the next pair, 0..15.
    static std::int32_t SwingIndex;
};

// A pair from (x, y) once the SwingShot counter is up; the sweep moves on one step.
void FireSwingShot(std::int32_t x, std::int32_t y);
