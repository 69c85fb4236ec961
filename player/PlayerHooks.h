#pragma once

#include <cstdint>

#include "platform/gfx/Rect.h"

class CFastPlane;
class CTaviskSTGObjectMove;
class CTaviskSTGPlayer;

// What the ship asks of play above it: whether a demo plays or records, the stage's
// no-miss mark, the box an enemy's body meets the ship with, and the eye-catch banner of
// her cut-ins. Tests install a host that records.
class CTaviskSTGPlayerHost {
  public:
    virtual ~CTaviskSTGPlayerHost() = default;
    virtual bool IsDemoPlayback() = 0;
    virtual bool IsDemoRecording() = 0;
    // The stage's no-miss bonus is lost.
    virtual void MarkHitInStage() = 0;
    // The enemy's body box relative to its position; null means its hit box.
    virtual const RECT* EnemyBodyBox(const CTaviskSTGObjectMove* enemy) = 0;
    // Slides the picture across the frozen field, replacing a banner still shown.
    virtual void ShowEyeCatch(CFastPlane* picture) = 0;
    // No banner is shown any more: a cut-in waiting for it may follow.
    virtual bool NoEyeCatchShown() = 0;
};

// The game's host: it answers from the main frame's play scene and its stage (no demo and
// no no-miss mark without them), with the body box of the enemy base (other objects in the
// enemy list meet the ship with their hit boxes), and hands the eye-catch banner to the
// play pieces.
class CTaviskSTGMainFramePlayerHost : public CTaviskSTGPlayerHost {
  public:
    bool IsDemoPlayback() override;
    bool IsDemoRecording() override;
    void MarkHitInStage() override;
    const RECT* EnemyBodyBox(const CTaviskSTGObjectMove* enemy) override;
    void ShowEyeCatch(CFastPlane* picture) override;
    bool NoEyeCatchShown() override;
};

// The ship's weapons: each call is one operation of a shot family. The game's pieces
// install the weapons (weapons/ShotWeapons.h), tests one that records.
class CTaviskSTGPlayerWeapons {
  public:
    virtual ~CTaviskSTGPlayerWeapons() = default;
    virtual void FireShot1(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
    // An option's shot centred on (x, y).
    virtual void FireOptionShot(CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y) = 0;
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
    // Heroine 0's screen-bomb beam, replacing one that still runs.
    virtual void FireShot3(CTaviskSTGPlayer& ship) = 0;
    // Heroine 1's rotating barriers for the level (0..3); the level is kept either way.
    virtual void SetRotateBarrierLevel(CTaviskSTGPlayer& ship, std::int32_t level) = 0;
    // The full-screen bomb of heroines 2 to 5; false when none was made (one still runs).
    virtual bool GetFullScreenBomb(CTaviskSTGPlayer& ship) = 0;
    // Every stage starts without barriers and without a laser burst running.
    virtual void ResetStageWeapons() = 0;
};

// The installed host, else the game's. Install objects that outlive their use; null goes
// back to the game's host.
CTaviskSTGPlayerHost& PlayerHost();
void SetPlayerHost(CTaviskSTGPlayerHost* host);
// The installed weapons; without them the program ends with a message (see
// core/RequiredPiece.h). InstalledPlayerWeapons gives null instead; null uninstalls.
CTaviskSTGPlayerWeapons& PlayerWeapons();
CTaviskSTGPlayerWeapons* InstalledPlayerWeapons();
void SetPlayerWeapons(CTaviskSTGPlayerWeapons* weapons);
