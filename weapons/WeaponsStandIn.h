#pragma once

#include "player/PlayerHooks.h"
#include "player/UpgradeCounters.h"

// Stand-in, waiting for the weapons and the full-screen bomb still to be built (the gun
// pod, homing and seeking shots, the lasers, the bouncing and mascot missiles, the
// rebound shot, the rotating barriers, heroine 0's screen-bomb beam, the full-screen
// bomb). Until then these calls fire nothing, no beam exists, the barrier level is only
// kept and no full-screen bomb is made (the power-up meter leaves slot 6 untaken). The weapons that come replace each call in
// CTaviskSTGShotWeapons and delete this class, so that the shot weapons derive from
// CTaviskSTGPlayerWeapons again and the compiler names any call still missing.
class CTaviskSTGWeaponsStandIn : public CTaviskSTGPlayerWeapons {
  public:
    bool Shot3Exists() override { return false; }
    void FireGunPod(CTaviskSTGPlayer&, std::int32_t, std::int32_t) override {}
    void FireHoming(CTaviskSTGPlayer&, std::int32_t, std::int32_t) override {}
    void FireSearchMissiles(CTaviskSTGPlayer&, std::int32_t, std::int32_t) override {}
    void FireSimpleLaser(CTaviskSTGPlayer&, std::int32_t, std::int32_t, std::int32_t) override {}
    void FireResidualLaser(CTaviskSTGPlayer&) override {}
    void FireBoundMissiles(CTaviskSTGPlayer&, std::int32_t, std::int32_t) override {}
    void FireGlumpoMissiles(CTaviskSTGPlayer&, std::int32_t, std::int32_t) override {}
    void FireRebound(CTaviskSTGPlayer&, std::int32_t, std::int32_t) override {}
    void FadeOutRotateBarriers() override {}
    void FireShot3(CTaviskSTGPlayer&) override {}
    void SetRotateBarrierLevel(CTaviskSTGPlayer&, std::int32_t level) override { Upgrade::BarrierLevel = level; }
    bool GetFullScreenBomb(CTaviskSTGPlayer&) override { return false; }
};
