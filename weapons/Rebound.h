#pragma once

#include <cstdint>

#include "weapons/BouncingShot.h"

// Heroine 3's special: a shot that reflects off solid scenery and pierces every enemy it
// touches, until it leaves its area.
class CTaviskSTGShotRebound : public CTaviskSTGShotBouncing {
  public:
    static constexpr std::int32_t ReboundLayer = 7;
    static constexpr std::int32_t Speed = 1500;

    // Centred on (x, y), flying at the angle (whole degrees).
    CTaviskSTGShotRebound(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees);
    // The reflection noted since the last move, then the step; the shot stays put on the
    // axis it reflected on.
    void Move() override;
    void Update(CTaviskSTGMain* main) override;

    std::int32_t width;
    std::int32_t height;
};

// Two shots centred on (x, y), up and down the diagonals.
void FireRebound(std::int32_t x, std::int32_t y);
