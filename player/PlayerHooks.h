#pragma once

#include <cstdint>

#include "platform/gfx/Rect.h"

class CTaviskSTGObjectBase;
class CTaviskSTGObjectMove;
class CTaviskSTGPlayer;

// What the ship asks of play above it: whether a demo plays or records, the stage's
// no-miss mark, and the box an enemy's body meets the ship with.
//
// The base answers from the main frame's play scene and its stage (no demo and no no-miss
// mark without them), and with the body box of the enemy base (other objects in the enemy
// list meet the ship with their hit boxes). Tests install a host that records.
class CTaviskSTGPlayerHost {
  public:
    virtual ~CTaviskSTGPlayerHost() = default;
    virtual bool IsDemoPlayback();
    virtual bool IsDemoRecording();
    // The stage's no-miss bonus is lost.
    virtual void MarkHitInStage();
    // The enemy's body box relative to its position; null means its hit box.
    virtual const RECT* EnemyBodyBox(const CTaviskSTGObjectMove* enemy);
};

// The ship's weapons: each call is one operation of a shot family. The base fires nothing
// and answers as if no weapon were there (no screen-bomb beam, the drop timer never
// ready); the weapon families install theirs, tests one that records.
class CTaviskSTGPlayerWeapons {
  public:
    virtual ~CTaviskSTGPlayerWeapons() = default;
    virtual void FireShot1(CTaviskSTGPlayer& /*ship*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireSwingShot(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireShotGun(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireBladeShot(CTaviskSTGPlayer&) {}
    virtual void FireSonicWave(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireShot3Wings(CTaviskSTGPlayer&, std::int32_t /*x*/) {}
    // Heroine 0's screen-bomb beam exists: she fires nothing while it does.
    virtual bool Shot3Exists() { return false; }
    // The shared drop timer of the falling bombs.
    virtual void TickShot2DropTimer() {}
    virtual bool CanDropShot2() { return false; }
    virtual void DropShot2(CTaviskSTGPlayer&, std::int32_t /*variant*/, std::int32_t /*x*/,
                           std::int32_t /*y*/) {}
    virtual void FireTibbetRocket(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/,
                                  std::int32_t /*width*/) {}
    virtual void FireGunPod(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireHoming(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireSearchMissiles(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    // Mode 0 starts a laser burst, SimpleLaserStep only steps a running one.
    static constexpr std::int32_t SimpleLaserStart = 0;
    static constexpr std::int32_t SimpleLaserStep = -99999;
    virtual void FireSimpleLaser(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/,
                                 std::int32_t /*mode*/) {}
    virtual void FireResidualLaser(CTaviskSTGPlayer&) {}
    virtual void FireBoundMissiles(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireGlumpoMissiles(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FireRebound(CTaviskSTGPlayer&, std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void FadeOutRotateBarriers() {}
};

// The power-up meter, the status window, the options and the capsules as the ship calls
// them. The base does nothing and makes no status window; those pieces install theirs.
class CTaviskSTGPlayerPowerUp {
  public:
    virtual ~CTaviskSTGPlayerPowerUp() = default;
    // The ship's status window, a game object of its own, or null.
    virtual CTaviskSTGObjectBase* CreateStatusWindow(CTaviskSTGPlayer&) { return nullptr; }
    // The window's gauge: target and maximum; with delay it waits 30 frames before moving,
    // with snap the shown value jumps to the target.
    virtual void SyncWindowGauge(CTaviskSTGObjectBase* /*window*/, std::int32_t /*target*/,
                                 std::int32_t /*maximum*/, bool /*delay*/, bool /*snap*/) {}
    virtual void ApplyPowerUp(CTaviskSTGPlayer&) {}
    virtual void AdvancePowerCursor(CTaviskSTGPlayer&) {}
    virtual void TakePowerCapsule(CTaviskSTGPlayer&) {}
    virtual void FadeOutOptions(CTaviskSTGPlayer&) {}
    virtual void RemoveOptions(CTaviskSTGPlayer&) {}
};

// The installed pieces, else the bases' answers. Install objects that outlive their use;
// null goes back to the base.
CTaviskSTGPlayerHost& PlayerHost();
void SetPlayerHost(CTaviskSTGPlayerHost* host);
CTaviskSTGPlayerWeapons& PlayerWeapons();
void SetPlayerWeapons(CTaviskSTGPlayerWeapons* weapons);
CTaviskSTGPlayerPowerUp& PlayerPowerUp();
void SetPlayerPowerUp(CTaviskSTGPlayerPowerUp* powerUp);
