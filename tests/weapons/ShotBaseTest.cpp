/*
 * Checks the base behaviour of player shots: their defaults, the scan that hands hits to enemies,
 * and the bounce off a scenery box. Enemies and shots are created with new and register themselves
 * in global object state, so the fixture demands an empty registry before a test and sweeps
 * everything afterwards. A test places objects so that their boxes overlap or miss, calls one shot
 * method directly, and reads the counters of the enemies and the flags and position of the shot.
 */
#include <gtest/gtest.h>

#include "core/GameObjectBase.h"
#include "core/PauseFlags.h"
#include "platform/gfx/Plane.h"
#include "weapons/ShotBase.h"

namespace {

// An enemy that joins the enemy list in its constructor, so creating it is enough for a shot to
// find it. It copies the attacker's power at the moment of the hit, because the shot may be dead
// when the test looks.
class CountingEnemy : public CTaviskSTGObjectMove {
  public:
    CountingEnemy(std::int32_t ex, std::int32_t ey) {
        kind = ObjectKind::Enemy;
        SetPos(ex, ey);
        SetHitRect(RECT{0, 0, 9, 9});
        AddToList(TypedList::Enemies);
    }
    void OnHit(CTaviskSTGObjectMove* other) override {
        ++hits;
        lastPower = other->power;
    }
    int hits = 0;
    int lastPower = 0;
};

class ShotBaseTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        picture.CreateBlank(8, 4);
    }
    void TearDown() override {
        KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    }
    // A shot with an 8 x 4 picture at (x, y) whose step points (sx, sy).
    CTaviskSTGShotBase* MakeShot(std::int32_t x, std::int32_t y, std::int32_t sx = 0, std::int32_t sy = 0) {
        auto* shot = new CTaviskSTGShotBase;
        shot->SetImage(&picture, nullptr);
        shot->SetHitRect(RECT{0, 0, 7, 3});
        shot->SetPos(x, y);
        shot->stepX = sx;
        shot->stepY = sy;
        return shot;
    }
    CFastPlane picture;
};

TEST_F(ShotBaseTest, Defaults) {
    auto* shot = MakeShot(0, 0);
    EXPECT_EQ(shot->kind, ObjectKind::PlayerShot);
    EXPECT_EQ(shot->hp, 0x10000000);
    EXPECT_EQ(shot->power, 4);
    EXPECT_EQ(shot->sceneryBox, nullptr);
    EXPECT_FALSE(shot->killedByHit);
    // The limits are symmetric around a 640 by 384 rectangle: 128 more on the left and right (640
    // + 128 = 768), 76 more above and below (384 + 76 = 460).
    EXPECT_EQ(shot->area.left, -128);
    EXPECT_EQ(shot->area.top, -76);
    EXPECT_EQ(shot->area.right, 768);
    EXPECT_EQ(shot->area.bottom, 460);
}

TEST_F(ShotBaseTest, PiercingShotHitsEveryTouchedEnemyEveryFrame) {
    // The first two enemies span x 100 to 109 and 104 to 113, and the shot spans 102 to 109, so it
    // overlaps both. The third stands far to the right and must stay untouched.
    auto* first = new CountingEnemy(100, 100);
    auto* second = new CountingEnemy(104, 100);
    auto* away = new CountingEnemy(300, 100);
    auto* shot = MakeShot(102, 102);
    shot->power = 9;
    shot->HitEnemies(nullptr, false);
    shot->HitEnemies(nullptr, false);
    EXPECT_EQ(first->hits, 2);
    EXPECT_EQ(second->hits, 2);
    EXPECT_EQ(away->hits, 0);
    EXPECT_EQ(first->lastPower, 9);
    EXPECT_TRUE(shot->alive);
    EXPECT_FALSE(shot->killedByHit);
}

TEST_F(ShotBaseTest, DyingShotHitsTheFirstEnemyOnceAndDies) {
    auto* first = new CountingEnemy(100, 100);
    auto* second = new CountingEnemy(104, 100);
    auto* shot = MakeShot(102, 102);
    shot->HitEnemies(nullptr, true);
    // The second call must add nothing, since the first one already killed the shot.
    shot->HitEnemies(nullptr, true);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 0);
    EXPECT_FALSE(shot->alive);
    EXPECT_TRUE(shot->killedByHit);
}

TEST_F(ShotBaseTest, DeadEnemiesAndDeadShotsDoNotMeet) {
    auto* dead = new CountingEnemy(100, 100);
    dead->Kill();
    auto* shot = MakeShot(102, 102);
    shot->HitEnemies(nullptr, true);
    EXPECT_EQ(dead->hits, 0);
    EXPECT_TRUE(shot->alive);
    auto* live = new CountingEnemy(100, 100);
    shot->Kill(); // as scenery does before the scan
    shot->HitEnemies(nullptr, false);
    EXPECT_EQ(live->hits, 0);
}

