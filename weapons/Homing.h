#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

// Heroine 4's main weapon: a missile that turns toward the nearest enemy on screen, at most
// 10 degrees a frame by the shorter way, for its first 180 frames, then flies straight on.
// It dies on the first enemy it touches, without a spark. Every homing missile meets
// scenery with one 2 x 2 box, sized by the first missile of the run.
class CTaviskSTGShotHoming : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t HomingLayer = 7;
    static constexpr std::int32_t Speed = 1800;
    static constexpr std::int32_t SteeringFrames = 180;
    static constexpr std::int32_t MaxTurn = 10;

    // Centred on (x, y), flying at the angle (whole degrees).
    CTaviskSTGShotHoming(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees);
    void Update(CTaviskSTGMain* main) override;
    void SpawnHitSpark() override {}

    static const RECT& SharedSceneryBox();

    std::int32_t targetAngle = 0;
    std::int32_t steeringFramesLeft = SteeringFrames;
    std::int32_t currentAngle;
};

// Two missiles centred on (x, y), up and down the diagonals.
void FireHoming(std::int32_t x, std::int32_t y);
