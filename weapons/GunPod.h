#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

// Heroine 1's sub weapon: a pod that drifts forward while it sinks faster and faster, and
// dashes straight ahead once it is level with an enemy in front of it. It pierces every
// enemy it touches, every frame, without a spark.
class CTaviskSTGShotGunPod : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t PodLayer = 7;
    static constexpr std::int32_t DriftSpeed = 150;
    static constexpr std::int32_t DashSpeed = 980;
    static constexpr std::int32_t SinkSpeed = 500;
    static constexpr std::int32_t SinkAcceleration = 10;

    // Top-left at (x, y).
    CTaviskSTGShotGunPod(std::int32_t x, std::int32_t y);
    void Update(CTaviskSTGMain* main) override;
    void SpawnHitSpark() override {}

    bool dashing = false;
    std::int32_t targetVerticalStep;
    std::int32_t verticalAcceleration;
    std::int32_t delay = 0;

  private:
    void StartDash();
};

// One pod once the GunPod counter is up.
void FireGunPod(std::int32_t x, std::int32_t y);
