#pragma once

#include <cstdint>
#include <vector>

#include "weapons/ShotBase.h"

class CTaviskSTGPlayer;

// Heroine 4's special: a beam on the ship's nose for 30 frames that leaves a trail wherever
// it has been; each trail piece lasts 10 frames. Beam and trail pierce every enemy they
// touch, once a frame, without a spark. At most one is current.
class CTaviskSTGShotResidualLaser : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t LaserLayer = 7;
    static constexpr std::int32_t BeamFrames = 30;
    static constexpr std::int32_t TrailLife = 10;

    explicit CTaviskSTGShotResidualLaser(CTaviskSTGPlayer& ship);
    // Clears Current however the laser ends.
    ~CTaviskSTGShotResidualLaser() override;
    // Follows the ship and lays the trail; no step and no area check.
    void Move() override;
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;
    void SpawnHitSpark() override {}

    static CTaviskSTGShotResidualLaser* Current;
    struct TrailPoint {
        std::int32_t x;
        std::int32_t y;
        std::int32_t life;
    };
    std::int32_t timeLeft = BeamFrames;
    // The ship, held by serial: the beam stays where it is once she is gone.
    std::uint64_t ownerSerial;
    std::int32_t beamWidth;
    std::int32_t beamHeight;
    std::int32_t lastX = -1;
    std::int32_t lastY = -1;
    bool upgraded;
    std::vector<TrailPoint> trail;
    bool ended = false;
    CFastPlane* trailPicture = nullptr;

  private:
    void AddTrailPoint(std::int32_t px, std::int32_t py);
    bool TrailTouches(const CTaviskSTGObjectMove& enemy, const TrailPoint& p) const;
};

// A laser for the ship unless one is current.
void FireResidualLaser(CTaviskSTGPlayer& ship);
