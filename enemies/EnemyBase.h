#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectMove.h"

class CFastPlane;
class CTaviskSTGEnemyBase;

// What the enemy base needs of a boss life bar: the bar sums the hit points of its parts.
// The life bar object implements it.
class CTaviskSTGBossLifeBarParts {
  public:
    virtual void AddPart(CTaviskSTGEnemyBase* part) = 0;
    virtual void RemovePart(CTaviskSTGEnemyBase* part) = 0;

  protected:
    ~CTaviskSTGBossLifeBarParts() = default;
};

// Counted enemies that have ended (destroyed or gone) since the stage started, and
// counted enemies the factory has made; the play scene keeps them and sets both to 0 at
// every start.
extern int EnemyKillCounter;
extern int EnemyClearTarget;

// The common base of every enemy: hit points by size class and difficulty, the score it
// pays, a picture pair (normal, white flash) per animation frame, the hit flash, the hit
// and body boxes, the boss life bar it belongs to, whether it counts toward the stage's
// all-destroyed target, and its death: score, revenge bullets, capsule and explosion by
// class. Enemies sit in layer 9 and in the enemy list, where shots and the ship find them.
class CTaviskSTGEnemyBase : public CTaviskSTGObjectMove {
  public:
    static constexpr std::int32_t PlaneSlots = 8;
    // Size classes; 3 is only an argument of SetClass.
    static constexpr std::int32_t Small = 0;
    static constexpr std::int32_t Medium = 1;
    static constexpr std::int32_t Large = 2;
    static constexpr std::int32_t SmallTough = 3;
    // Hit-point tables by difficulty.
    enum class HpTable { A, B, C, D, E, F, G };

    // Takes the first count planes (pairs of picture and flash copy); see SetFrames.
    CTaviskSTGEnemyBase(CFastPlane* const* frames, std::int32_t count);
    // A counted enemy counts as ended here, however it ended.
    ~CTaviskSTGEnemyBase() override;

    void OnHit(CTaviskSTGObjectMove* other) override;

    // Kind, area, hit points, contact power, layer, list and boxes of a new enemy.
    void InitCommon();
    // Copies up to 8 planes. An empty frame slot then takes frame 0's pair and an empty
    // flash slot its own frame's picture, so no slot is left unset; with slot 0 empty the
    // enemy draws nothing. Without planes every slot shows image id 2.
    void SetFrames(CFastPlane* const* frames, std::int32_t count);
    // 1 medium, 2 large, 3 small with tougher hit points, anything else small.
    void SetClass(std::int32_t c);
    void SetFlash(std::int32_t n);
    void SetHitBoxes(std::int32_t w, std::int32_t h);
    // The middle half of the picture's width, its whole height.
    void SetNarrowHitBoxes();
    void AttachLifeBar(CTaviskSTGBossLifeBarParts* bar);
    void DetachLifeBar();
    // Contact power from the play scene's table: row 0 a bullet's, row 1 a body's. Patterns
    // that turn their enemy into a bullet take the bullet value.
    void SetOwnContactDamage(std::int32_t row);
    // A plain damage hit of n: bosses pass damage between their parts with it.
    void Damage(std::int32_t n);
    // Pays the score value when a player shot destroyed the enemy.
    void AwardScore();
    // The first step of every Update: flash, the dying phase of a large enemy, the freeze
    // and the two-frame animation. True: do nothing more this frame.
    bool StepCommon();
    // Destroys the small enemy bullets that touch the enemy.
    void AbsorbBullets();

    // The death explosion of a large enemy, or null (also once it has been deleted).
    CTaviskSTGObjectBase* DeathExplosion() const;
    void SetHpFromTable(HpTable table);
    // Shows picture n of the planes, flashed or not; keeps the source rectangle, so that a
    // picture dressed with a part of its plane keeps that part.
    void ShowFrame(std::int32_t n, bool flashed);

    static std::int32_t HpOf(HpTable table, std::int32_t difficulty);

    RECT body{}; // the box the ship collides with, relative to x, y
    std::int32_t drop = 0; // capsule when a shot destroys it: 0 none, 1 power-up, 2 recovery
    std::int32_t pattern = 0;
    std::int32_t state = 0;
    std::int32_t counter = 0;
    std::int32_t frame = 0;
    std::int32_t flash = 0; // frames of white flash left
    std::int32_t animationCountdown = 0;
    std::int32_t animationPeriod = 0; // 0: no animation
    bool deathEffectsGiven = false;   // revenge bullets and capsule released (or not wanted)
    bool countsForClear = false;
    bool killedByPlayer = false;
    std::array<std::int32_t, 5> params{};
    std::int32_t scoreValue = 100;
    std::int32_t enemyClass = Small;
    std::array<CFastPlane*, PlaneSlots> planes{}; // held by the image cache
    CTaviskSTGBossLifeBarParts* lifeBar = nullptr;

  protected:
    // The centre of the source rectangle at the current position.
    void Centre(std::int32_t& cx, std::int32_t& cy) const;

  private:
    // Kept as a serial: the registry may delete the explosion first at a scene's end.
    std::uint64_t deathExplosionSerial = 0;
};

// An aimed enemy bullet with its top-left corner at (x, y): types 0 and 1 small (kind 7),
// 2 and 3 large (kind 8); speed 0 or less is the type's own (450 or 600 pixels per
// second). Null for a type outside 0..3.
CTaviskSTGObjectMove* FireEnemyBullet(std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t speed);
// The same bullet sent in a direction (degrees) in place of the ship's.
CTaviskSTGObjectMove* FireEnemyBulletTurned(std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t speed,
                                           std::int32_t degrees);
// The volley a destroyed enemy answers with: none on difficulty 1, one bullet on 2, a fast
// and a slow one on 3.
void FireRevengeBullets(std::int32_t x, std::int32_t y);
