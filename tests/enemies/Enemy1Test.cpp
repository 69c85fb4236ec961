/*
 * Checks CTaviskSTGEnemy1: its construction, the bonus banner, the paths of single patterns, the
 * picture cycle and the speed taken from a stage lane. Most tests build an enemy with MakeOnPath,
 * fill the params its pattern reads and compare positions after a frame or a direct PathOffset
 * call. The meaning of a param depends on the pattern. Expected positions follow the game's
 * integer arithmetic, with 512 steps to a circle and sines scaled by 65536, so the direction of
 * rounding matters.
 */
#include <gtest/gtest.h>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/BonusBanner.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyFactory.h"
#include "EnemyTestSupport.h"

namespace {

class Enemy1Test : public EnemyTest {
  protected:
    // A 20 x 20 enemy with a pattern's path: the path fields are set as a set-up would.
    CTaviskSTGEnemy1* MakeOnPath(std::int32_t pattern, std::int32_t speed, std::int32_t degrees) {
        CFastPlane* frames[] = {TestPlane(20, 20, 1), TestPlane(20, 20, 2)};
        auto* enemy = new CTaviskSTGEnemy1(frames, 2);
        // Assigned directly instead of through SetPattern, so no set-up fills the params and each
        // test supplies those its path reads.
        enemy->pattern = pattern;
        enemy->speed = speed;
        enemy->SetDirection(degrees);
        return enemy;
    }
};

TEST_F(Enemy1Test, ConstructionDrawsOnceAndPlacesAtTheRightEdge) {
    // A second generator with the same seed foretells the word the constructor will draw; this
    // relies on GameRand standing at the start of seed 100.
    CRand expected;
    expected.Reseed(100);
    const std::uint32_t word = expected.NextWord();
    const CRand before = GameRand;
    CFastPlane* frames[] = {TestPlane(20, 20, 1)};
    auto* enemy = new CTaviskSTGEnemy1(frames, 1);
    EXPECT_EQ(DrawsSince(before), 1);
    EXPECT_EQ(enemy->pattern, 0);
    EXPECT_EQ(enemy->x, 639);
    // 384 - 20 = 364, so the remainder keeps the whole picture inside the height of the field.
    EXPECT_EQ(enemy->y, static_cast<std::int32_t>(word % 364));
    EXPECT_EQ(enemy->speed, 100);
    EXPECT_LT(enemy->stepX, 0);
    EXPECT_EQ(enemy->stepY, 0);
    EXPECT_EQ(enemy->hp, 8);

    // A pattern with no set-up of its own takes the default, and draws again.
    const CRand again = GameRand;
    enemy->SetPattern(9999, 1, 2, 3);
    EXPECT_EQ(DrawsSince(again), 1);
    EXPECT_EQ(enemy->pattern, 0);
}

TEST_F(Enemy1Test, BonusPictureShowsTheTargetBonusOnlyWhenShot) {
    struct Case {
        std::int32_t pattern;
        std::int32_t bonus;
        bool byShot;
        bool banner;
    };
    // The first case meets all three conditions: pattern 15, the bonus param set and a player's
    // shot. Each of the others changes just one of them and must show no banner.
    const Case cases[] = {{15, 1, true, true}, {15, 1, false, false}, {15, 0, true, false}, {14, 1, true, false}};
    for (const Case& c : cases) {
        // Emptied so that a banner left from an earlier case cannot be mistaken for this one,
        // which is looked for in row 0.
        BonusBannerRows.fill(nullptr);
        CTaviskSTGEnemy1* enemy = MakeOnPath(c.pattern, 0, 180);
        enemy->SetPos(300, 100);
        enemy->params[3] = c.bonus;
        if (c.byShot) {
            CTaviskSTGObjectMove shot;
            shot.kind = ObjectKind::PlayerShot;
            shot.power = 999;
            enemy->OnHit(&shot);
        } else {
            enemy->Damage(999);
        }
        ASSERT_FALSE(enemy->alive);
        CGameObjectBase::DeleteDead();
        CTaviskSTGShowBonus* banner = BonusBannerRows[0];
        ASSERT_EQ(banner != nullptr, c.banner) << c.pattern << " " << c.bonus << " " << c.byShot;
        if (banner) {
            EXPECT_EQ(banner->kind, CTaviskSTGShowBonus::Target);
            EXPECT_EQ(banner->value, 20000);
            banner->Kill();
        }
        CGameObjectBase::DeleteDead();
    }
}

TEST_F(Enemy1Test, CirclingEnemyTurnsAroundItsMovingCentre) {
    // Rightward steps at 60 pixels per second are exactly 1 pixel a frame.
    CTaviskSTGEnemy1* enemy = MakeOnPath(2, 60, 0);
    // For this pattern params 2 and 3 are the centre of the circle and param 4 is its radius. The
    // step moves the centre, and the picture is then placed around it.
    enemy->params[2] = 698;
    enemy->params[3] = 96;
    enemy->params[4] = 76;
    RunFrame();
    // Centre 699: angle 3 x 699 x 256 / 1000 = 536, & 511 = 24; cos 62714, sin 19024.
    EXPECT_EQ(enemy->params[2], 699);
    EXPECT_EQ(enemy->params[3], 96);
    // 62714 * 76 / 65536 is 72.7 and 19024 * 76 / 65536 is 22.06, both rounded down; the 10 is
    // half the picture.
    EXPECT_EQ(enemy->x, 699 + 72 - 10);
    EXPECT_EQ(enemy->y, 96 + 22 - 10);

    // Turning the other way: patterns 4 and 5, or a reverse flag.
    CTaviskSTGEnemy1* reverse = MakeOnPath(2, 60, 0);
    reverse->params[0] = 1;
    reverse->params[2] = 698;
    reverse->params[3] = 96;
    reverse->params[4] = 76;
    RunFrame();
    // The cosine is the same for 24 and -24, so only the height differs between the two
    // directions.
    EXPECT_EQ(reverse->x, 699 + 72 - 10);
    EXPECT_EQ(reverse->y, 96 - 23 - 10) << "angle -24: the shift rounds down";
}

TEST_F(Enemy1Test, CirclingEnemyDiesWhenItsCentreLeavesTheArea) {
    CTaviskSTGEnemy1* enemy = MakeOnPath(2, 0, 180);
    // Angle 0 at the centre x 0 and phase 0; a radius of 100 puts the picture at
    // -700 + 100, inside the area, while the centre is beyond its left edge.
    enemy->params[2] = -700;
    enemy->params[3] = 96;
    enemy->params[4] = 100;
    enemy->phase = 0;
    enemy->params[0] = 0;
    // Only the move is run, not a whole frame, so the dead enemy is still there to be read.
    CGameObjectBase::MoveAll();
    EXPECT_FALSE(enemy->alive);
}

TEST_F(Enemy1Test, WavingEnemyFollowsTheSineOfItsX) {
    CTaviskSTGEnemy1* enemy = MakeOnPath(10, 60, 0);
    // Param 0 is the height of the wave and param 1 its middle line; x comes from the normal step
    // and y is worked out from it.
    enemy->params[0] = 64;
    enemy->params[1] = 100;
    enemy->SetPos(255, 0);
    RunFrame();
    EXPECT_EQ(enemy->x, 256);
    EXPECT_EQ(enemy->y, 100 - 64 - 10) << "3 x 256 / 2 = 384: the top of the wave";
    enemy->SetPos(-1, 0);
    RunFrame();
    EXPECT_EQ(enemy->x, 0);
    EXPECT_EQ(enemy->y, 100 - 10);

    // Left of the field the angle wraps into the table: 3 x -100 / 2 = -150, which is 362.
    enemy->SetPos(-101, 0);
    RunFrame();
    ASSERT_EQ(enemy->x, -100);
    // The sine is read as the cosine a quarter turn, 128 steps, earlier. Here it gives about
    // -61.7, which the shift takes down to -62, so y is 28. The bob in the next check divides
    // instead, which rounds towards zero.
    EXPECT_EQ(enemy->y, 100 + ((CosineTable[362 - 128] * 64) >> 16) - 10);
    EXPECT_EQ(SineWaveY(-100, 50), 50 + CosineTable[(512 - 200 - 128) % 512] * 24 / 65536) << "the bob wraps too";
}

TEST_F(Enemy1Test, TimedSlidesByTheirCounter) {
    struct Case {
        std::int32_t pattern;
        std::int32_t t;
        // The slides follow a quarter of a cosine. Pattern 16 comes in over 160 pixels in 30
        // counts: at 15 it has covered 113.1, and 526.9 is cut to 526. It waits until 90 and then
        // leaves over 520 pixels, with 152.3 of them done at 120, which gives 327.
        std::int32_t expected; // x for 16 and 17, y for 18
        bool killed;
    };
    // Pictures 20 x 20.
    const Case cases[] = {
        {16, -7, 640, false}, {16, 0, 640, false},  {16, 15, 526, false}, {16, 30, 480, false},
        {16, 89, 480, false}, {16, 90, 480, false}, {16, 120, 327, false}, {16, 150, -40, true},
        {17, 0, -20, false},  {17, 30, 160, false}, {17, 90, 160, false}, {17, 150, 640, true},
        {18, -5, -20, false}, {18, 0, -20, false},  {18, 30, 98, false},  {18, 60, 384, true},
    };
    for (const Case& c : cases) {
        CTaviskSTGEnemy1* enemy = MakeOnPath(c.pattern, 0, 0);
        // Arbitrary values that show a path sets just one coordinate: the other must still be 55
        // or 66 afterwards.
        enemy->SetPos(55, 66);
        enemy->params[1] = c.t;
        // Called directly, so the counter stays at the case's value instead of advancing with a
        // frame.
        enemy->PathOffset(enemy->x, enemy->y);
        if (c.pattern == 18) {
            EXPECT_EQ(enemy->y, c.expected) << c.pattern << " at " << c.t;
            EXPECT_EQ(enemy->x, 55);
        } else {
            EXPECT_EQ(enemy->x, c.expected) << c.pattern << " at " << c.t;
            EXPECT_EQ(enemy->y, 66);
        }
        EXPECT_EQ(!enemy->alive, c.killed) << c.pattern << " at " << c.t;
        enemy->Kill();
    }
}

TEST_F(Enemy1Test, FallingEnemyCountsItsFramesThroughItsOwnStep) {
    // Speed 60 straight down is one pixel a frame, matching the counter's one count a frame.
    // Negative counts are a wait above the field.
    CTaviskSTGEnemy1* enemy = MakeOnPath(18, 60, 90);
    enemy->params[1] = -3;
    std::vector<std::int32_t> counts;
    for (int i = 0; i < 5; ++i) {
        RunFrame();
        counts.push_back(enemy->params[1]);
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{-2, -1, 0, 1, 2}));
    // The whole fall is 404 pixels, and 404 * (65536 - 65457) / 65536 is about 0.49 of a pixel.
    EXPECT_EQ(enemy->y, -20) << "t 2: cos of -4 is 65457, too little to show";
}

