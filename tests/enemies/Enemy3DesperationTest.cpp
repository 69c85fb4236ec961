/*
 * Drives the boss made from code z9 through its normal attack cycle, its desperate attacks below a
 * tenth of its hit points, its destruction and early scene ends. The fixture puts the pictures in
 * place and makes one boss; each test then steps whole frames and compares phase, counter and
 * newly made objects with fixed schedules. Frame numbers count from the boss's creation, so a
 * change to one phase's length shifts every later number in both the cycle table and the firing
 * schedule. The random-free schedules are written out again here instead of being read from the
 * boss.
 */
#include <gtest/gtest.h>

#include <map>

#include "BossTestSupport.h"
#include "core/CosineTable.h"

namespace {

using namespace BossPart;

constexpr std::int32_t Diagonal = 46340; // E(c, 2c)

// z9 made by the factory: a 100 x 80 part; 20 x 20 mines, 28 x 14 darts, 22 x 10 missiles
// and a 200 x 24 laser.
class Enemy3DesperationTest : public BossTest {
  protected:
    void SetUp() override {
        BossTest::SetUp();
        Pictures(35, 8, 0, 8, 100, 80);
        Pictures(0, 3, 0, 2, 20, 20);
        Pictures(0, 3, 2, 2, 28, 14);
        Pictures(0, 3, 4, 2, 22, 10);
        effects.pictures[3] = TestPlane(200, 24, 0x202040);
        MakeBoss();
    }
    // Called again after EndScene to start a new fight. A failed ASSERT leaves just this helper,
    // not the test that called it.
    void MakeBoss() {
        const std::vector<CTaviskSTGEnemy3*> parts = Spawn("z9");
        ASSERT_EQ(parts.size(), 1u);
        boss = parts[0];
    }
    // params[0] holds the phase and params[1] the frame counter within it, which starts again at 0
    // with each new phase in the table below.
    std::int32_t Phase() const { return boss->params[0]; }

    CTaviskSTGEnemy3* boss = nullptr;
};

// Arguments are count, radius, then centre x and y. With four points the step is 90 degrees; y
// grows downward, so the first point lies at 200 - 100 = 100.
TEST(RingPositions, StartStraightAboveAndGoClockwise) {
    std::int32_t xs[4], ys[4];
    RingPositions(4, 100, 300, 200, xs, ys);
    EXPECT_EQ(Pos(xs[0], ys[0]), Pos(300, 100));
    EXPECT_EQ(Pos(xs[1], ys[1]), Pos(400, 200));
    EXPECT_EQ(Pos(xs[2], ys[2]), Pos(300, 300));
    EXPECT_EQ(Pos(xs[3], ys[3]), Pos(200, 200));
}

TEST_F(Enemy3DesperationTest, TheFactoryMakesTheFinalBossWithALifeBar) {
    EXPECT_EQ(boss->pattern, Fortress);
    EXPECT_EQ(boss->hp, 12000);
    EXPECT_EQ(boss->stateArray.Get(1), 12000) << "the hit points it started with";
    EXPECT_EQ(boss->scoreValue, 80000);
    // The hit box drops a quarter of the 100 pixel width on each side but keeps the full height of
    // 80.
    EXPECT_EQ(boss->hit, (RECT{25, 0, 75, 80})) << "narrow";
    EXPECT_TRUE(boss->countsForClear);
    EXPECT_EQ(EnemyClearTarget, 1);
    ASSERT_EQ(host.lifeBars.size(), 1u);
    EXPECT_EQ(host.lifeBars.front().parts, std::vector<CTaviskSTGEnemyBase*>{boss});
}

TEST_F(Enemy3DesperationTest, TheBossRunsItsLongCycle) {
    struct Row {
        int frame;
        std::int32_t phase, counter;
    };
    // Frames are absolute and must ascend, because the loop runs the difference between
    // neighbouring rows. Phase 21 lasts one frame and leads back to phase 2, not to the entrance;
    // phase 2 then takes 61 frames again (1732 to 1793), as it did from 92 to 153.
    const Row rows[] = {
        {31, 1, 0},    {92, 2, 0},    {153, 3, 0},   {275, 5, 0},   {356, 6, 0},   {629, 9, 0},
        {690, 10, 0},  {934, 14, 0},  {995, 15, 0},  {1268, 18, 0}, {1389, 19, 0}, {1610, 20, 0},
        {1731, 21, 0}, {1732, 2, 0},  {1733, 2, 1},  {1793, 3, 0},
    };
    RunFrame();
    EXPECT_EQ(CentreOf(*boss), Pos(690, 192)) << "from just beyond the right edge";
    RunFrames(15);
    // Halfway through the slide the quarter sine has covered 0.707 of the way, not half: 210 *
    // 46340 / 65536 truncates to 148, so the centre is at 542 on its way to 480.
    EXPECT_EQ(CentreOf(*boss), Pos(690 - 210 * Diagonal / 65536, 192));
    int frame = 16;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(Phase(), row.phase);
        EXPECT_EQ(boss->params[1], row.counter);
        EXPECT_EQ(CentreOf(*boss), Pos(480, 192));
    }
}

