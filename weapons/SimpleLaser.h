#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

class CTaviskSTGPlayer;

// A beam of heroine 1's laser burst: it flies right and pierces every enemy it touches.
class CTaviskSTGShotSimpleLaser : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t LaserLayer = 7;
    static constexpr std::int32_t Speed = 1800;

    // Top-left at (x, y).
    CTaviskSTGShotSimpleLaser(std::int32_t x, std::int32_t y);
    void Update(CTaviskSTGMain* main) override;
};

// Frames left of the running burst: three volleys of three beams, six frames apart.
extern std::int32_t LaserBurstTimer;
// Mode 0 starts a burst unless one runs; any other mode only steps a running one. (x, y)
// is the ship's centre x and top.
void FireSimpleLaser(const CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y, std::int32_t mode);
