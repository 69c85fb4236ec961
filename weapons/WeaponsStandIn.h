#pragma once

#include "player/PlayerHooks.h"

// Stand-in, waiting for the weapons and the full-screen bomb still to be built (the gun
// pod, homing and seeking shots, the lasers, the bouncing and mascot missiles, the
// rebound shot, the rotating barriers, heroine 0's screen-bomb beam). Until then these
// calls fire nothing and no beam exists. The weapons that come replace each call in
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
};
