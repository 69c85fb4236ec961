#pragma once

#include "weapons/WeaponsStandIn.h"

// The ship's straight, fan, blade, wave and wing shots, the options' shots, the falling
// bombs and the pet rocket. The weapons not built yet come from the stand-in
// (weapons/WeaponsStandIn.h).
class CTaviskSTGShotWeapons : public CTaviskSTGWeaponsStandIn {
  public:
    void FireShot1(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireOptionShot(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireSwingShot(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireShotGun(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireBladeShot(CTaviskSTGPlayer& ship) override;
    void FireSonicWave(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireShot3Wings(CTaviskSTGPlayer& ship, std::int32_t x) override;
    void TickShot2DropTimer() override;
    bool CanDropShot2() override;
    void DropShot2(CTaviskSTGPlayer& ship, std::int32_t variant, std::int32_t x, std::int32_t y) override;
    void FireTibbetRocket(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y,
                          std::int32_t width) override;
};
