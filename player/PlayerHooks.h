#pragma once

#include <cstdint>

#include "platform/gfx/Rect.h"

class CTaviskSTGObjectBase;
class CTaviskSTGObjectMove;
class CTaviskSTGPlayer;

// What the ship asks of play above it: whether a demo plays or records, the stage's
// no-miss mark, and the box an enemy's body meets the ship with. Tests install a host that
// records.
class CTaviskSTGPlayerHost {
  public:
    virtual ~CTaviskSTGPlayerHost() = default;
    virtual bool IsDemoPlayback() = 0;
    virtual bool IsDemoRecording() = 0;
    // The stage's no-miss bonus is lost.
    virtual void MarkHitInStage() = 0;
    // The enemy's body box relative to its position; null means its hit box.
    virtual const RECT* EnemyBodyBox(const CTaviskSTGObjectMove* enemy) = 0;
};

// The game's host: it answers from the main frame's play scene and its stage (no demo and
// no no-miss mark without them), and with the body box of the enemy base (other objects in
// the enemy list meet the ship with their hit boxes).
class CTaviskSTGMainFramePlayerHost : public CTaviskSTGPlayerHost {
  public:
    bool IsDemoPlayback() override;
    bool IsDemoRecording() override;
    void MarkHitInStage() override;
    const RECT* EnemyBodyBox(const CTaviskSTGObjectMove* enemy) override;
};

// The ship's weapons: each call is one operation of a shot family. The game's pieces
// install the weapons (weapons/ShotWeapons.h), tests one that records.
class CTaviskSTGPlayerWeapons {
  public:
    virtual ~CTaviskSTGPlayerWeapons() = default;
    virtual void FireShot1(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireSwingShot(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireShotGun(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireBladeShot(CTaviskSTGPlayer& ship) = 0;
    virtual void FireSonicWave(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireShot3Wings(CTaviskSTGPlayer& ship, std::int32_t x) = 0;
    // Heroine 0's screen-bomb beam exists: she fires nothing while it does.
    virtual bool Shot3Exists() = 0;
    // The shared drop timer of the falling bombs.
    virtual void TickShot2DropTimer() = 0;
    virtual bool CanDropShot2() = 0;
    virtual void DropShot2(CTaviskSTGPlayer& ship, std::int32_t variant, std::int32_t x, std::int32_t y) = 0;
    virtual void FireTibbetRocket(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y, std::int32_t width) = 0;
    virtual void FireGunPod(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireHoming(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireSearchMissiles(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    // Mode 0 starts a laser burst, SimpleLaserStep only steps a running one.
    static constexpr std::int32_t SimpleLaserStart = 0;
    static constexpr std::int32_t SimpleLaserStep = -99999;
    virtual void FireSimpleLaser(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y, std::int32_t mode) = 0;
    virtual void FireResidualLaser(CTaviskSTGPlayer& ship) = 0;
    virtual void FireBoundMissiles(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireGlumpoMissiles(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FireRebound(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    virtual void FadeOutRotateBarriers() = 0;
};

// The power-up meter, the status window, the options and the capsules, as the ship calls
// them and as enemies release capsules (through the enemy host). The game's pieces install
// them, tests one that records.
class CTaviskSTGPlayerPowerUp {
  public:
    virtual ~CTaviskSTGPlayerPowerUp() = default;
    // The ship's status window, a game object of its own, or null.
    virtual CTaviskSTGObjectBase* CreateStatusWindow(CTaviskSTGPlayer& ship) = 0;
    // The window's gauge: target and maximum; with delay it waits 30 frames before moving,
    // with snap the shown value jumps to the target.
    virtual void SyncWindowGauge(CTaviskSTGObjectBase* window, std::int32_t target, std::int32_t maximum,
                                 bool delay, bool snap) = 0;
    virtual void ApplyPowerUp(CTaviskSTGPlayer& ship) = 0;
    virtual void AdvancePowerCursor(CTaviskSTGPlayer& ship) = 0;
    virtual void TakePowerCapsule(CTaviskSTGPlayer& ship) = 0;
    virtual void FadeOutOptions(CTaviskSTGPlayer& ship) = 0;
    virtual void RemoveOptions(CTaviskSTGPlayer& ship) = 0;
    // A power-up capsule (or a recovery capsule) released by an enemy at (x, y).
    virtual void DropCapsule(std::int32_t x, std::int32_t y, bool recovery) = 0;
};

// The installed host, else the game's. Install objects that outlive their use; null goes
// back to the game's host.
CTaviskSTGPlayerHost& PlayerHost();
void SetPlayerHost(CTaviskSTGPlayerHost* host);
// The installed weapons and power-ups; without them the program ends with a message (see
// core/RequiredPiece.h). The Installed... forms give null instead; null uninstalls.
CTaviskSTGPlayerWeapons& PlayerWeapons();
CTaviskSTGPlayerWeapons* InstalledPlayerWeapons();
void SetPlayerWeapons(CTaviskSTGPlayerWeapons* weapons);
CTaviskSTGPlayerPowerUp& PlayerPowerUp();
CTaviskSTGPlayerPowerUp* InstalledPlayerPowerUp();
void SetPlayerPowerUp(CTaviskSTGPlayerPowerUp* powerUp);
