#pragma once

#include "player/PlayerHooks.h"

// Stand-in, waiting for the power-ups (the power-up meter and the status window, the
// options, the capsules and the power-up effect's pictures). Until they are built the ship
// has no status window, the meter and the options do nothing and enemies release no
// capsule. The game's pieces install it for the ship; the power-ups replace it and delete
// this class.
class CTaviskSTGPowerUpStandIn : public CTaviskSTGPlayerPowerUp {
  public:
    CTaviskSTGObjectBase* CreateStatusWindow(CTaviskSTGPlayer&) override { return nullptr; }
    void SyncWindowGauge(CTaviskSTGObjectBase*, std::int32_t, std::int32_t, bool, bool) override {}
    void ApplyPowerUp(CTaviskSTGPlayer&) override {}
    void AdvancePowerCursor(CTaviskSTGPlayer&) override {}
    void TakePowerCapsule(CTaviskSTGPlayer&) override {}
    void FadeOutOptions(CTaviskSTGPlayer&) override {}
    void RemoveOptions(CTaviskSTGPlayer&) override {}
    void DropCapsule(std::int32_t, std::int32_t, bool) override {}
    // The start-up's loading step for the ship's effects.
    void PreloadPlayerEffects() {}
};
