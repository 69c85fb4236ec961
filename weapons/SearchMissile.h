#pragma once

#include <array>
#include <cstdint>

#include "weapons/ShotBase.h"

// Heroine 4's sub weapon: a missile that drifts back and up for half a second, then darts
// at the enemy nearest to it at that moment (straight right when there is none) and dies on
// the first enemy it touches. Two fading trail pictures follow its recent centres.
class CTaviskSTGShotSearchMissile : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t MissileLayer = 7;
    static constexpr std::int32_t DriftSpeed = 250;
    static constexpr std::int32_t DartSpeed = 1800;
    static constexpr std::int32_t Power = 8;
    static constexpr std::int32_t StateFrames = 15;
    static constexpr std::int32_t TrailLength = 11;
    // States.
    static constexpr std::int32_t Drifting = 0;
    static constexpr std::int32_t Slowing = 1;
    static constexpr std::int32_t Aiming = 2;
    static constexpr std::int32_t Darting = 3;

    // Centred on (x, y); variant 1 drifts off at 220 degrees, variant 0 at 235.
    CTaviskSTGShotSearchMissile(std::int32_t centreX, std::int32_t centreY, std::int32_t variant);
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;

    std::int32_t state = Drifting;
    std::int32_t timer = StateFrames;
    CFastPlane* nearTrail = nullptr;
    CFastPlane* farTrail = nullptr;
    struct Point {
        std::int32_t x;
        std::int32_t y;
    };
    std::array<Point, TrailLength> trail{};
    std::int32_t trailIndex = 0;
};

// By the SearchMissile counter: none, one (variant 1), or two (variants 0 and 1).
void FireSearchMissiles(std::int32_t x, std::int32_t y);
