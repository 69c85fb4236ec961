#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EnemyTestSupport.h"
#include "core/Random.h"
#include "effects/BonusBanner.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyLaser.h"

using Pos = std::pair<std::int32_t, std::int32_t>;

// A boss made by the factory in the enemy test world, the ship somewhere nothing hits her,
// and what each frame makes: bullets, ordinary enemies, boss parts and lasers, with the
// play generator's draws and the sounds asked for.
class BossTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ship = MakeShip(20, 300);
    }

    Pos ShipCentre() const { return {ship->x + 8, ship->y + 8}; }
    // Pictures of a size for the planes from (kind, variant, slot) on.
    void Pictures(std::int32_t kind, std::int32_t variant, std::int32_t slot, std::int32_t count, std::int32_t w,
                  std::int32_t h) {
        for (std::int32_t i = 0; i < count; ++i)
            host.sprites[EnemySpriteIndex(kind, variant, slot + i)] =
                TestPlane(w, h, 0x100000u * (kind + 1) + 0x1000u * variant + 0x10u * (slot + i) + 1);
    }
    CFastPlane* Sprite(std::int32_t kind, std::int32_t variant, std::int32_t slot) const {
        return host.sprites[EnemySpriteIndex(kind, variant, slot)];
    }

    // The boss of the code, its parts in the order the factory made them.
    std::vector<CTaviskSTGEnemy3*> Spawn(const char* code, bool counts = true) {
        const std::uint64_t newest = Newest();
        EXPECT_EQ(SpawnEnemyByCode(code[0], code[1], counts, 0, 0, 0), nullptr) << "a boss is no code's result";
        std::vector<CTaviskSTGEnemy3*> parts;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* part = dynamic_cast<CTaviskSTGEnemy3*>(object); part && part->CreationSerial() > newest)
                parts.push_back(part);
        std::sort(parts.begin(), parts.end(),
                  [](auto* a, auto* b) { return a->CreationSerial() < b->CreationSerial(); });
        return parts;
    }
    // The end of a scene: everything goes, the ship too; a new one for the next round.
    void EndScene() {
        KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        BonusBannerRows.fill(nullptr);
        ship = MakeShip(20, 300);
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }
    static Pos CentreOf(const CTaviskSTGObjectBase& o) { return {o.x + o.SourceWidth() / 2, o.y + o.SourceHeight() / 2}; }
    static bool Exists(std::uint64_t serial) { return CGameObjectBase::FindBySerial(serial) != nullptr; }
    static Pos HeadingOf(const CTaviskSTGObjectMove& o) { return {o.directionX, o.directionY}; }

    // What one frame made, in the order it was made.
    struct Made {
        std::vector<CTaviskSTGObjectMove*> bullets;
        std::vector<CTaviskSTGEnemy1*> enemies;
        std::vector<CTaviskSTGEnemy3*> parts;
        std::vector<CTaviskSTGEnemyLaser*> lasers;
        std::vector<std::int32_t> sounds;
        int draws = 0;
        bool Empty() const { return bullets.empty() && enemies.empty() && parts.empty() && lasers.empty(); }
    };
    Made RunFrameAndSee() {
        const CRand before = GameRand;
        const std::uint64_t newest = Newest();
        effects.sounds.clear();
        RunFrame();
        Made made;
        made.draws = DrawsSince(before);
        made.sounds = effects.sounds;
        std::vector<CTaviskSTGObjectMove*> objects;
        for (const auto& list : ObjectLists)
            for (CTaviskSTGObjectMove* object : list)
                if (object->CreationSerial() > newest) objects.push_back(object);
        std::sort(objects.begin(), objects.end(),
                  [](auto* a, auto* b) { return a->CreationSerial() < b->CreationSerial(); });
        for (CTaviskSTGObjectMove* object : objects) {
            if (auto* e1 = dynamic_cast<CTaviskSTGEnemy1*>(object)) made.enemies.push_back(e1);
            else if (auto* e3 = dynamic_cast<CTaviskSTGEnemy3*>(object)) made.parts.push_back(e3);
            else if (auto* laser = dynamic_cast<CTaviskSTGEnemyLaser*>(object)) made.lasers.push_back(laser);
            else made.bullets.push_back(object);
        }
        return made;
    }
    static std::uint64_t Newest() {
        std::uint64_t newest = 0;
        for (const auto& list : ObjectLists)
            for (CTaviskSTGObjectMove* object : list) newest = std::max(newest, object->CreationSerial());
        return newest;
    }
    // Runs until the part is deleted (at most `limit` frames); the frames it took.
    int RunUntilGone(std::uint64_t serial, int limit = 2000) {
        int frames = 0;
        while (Exists(serial) && frames < limit) {
            RunFrame();
            ++frames;
        }
        return frames;
    }

    CTaviskSTGObjectMove* ship = nullptr;
};