TEST_F(Enemy1Test, OrbitAndBobbingStandStillWhileFrozen) {
    // Params 0 and 1 are the centre in both patterns. The orbit keeps its angle in phase, with
    // param 2 as the step and param 3 as the radius; the bobbing enemy keeps its angle in param 2,
    // with param 3 as the height and param 4 as the step.
    CTaviskSTGEnemy1* orbit = MakeOnPath(40, 0, 0);
    orbit->params[0] = 300;
    orbit->params[1] = 200;
    orbit->params[2] = 8;
    orbit->params[3] = 50;
    CTaviskSTGEnemy1* bob = MakeOnPath(41, 0, 0);
    bob->params[0] = 100;
    bob->params[1] = 200;
    bob->params[2] = 0;
    bob->params[3] = 40;
    bob->params[4] = 128;
    RunFrame();
    // The position uses the angle from before the advance, so the first frame shows angle 0
    // although phase already reads 8.
    EXPECT_EQ(orbit->x, 300 + 50 - 10);
    EXPECT_EQ(orbit->y, 200 - 10);
    EXPECT_EQ(orbit->phase, 8);
    EXPECT_EQ(bob->x, 100 - 10);
    EXPECT_EQ(bob->y, 200 - 10);
    EXPECT_EQ(bob->params[2], 128);
    RunFrame(); // the widening orbit's rule has grown the radius by one
    EXPECT_EQ(orbit->x, 300 + 65220 * 51 / 65536 - 10);
    EXPECT_EQ(orbit->y, 200 + 6423 * 51 / 65536 - 10);
    EXPECT_EQ(bob->y, 200 + 40 - 10);

    // The first frozen frame shows the angle already advanced; from then on it holds.
    CutInFreezeFlag = 1;
    RunFrame();
    const std::int32_t ox = orbit->x, oy = orbit->y, bx = bob->x, by = bob->y;
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_EQ(orbit->phase, 16);
    EXPECT_EQ(bob->params[2], 256);
    EXPECT_EQ(orbit->x, ox);
    EXPECT_EQ(orbit->y, oy);
    EXPECT_EQ(bob->x, bx);
    EXPECT_EQ(bob->y, by);
    CutInFreezeFlag = 0;
}

