#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

class CTaviskSTGPlayer;

// Heroine 0's special: wings that fly right while weaving around the ship's current
// height, the odd variants mirroring the even ones; variants 2 and 3 swing wider and
// slower. They pierce and leave no spark.
class CTaviskSTGShot3Wing : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t WingLayer = 7;
    static constexpr std::int32_t Speed = 750;
    static constexpr std::int32_t Power = 8;
    static constexpr std::int32_t Frames = 4;
    static constexpr std::int32_t FrameTicks = 8;

    CTaviskSTGShot3Wing(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t variant);
    void Update(CTaviskSTGMain* main) override;
    void SpawnHitSpark() override {}

    std::int32_t frame = 0;
    std::int32_t frameCounter = 0;
    std::int32_t startX;
    std::int32_t period;
    std::int32_t variant;
    std::int32_t amplitude;

  private:
    CTaviskSTGPlayer& ship;
};

// Variants 0 and 1 always, 2 and 3 once the Shot3Wing counter is up.
void FireShot3Wings(CTaviskSTGPlayer& ship, std::int32_t x);
