#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

// The bomb heroines 0 and 5 drop while firing: it keeps its forward speed and falls ever
// faster, up to its own speed after a second; on an enemy it dies and leaves a blast.
class CTaviskSTGShot2 : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t Speed = 800;
    static constexpr std::int32_t FallFrames = 60;
    static constexpr std::int32_t BombLayer = 7;

    // variant 0 or 1 (heroine 5's green bomb); top-left at (x, y).
    CTaviskSTGShot2(std::int32_t x, std::int32_t y, std::int32_t forwardSpeed, std::int32_t variant);
    void Update(CTaviskSTGMain* main) override;

    std::int32_t forwardSpeed = 0;
    std::int32_t frames = 0;
    std::int32_t variant = 0;
};

// The drop timer heroines 0 and 5 share; a bomb may drop while it is 0.
extern std::int32_t Shot2DropTimer;
// One bomb per Shot2 counter level (forward speeds 100, then 200), none at 0; every
// attempt adds a second to the timer.
void DropShot2(std::int32_t x, std::int32_t y, std::int32_t variant);
// Once per frame, unless paused; never below 0.
void TickShot2DropTimer();
bool CanDropShot2();
