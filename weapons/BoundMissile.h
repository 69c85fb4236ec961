#pragma once

#include <cstdint>

#include "weapons/BouncingShot.h"

// Heroine 2's sub weapon: a missile that starts level and falls under gravity, bounces off
// solid scenery (losing a third of its speed off a floor or ceiling) and bursts into a
// blast on its second bounce or on the first enemy it touches.
class CTaviskSTGShotBoundMissile : public CTaviskSTGShotBouncing {
  public:
    static constexpr std::int32_t MissileLayer = 7;
    static constexpr std::int32_t FastSpeed = 300;
    static constexpr std::int32_t SlowSpeed = 150;
    static constexpr std::int32_t AnimationFrames = 40;
    static constexpr std::int32_t BlastSet = 1;

    // Top-left at (x, y).
    CTaviskSTGShotBoundMissile(std::int32_t x, std::int32_t y, bool fast);
    // The bounce noted since the last move, then the step.
    void Move() override;
    void Update(CTaviskSTGMain* main) override;

    std::int32_t animationCounter = 0;
    // Added to the downward step every frame: 10 pixels a second.
    std::int32_t gravity;
    std::int32_t bounces = 0;

  private:
    void Burst();
};

// By the BoundMissile counter: none, one slow, or one fast and one slow.
void FireBoundMissiles(std::int32_t x, std::int32_t y);