// Everything of the first cycle, frame by frame: the rings of six mines, the missile
// salvos with their double fans, the lines of darts and the six lasers, with their sounds.
TEST_F(Enemy3DesperationTest, EverythingTheBossFiresInItsCycle) {
    // Maps a frame to what the boss must fire on it; a frame without an entry must bring nothing
    // new from the boss. The extra 1 in the sums below turns a counter value into a frame: the
    // salvo at counter 10 of the phase starting at 356 comes on frame 367.
    std::map<int, std::string> expected;
    for (int start : {92, 153, 214}) expected[start + 2] = expected[start + 32] = "ring";
    for (int start : {356, 447, 538, 995, 1086, 1177}) {
        for (int c : {10, 40}) expected[start + 1 + c] = "salvo";
        for (int c : {14, 18, 22, 44, 48, 52}) expected[start + 1 + c] = "fans";
    }
    for (int start : {690, 751, 812, 873})
        for (int c = 1; c <= 7; ++c) expected[start + 1 + c] = "dart";
    for (int k = 0; k < 6; ++k) expected[1389 + 2 + 40 * k] = "laser";
    int lasers = 0;
    for (int frame = 1; frame <= 1732; ++frame) {
        const Made made = RunFrameAndSee();
        SCOPED_TRACE(frame);
        std::vector<CTaviskSTGObjectMove*> bullets;
        for (CTaviskSTGObjectMove* b : made.bullets)
            if (b->speed == 600) bullets.push_back(b); // the boss's; mines burst into slow rings of their own
        const auto what = expected.find(frame);
        if (what == expected.end()) {
            EXPECT_TRUE(made.enemies.empty());
            EXPECT_TRUE(made.lasers.empty());
            EXPECT_TRUE(bullets.empty());
            // A copy is filtered, since mines and lasers made earlier go on sounding on frames
            // when the boss itself is quiet.
            std::vector<std::int32_t> sounds = made.sounds;
            std::erase(sounds, 5);  // a mine's burst
            std::erase(sounds, 21); // a laser's warning
            std::erase(sounds, 22); // and its firing
            EXPECT_TRUE(sounds.empty());
            continue;
        }
        if (what->second == "ring") {
            ASSERT_EQ(made.enemies.size(), 6u);
            std::int32_t xs[6], ys[6];
            // The ring is centred on the boss at (480, 192) with radius 150, and the mines are
            // made in ring order, so index j pairs mine and target. The first target is (480, 42).
            RingPositions(6, 150, 480, 192, xs, ys);
            for (std::size_t j = 0; j < 6; ++j) {
                const CTaviskSTGEnemy1& mine = *made.enemies[j];
                EXPECT_EQ(mine.pattern, 42);
                EXPECT_EQ(Pos(mine.params[2], mine.params[3]), Pos(xs[j], ys[j])) << "its target on the ring";
                EXPECT_EQ(Pos(mine.params[0], mine.params[1]), Pos(480, 192)) << "from the boss's centre";
                EXPECT_EQ(mine.state, -4 * static_cast<std::int32_t>(j)) << "its delay";
                EXPECT_EQ(mine.planes[0], Sprite(0, 3, 0));
            }
            EXPECT_EQ(made.sounds.back(), 5);
        } else if (what->second == "salvo" || what->second == "fans") {
            const bool salvo = what->second == "salvo";
            // A fans frame fires the same eight bullets as a salvo frame, but without the five
            // missiles.
            ASSERT_EQ(made.enemies.size(), salvo ? 5u : 0u);
            for (std::size_t i = 0; i < made.enemies.size(); ++i) {
                const CTaviskSTGEnemy1& missile = *made.enemies[i];
                EXPECT_EQ(missile.pattern, 45);
                EXPECT_EQ(missile.speed, 400);
                EXPECT_EQ(missile.planes[0], Sprite(0, 3, 4));
                EXPECT_LT(missile.stepX, 0) << "toward the ship";
            }
            ASSERT_EQ(bullets.size(), 8u);
            // Bullets come in pairs that share a heading, one from each height, hence i / 2 for
            // the angle and i % 2 for the height. The angles lie 10 and 30 degrees either side of
            // 180, and the heights 64 pixels either side of the boss's centre.
            const std::int32_t degrees[] = {210, 190, 170, 150};
            for (std::size_t i = 0; i < 8; ++i) {
                EXPECT_EQ(HeadingOf(*bullets[i]), Heading(degrees[i / 2]));
                EXPECT_LE(std::abs(bullets[i]->y - (i % 2 == 0 ? 128 : 256)), 10) << "two heights";
            }
            if (salvo) {
                EXPECT_EQ(made.sounds.front(), 4);
            }
            EXPECT_EQ(made.sounds.back(), 5);
        } else if (what->second == "dart") {
            ASSERT_EQ(made.enemies.size(), 1u);
            const CTaviskSTGEnemy1& dart = *made.enemies[0];
            EXPECT_EQ(dart.pattern, 44);
            // Finds the phase the dart belongs to; its counter c then runs from 1 to 7.
            const int start = frame < 752 ? 690 : frame < 813 ? 751 : frame < 874 ? 812 : 873;
            const std::int32_t c = frame - start - 1;
            // The first and third dart phases go down, the others up. Frame 692 gives c = 1, q = 1
            // and y = 48; frame 753 gives c = 1, q = 7 and y = 336.
            const std::int32_t q = (start == 690 || start == 812) ? c : 8 - c;
            EXPECT_EQ(Pos(dart.params[2], dart.params[3]), Pos(610, q * 48)) << "down the field, then up";
            EXPECT_EQ(dart.planes[0], Sprite(0, 3, 2));
        } else {
            ASSERT_EQ(made.lasers.size(), 1u);
            CTaviskSTGEnemyLaser& laser = *made.lasers[0];
            const std::int32_t heights[] = {54, 219, 109, 274, 164, 329};
            EXPECT_EQ(laser.centreY, heights[lasers]);
            EXPECT_EQ(laser.x, 430 - 200) << "from the boss's left edge, leftward";
            EXPECT_TRUE(laser.killAtEnd) << "it ends by itself";
            ++lasers;
        }
    }
    EXPECT_EQ(lasers, 6);
}

