#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ObjectMove.h"
#include "effects/EffectHost.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyHost.h"
#include "enemies/EnemySpriteBank.h"
#include "platform/gfx/Plane.h"
#include "platform/rand/Rand.h"
#include "support/RecordingEffectHost.h"

// A boss life bar that records the parts that join and leave it.
class RecordingLifeBar : public CTaviskSTGBossLifeBarParts {
  public:
    void AddPart(CTaviskSTGEnemyBase* part) override { parts.push_back(part); }
    void RemovePart(CTaviskSTGEnemyBase* part) override { parts.erase(std::remove(parts.begin(), parts.end(), part), parts.end()); }

    std::vector<CTaviskSTGEnemyBase*> parts;
};

// Stands in for the play scene: contact power 10 for bodies and 3 for bullets, recorded
// flags, animation detaches and capsules, a sprite table of its own, lanes, a player and
// the life bars it hands out.
class RecordingEnemyHost : public CTaviskSTGEnemyHost {
  public:
    static constexpr std::int32_t BodyPower = 10;
    static constexpr std::int32_t BulletPower = 3;

    std::int32_t SetContactDamage(std::int32_t row, CTaviskSTGObjectMove* object) override {
        object->power = row == 0 ? BulletPower : row == 1 ? BodyPower : 0;
        return object->power;
    }
    void SetKillTargetReached() override { killTargetReached = true; }
    void SetSpawningStopped() override { spawningStopped = true; }
    void DetachFromAnimation(CTaviskSTGObjectBase* object) override { detached.push_back(object); }
    CFastPlane* const* SpriteTable() override { return sprites.data(); }
    std::int32_t LaneScrollRate(std::int32_t lane) override { return laneRates[lane]; }
    std::int32_t StageVerticalOffset() override { return verticalOffset; }
    CTaviskSTGObjectMove* Player() override { return player; }
    void DropCapsule(std::int32_t x, std::int32_t y, bool recovery) override { capsules.emplace_back(x, y, recovery); }
    CTaviskSTGBossLifeBarParts* NewBossLifeBar() override { return &lifeBars.emplace_back(); }

    bool killTargetReached = false;
    bool spawningStopped = false;
    std::vector<CTaviskSTGObjectBase*> detached;
    EnemySpriteTable sprites{};
    std::int32_t laneRates[4] = {0, 0, 0, 0};
    std::int32_t verticalOffset = 0;
    CTaviskSTGObjectMove* player = nullptr;
    std::vector<std::tuple<std::int32_t, std::int32_t, bool>> capsules;
    std::deque<RecordingLifeBar> lifeBars;
};

// The recording host with the enemies' pictures: the stand-in picture and one for the rest.
class RecordingEnemyEffectHost : public RecordingEffectHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool green) override;

    // Pictures by id in place of the stand-ins; a null entry is a missing picture.
    std::map<std::int32_t, CFastPlane*> pictures;
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

// A w x h plane filled with one colour; the tests keep them for the whole run.
CFastPlane* TestPlane(std::int32_t w, std::int32_t h, std::uint32_t colour);

// Draws GameRand made since `before` was copied from it (up to 1000).
int DrawsSince(CRand before);

// A player shot of the power hitting the enemy, as a shot's hit scan hands it over.
void ShootWithPower(CTaviskSTGEnemyBase& enemy, std::int32_t power);
// The direction vector SetDirection gives for whole degrees.
std::pair<std::int32_t, std::int32_t> Heading(std::int32_t degrees);
// Bonus banners holding a row.
std::int32_t BannersShown();

// Every test starts with an empty registry, both hosts installed, difficulty 1, the
// counting globals at 0, GameRand seeded with 100 and the freeze bytes clear.
class EnemyTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // One play frame: updates of layers 15..0, moves, deletes, then draws (some effects
    // run in their draw).
    void RunFrame();
    std::size_t Count(std::int32_t list) const;
    // A 16 x 16 ship with its top-left at (x, y) that nothing hits, the host's player.
    CTaviskSTGObjectMove* MakeShip(std::int32_t x, std::int32_t y);

    RecordingEnemyHost host;
    RecordingEnemyEffectHost effects;
    CFastPlane target;
};
