#pragma once

#include <cstdint>

#include "core/ObjectMove.h"

class CTaviskSTGMain;

// The base of every player shot: a player-shot kind, hit points nothing wears down, a
// default power, an allowed area of 120 % of the field, the scan that reports hits to the
// enemies, the spark of a hit, and the geometry with which bouncing shots rebound from
// solid scenery.
class CTaviskSTGShotBase : public CTaviskSTGObjectMove {
  public:
    static constexpr std::int32_t UnlimitedHitPoints = 0x10000000;
    static constexpr std::int32_t DefaultPower = 4;
    static constexpr std::int32_t SparkLayer = 7;
    // BounceTest's answers.
    static constexpr std::int32_t NoEdge = 0;
    static constexpr std::int32_t HorizontalEdge = 1; // top or bottom
    static constexpr std::int32_t VerticalEdge = 2;   // left or right

    CTaviskSTGShotBase();

    // Solid scenery calls this for a bouncing shot (kind 4) that touches it; the scenery's
    // position and hit box.
    virtual void OnSolidHit(std::int32_t sceneryX, std::int32_t sceneryY, const RECT& sceneryHit);
    // The chips of a hit at the shot's centre.
    virtual void SpawnHitSpark();

    // Reports the shot to every live enemy it touches. A dying shot stops at the first and
    // dies; a piercing one hits every enemy it touches, every frame.
    void HitEnemies(CTaviskSTGMain* main, bool dieOnHit);
    // 0 right and not down, 1 right and down, 2 not right and down, 3 neither.
    std::int32_t GetQuadrant() const;
    // Which edge of the scenery box the shot's leading corner crossed between the previous
    // position and the current one; the shot is put against that edge. The picture's size
    // counts, not the hit box. An axis the corner did not move along is never crossed.
    std::int32_t BounceTest(std::int32_t previousX, std::int32_t previousY, std::int32_t sceneryX,
                            std::int32_t sceneryY, const RECT& sceneryHit);

    // The box solid scenery meets the shot with, relative to it; null means the hit box.
    const RECT* sceneryBox = nullptr;
    // The shot died on an enemy or on scenery (shots that leave a blast ask).
    bool killedByHit = false;
};

// Breaks every small and large enemy bullet (not the lasers) that touches the object into
// hit chips in the layer: the shields and waves that sweep bullets away.
void BreakTouchingBullets(const CTaviskSTGObjectBase& shield, std::int32_t chipsLayer);

// The enemy of the enemy list whose top-left lies nearest to the point (x, y), closer than
// 4096 pixels; the first in list order wins a tie. Dead enemies count too; with onScreenOnly
// those off the field do not. Null when none does.
CTaviskSTGObjectMove* NearestEnemy(std::int32_t x, std::int32_t y, bool onScreenOnly);