TEST_F(Enemy1Test, PingPongShowsPicturesZeroOneTwoOne) {
    CFastPlane* frames[6] = {TestPlane(9, 9, 1), TestPlane(9, 9, 2), TestPlane(9, 9, 3),
                             TestPlane(9, 9, 4), TestPlane(9, 9, 5), TestPlane(9, 9, 6)};
    auto* enemy = new CTaviskSTGEnemy1(frames, 6);
    std::int32_t count = 0;
    std::vector<CFastPlane*> shown;
    // The count goes up before the picture is chosen: counts 1 to 7 and then 0, halved, give steps
    // 0, 1, 1, 2, 2, 3, 3, 0, and step 3 shows picture 1 again. Normal pictures have the even
    // indices, each followed by its flash copy.
    for (int i = 0; i < 8; ++i) {
        enemy->AnimatePingPong(count, 2);
        shown.push_back(enemy->image);
    }
    EXPECT_EQ(shown, (std::vector<CFastPlane*>{frames[0], frames[2], frames[2], frames[4], frames[4], frames[2],
                                               frames[2], frames[0]}));
    // The eight calls brought the count back to 0. Two more make it 2, which is picture 1, and its
    // flash copy has index 2 * 1 + 1 = 3.
    enemy->flash = 1;
    enemy->AnimatePingPong(count, 2);
    enemy->AnimatePingPong(count, 2);
    EXPECT_EQ(enemy->image, frames[3]) << "the flash copy of picture 1";
    CutInFreezeFlag = 1;
    enemy->AnimatePingPong(count, 2);
    EXPECT_EQ(count, 2);
    CutInFreezeFlag = 0;
    enemy->AnimatePingPong(count, 0); // no frames per picture: nothing
    EXPECT_EQ(count, 2);
}

TEST_F(Enemy1Test, StageLaneGivesSpeedAndHeight) {
    host.laneRates[0] = 240;
    host.laneRates[2] = 180;
    host.verticalOffset = 30;
    struct Case {
        std::int32_t lane;
        std::int32_t speed;
    };
    // Lanes 3, 4 and -1 give speed 0, but the enemy is still placed: 100 less the vertical offset
    // of 30 is 70 in each case.
    const Case cases[] = {{0, 240}, {2, 180}, {3, 0}, {4, 0}, {-1, 0}};
    for (const Case& c : cases) {
        CTaviskSTGEnemy1* enemy = MakeOnPath(14, 0, 180);
        enemy->params[0] = c.lane;
        enemy->params[1] = 100;
        enemy->SpeedFromStageLayer();
        EXPECT_EQ(enemy->speed, c.speed) << c.lane;
        EXPECT_EQ(enemy->y, 70);
        enemy->Kill();
    }
}

} // namespace
