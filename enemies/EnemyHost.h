#pragma once

#include <cstdint>

class CFastPlane;
class CTaviskSTGBossLifeBarParts;
class CTaviskSTGObjectBase;
class CTaviskSTGObjectMove;

// What enemies ask of play that lives above them: the play scene's contact-damage table,
// its two end-of-stage flags, its animation table and merged sprite table, the stage's
// scenery lanes, the player ship, the capsules and new boss life bars. Pictures, sounds
// and the player's score come through the effect host (effects/EffectHost.h), which the
// enemies share with the explosions they make. Tests install a host that records.
class CTaviskSTGEnemyHost {
  public:
    virtual ~CTaviskSTGEnemyHost() = default;

    // Sets the object's contact power from the table by row (0 bullets, 1 bodies) and the
    // stage level, and returns it.
    virtual std::int32_t SetContactDamage(std::int32_t row, CTaviskSTGObjectMove* object) = 0;
    // The last counted enemy has ended: the stage turns this into its all-destroyed state.
    virtual void SetKillTargetReached() = 0;
    // The stage stops spawning timeline and scenery enemies.
    virtual void SetSpawningStopped() = 0;
    // The object leaves whatever animation of the play scene's table it shows.
    virtual void DetachFromAnimation(CTaviskSTGObjectBase* object) = 0;
    // The play scene's merged sprite table (EnemySpriteEntries planes); null without one.
    virtual CFastPlane* const* SpriteTable() = 0;
    // Pixels per second scenery lane 0..3 scrolls; 0 for any other lane or without a stage.
    virtual std::int32_t LaneScrollRate(std::int32_t lane) = 0;
    // The stage's current vertical scroll offset.
    virtual std::int32_t StageVerticalOffset() = 0;
    // The player ship, or null.
    virtual CTaviskSTGObjectMove* Player() = 0;
    // A new boss life bar for a large enemy or a boss to join, or null when there is none.
    virtual CTaviskSTGBossLifeBarParts* NewBossLifeBar() = 0;
    // A power-up capsule (or a recovery capsule) released at (x, y).
    virtual void DropCapsule(std::int32_t x, std::int32_t y, bool recovery) = 0;
};

// The game's host: it answers from the main frame's play scene and ship (as a game without
// them when there are none: power 0, no flags, no sprites, no lanes, no ship); its capsules
// are the player's (player/PowerUpCapsule.h), and it makes the life bars, which the
// registry owns like every game object.
class CTaviskSTGMainFrameEnemyHost : public CTaviskSTGEnemyHost {
  public:
    std::int32_t SetContactDamage(std::int32_t row, CTaviskSTGObjectMove* object) override;
    void SetKillTargetReached() override;
    void SetSpawningStopped() override;
    void DetachFromAnimation(CTaviskSTGObjectBase* object) override;
    CFastPlane* const* SpriteTable() override;
    std::int32_t LaneScrollRate(std::int32_t lane) override;
    std::int32_t StageVerticalOffset() override;
    CTaviskSTGObjectMove* Player() override;
    CTaviskSTGBossLifeBarParts* NewBossLifeBar() override;
    void DropCapsule(std::int32_t x, std::int32_t y, bool recovery) override;
};

// The installed host, else the game's.
CTaviskSTGEnemyHost& EnemyHost();
// Installs a host that outlives its use; null goes back to the game's.
void SetEnemyHost(CTaviskSTGEnemyHost* host);