TEST_F(ShotBaseTest, NothingHitsWhilePaused) {
    auto* enemy = new CountingEnemy(100, 100);
    auto* shot = MakeShot(102, 102);
    PauseFlag = 1;
    shot->HitEnemies(nullptr, true);
    // PauseFlag is global and this fixture does not reset it, so it goes back to 0 before the
    // expectation.
    PauseFlag = 0;
    EXPECT_EQ(enemy->hits, 0);
}

TEST_F(ShotBaseTest, QuadrantsFromTheStep) {
    struct Case {
        int sx;
        int sy;
        int quadrant;
    };
    auto* shot = MakeShot(0, 0);
    // With y growing downward, quadrant 0 is right and level or up, 1 right and down, 2 down
    // without moving right, and 3 the rest, which includes a shot that stands still.
    for (const Case& c : {Case{1, 0, 0}, Case{1, -5, 0}, Case{1, 1, 1}, Case{0, 1, 2}, Case{-1, 1, 2},
                          Case{0, 0, 3}, Case{-1, -1, 3}, Case{0, -1, 3}}) {
        shot->stepX = c.sx;
        shot->stepY = c.sy;
        EXPECT_EQ(shot->GetQuadrant(), c.quadrant) << c.sx << " " << c.sy;
    }
}

TEST_F(ShotBaseTest, BounceFindsTheCrossedEdgeAndPutsTheShotAgainstIt) {
    // The scenery box covers (100, 100) up to but not including (150, 150).
    const RECT box{0, 0, 50, 50};
    struct Case {
        const char* what;
        int px, py, x, y, sx, sy;
        // 1 stands for a top or bottom edge, 2 for a left or right side, 0 for no crossing.
        int answer;
        int endX, endY;
    };
    // Shots are 8 by 4, so one put against the top ends at 100 - 4 = 96 and one against the left
    // side at 100 - 8 = 92. Against the bottom or the right side it ends at 150, the first row or
    // column past the box.
    const Case cases[] = {
        {"down-right through the top", 90, 90, 96, 97, 1, 1, 1, 96, 96},
        {"right into the left side", 90, 110, 95, 110, 1, 0, 2, 92, 110},
        {"up-left through the bottom", 120, 155, 117, 148, -1, -1, 1, 117, 150},
        {"left into the right side", 155, 120, 148, 120, -1, 0, 2, 150, 120},
        {"down-left through the top", 120, 90, 118, 97, -1, 1, 1, 118, 96},
        {"up-right through the bottom", 120, 155, 124, 148, 1, -1, 1, 124, 150},
        {"straight down through the top", 120, 90, 120, 97, 0, 1, 1, 120, 96},
        {"a path whose line misses the box", 10, 10, 11, 20, 1, 1, 0, 11, 20},
        // The corner did not move vertically: a top or bottom edge is never reported,
        // although the corner's column lies over the box.
        {"sideways over the box's columns", 100, 120, 104, 120, 1, 0, 2, 92, 120},
        {"not moved at all", 120, 120, 120, 120, 0, 0, 0, 120, 120},
    };
    for (const Case& c : cases) {
        auto* shot = MakeShot(c.x, c.y, c.sx, c.sy);
        EXPECT_EQ(shot->BounceTest(c.px, c.py, 100, 100, box), c.answer) << c.what;
        EXPECT_EQ(shot->x, c.endX) << c.what;
        EXPECT_EQ(shot->y, c.endY) << c.what;
        shot->Kill();
    }
}

TEST_F(ShotBaseTest, BounceUsesThePictureSizeAndFarCoordinates) {
    const RECT box{0, 0, 50, 50};
    auto* shot = MakeShot(96, 97, 1, 1);
    // An oversized hit box must not change the answer: the shot still ends at 96, its picture
    // height above the box.
    shot->SetHitRect(RECT{-40, -40, 60, 60});
    EXPECT_EQ(shot->BounceTest(90, 90, 100, 100, box), 1);
    EXPECT_EQ(shot->y, 96) << "bottom edge on the row above the box";
    // The same path a million pixels away: the products pass 32 bits.
    const int far = 1000000;
    shot->SetPos(96 + far, 97 + far);
    EXPECT_EQ(shot->BounceTest(90 + far, 90 + far, 100 + far, 100 + far, box), 1);
    EXPECT_EQ(shot->y, 96 + far);
}

} // namespace
