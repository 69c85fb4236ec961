#pragma once

#include "player/PlayerHooks.h"

// Every weapon of the six heroines and of their options, heroine 0's beam, heroine 1's
// barriers and the full-screen bomb, as the ship calls them.
class CTaviskSTGShotWeapons : public CTaviskSTGPlayerWeapons {
  public:
    void FireShot1(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireOptionShot(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireSwingShot(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireShotGun(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireBladeShot(CTaviskSTGPlayer& ship) override;
    void FireSonicWave(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireShot3Wings(CTaviskSTGPlayer& ship, std::int32_t x) override;
    bool Shot3Exists() override;
    void TickShot2DropTimer() override;
    bool CanDropShot2() override;
    void DropShot2(CTaviskSTGPlayer& ship, std::int32_t variant, std::int32_t x, std::int32_t y) override;
    void FireTibbetRocket(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y,
                          std::int32_t width) override;
    void FireGunPod(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireHoming(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireSearchMissiles(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireSimpleLaser(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y, std::int32_t mode) override;
    void FireResidualLaser(CTaviskSTGPlayer& ship) override;
    void FireBoundMissiles(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireGlumpoMissiles(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FireRebound(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) override;
    void FadeOutRotateBarriers() override;
    void FireShot3(CTaviskSTGPlayer& ship) override;
    void SetRotateBarrierLevel(CTaviskSTGPlayer& ship, std::int32_t level) override;
    bool GetFullScreenBomb(CTaviskSTGPlayer& ship) override;
    void ResetStageWeapons() override;
};

// The weapons keep the pictures they loaded from the main frame's image cache; a main frame
// that goes drops them, so that a later one's weapons load their own.
void ForgetWeaponPictures();