// At a tenth of its hit points it pauses (phase 100) for what is left of 121 frames
// counted from its counter, then runs its three desperate attacks for good.
TEST_F(Enemy3DesperationTest, ATenthOfItsHitPointsLeadsToTheDesperateAttacks) {
    struct Case {
        int frames; // before the hit
        std::int32_t counter; // then
        // Two more frames run between the counter check and phase 100: 30 + 2 leaves 121 - 32 =
        // 89, and 111 + 2 leaves 8. A counter already past 121, such as 173, still gives one frame
        // of pause.
        int pause; // frames in phase 100: 121 less the counter as it turned desperate (2 on)
    } cases[] = {{61, 30, 89}, {1500, 111, 8}, {1560, 171, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        RunFrames(c.frames);
        ASSERT_EQ(boss->params[1], c.counter);
        // Leaves 1201 hit points, one above the threshold; the next shot of power 1 reaches 1200
        // exactly, which already counts as a tenth.
        ShootWithPower(*boss, 10799);
        EXPECT_EQ(boss->hp, 1201);
        RunFrame();
        EXPECT_LT(Phase(), 100) << "above a tenth";
        ShootWithPower(*boss, 1);
        RunFrame();
        EXPECT_EQ(Phase(), 100);
        int pause = 0;
        // The limit of 200 makes a boss stuck in phase 100 fail the test instead of hanging it.
        while (Phase() == 100 && pause < 200) {
            RunFrame();
            ++pause;
        }
        EXPECT_EQ(pause, c.pause);
        EXPECT_EQ(Phase(), 101);
        EndScene();
        MakeBoss();
    }
}

// The desperate attacks, over 72 frames: eight rings of six fast bullets every 36 frames,
// each turned 3 degrees on; a mine every 6 frames from a fixed point round a loop of twelve
// targets, with one missile salvo; and a laser at 25 frames, then every 40.
TEST_F(Enemy3DesperationTest, TheDesperateAttacks) {
    RunFrames(100);
    ShootWithPower(*boss, 10800);
    while (Phase() != 101) RunFrame();
    const std::int32_t targetX[] = {241, 369, 497, 625}, targetY[] = {64, 192, 320};
    // Column and row indices into the 4 x 3 grid: along the top, down the right side, back along
    // the bottom, then rightward through the middle row, so each target comes once in 72 frames.
    const std::pair<int, int> loop[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                                        {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}};
    // Carried on from one group of rings to the next: eight rings turn it 24 degrees, so the
    // second group starts at 24, not at 0.
    std::int32_t ringAngle = 0;
    int rings = 0, mines = 0, salvos = 0;
    std::vector<int> laserFrames;
    for (int t = 0; t < 144; ++t) {
        const Made made = RunFrameAndSee();
        SCOPED_TRACE(t);
        std::vector<CTaviskSTGObjectMove*> fast;
        for (CTaviskSTGObjectMove* b : made.bullets)
            if (b->speed == 600) fast.push_back(b);
        // Eight rings at 0, 4 and so on up to 28; 32 is also a multiple of 4 but falls in the gap
        // before the next group.
        if (t % 36 % 4 == 0 && t % 36 <= 28) {
            ASSERT_EQ(fast.size(), 6u);
            for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(HeadingOf(*fast[k]), Heading(ringAngle + 60 * static_cast<std::int32_t>(k)));
            ringAngle = (ringAngle + 3) % 360;
            ++rings;
        } else {
            EXPECT_TRUE(fast.empty());
        }
        std::vector<CTaviskSTGEnemy1*> made42, made45;
        for (CTaviskSTGEnemy1* e : made.enemies) (e->pattern == 45 ? made45 : made42).push_back(e);
        EXPECT_EQ(made45.size(), t % 72 == 0 ? 5u : 0u);
        salvos += t % 72 == 0 ? 1 : 0;
        if (t % 6 == 0) {
            ASSERT_EQ(made42.size(), 1u);
            // For t = 78 the index is 78 % 72 / 6 = 1, the second target at (369, 64).
            const auto [p, q] = loop[t % 72 / 6];
            EXPECT_EQ(Pos(made42[0]->params[2], made42[0]->params[3]), Pos(targetX[p], targetY[q]));
            EXPECT_EQ(Pos(made42[0]->params[0], made42[0]->params[1]), Pos(384, 241)) << "from the fixed point";
            ++mines;
        } else {
            EXPECT_TRUE(made42.empty());
        }
        if (!made.lasers.empty()) laserFrames.push_back(t);
    }
    EXPECT_EQ(rings, 32);
    EXPECT_EQ(mines, 24);
    EXPECT_EQ(salvos, 2);
    // The next laser would come at 145, just past the 144 frames watched.
    EXPECT_EQ(laserFrames, (std::vector<int>{25, 65, 105}));
}

// Destroyed by the player it dies through its explosion and pays its 80000 points; its
// lasers end by themselves.
TEST_F(Enemy3DesperationTest, DestroyedItPaysItsOwnScore) {
    // The cycle's first laser was made on frame 1391, shortly before the boss is destroyed here.
    RunFrames(1400);
    effects.score = 0;
    ShootWithPower(*boss, 100000);
    // Taken while the boss still exists; the serial can be looked up after the object has gone,
    // when the pointer must not be used.
    const std::uint64_t serial = boss->CreationSerial();
    EXPECT_EQ(RunUntilGone(serial), 108);
    // Damage pays ten points for each hit point actually taken, so the shot's excess over 12000
    // earns nothing: 120000 + 80000.
    EXPECT_EQ(effects.score, 12000 * 10 + 80000);
    EXPECT_TRUE(host.killTargetReached);
    RunFrames(300);
    for (const auto& list : ObjectLists)
        for (CTaviskSTGObjectMove* object : list) EXPECT_EQ(dynamic_cast<CTaviskSTGEnemyLaser*>(object), nullptr);
}

TEST_F(Enemy3DesperationTest, TheSceneMayEndMidFight) {
    // Just made, at the first mine ring, among the missile salvos, among the darts and during the
    // lasers.
    for (const int frames : {0, 94, 400, 700, 1420}) {
        for (const bool desperate : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames << (desperate ? " desperate" : ""));
            EndScene();
            MakeBoss();
            RunFrames(frames);
            if (desperate) {
                ShootWithPower(*boss, 10800);
                // Longer than the pause of at most 121 frames, so the scene ends during the
                // desperate attacks.
                RunFrames(200);
            }
            EndScene();
            // A new boss must also be possible straight after the cut; the next round's EndScene
            // clears it away.
            MakeBoss();
        }
    }
}

} // namespace
