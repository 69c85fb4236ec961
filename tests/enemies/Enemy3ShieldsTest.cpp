/*
 * Checks the z1 and z2 bosses of CTaviskSTGEnemy3, cores that each have two circling shields. A
 * test spawns the boss through Make, steps the game with RunFrame and compares positions, shots,
 * sounds and random draws with values worked out by hand. A core and its shields share one state
 * array, so the phase and the core's centre are read from there. Frame numbers count from the
 * spawn, so an extra or missing RunFrame shifts each later expectation. Tests that spawn more than
 * once call EndScene between rounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "BossTestSupport.h"
#include "core/CosineTable.h"

namespace {

using namespace BossPart;

// z1 and z2 made by the factory: 100 x 80 cores whose fourth picture is their darts', and
// 40 x 48 shields.
class Enemy3ShieldsTest : public BossTest {
  protected:
    // The two cores take their pictures from separate groups, (35, 0) and (35, 1). The shields
    // share group (0, 4), where the first core's pair starts at slot 0 and the second core's at
    // slot 2.
    void SetUp() override {
        BossTest::SetUp();
        Pictures(35, 0, 0, 8, 100, 80);
        Pictures(35, 1, 0, 8, 100, 80);
        Pictures(0, 4, 0, 4, 40, 48);
    }
    // One core with its two shields, as the factory made them.
    struct Core {
        CTaviskSTGEnemy3* core;
        CTaviskSTGEnemy3* shields[2];
    };
    // Regroups the flat list from Spawn by position, relying on the order core, shield, shield. z1
    // gives three parts and one Core, z2 six parts and two. An incomplete group at the end is
    // dropped, so callers that care about the number check the size.
    std::vector<Core> Make(const char* code) {
        const std::vector<CTaviskSTGEnemy3*> parts = Spawn(code);
        std::vector<Core> cores;
        for (std::size_t i = 0; i + 3 <= parts.size(); i += 3)
            cores.push_back({parts[i], {parts[i + 1], parts[i + 2]}});
        return cores;
    }
    // Slot 0 holds the phase for these bosses, and slots 1 and 2 hold the core's centre. The z3
    // tests read the phase from slot 2 instead, so the two layouts must not be mixed.
    static std::int32_t Phase(const Core& c) { return c.core->stateArray.Get(0); }
};

TEST_F(Enemy3ShieldsTest, TheFactoryMakesZ1AndZ2) {
    const std::vector<Core> z1 = Make("z1");
    ASSERT_EQ(z1.size(), 1u);
    EXPECT_EQ(z1[0].core->params[2], 0) << "the middle lane";
    EXPECT_EQ(z1[0].core->planes[6], Sprite(35, 0, 6));
    EXPECT_EQ(z1[0].core->layer, 9);
    EXPECT_EQ(z1[0].core->hit, (RECT{25, 0, 75, 80})) << "narrow";
    for (int i = 0; i < 2; ++i) {
        const CTaviskSTGEnemy3& shield = *z1[0].shields[i];
        EXPECT_EQ(shield.pattern, Shield);
        EXPECT_EQ(shield.params[1], 256 * i) << "half a turn apart";
        EXPECT_EQ(shield.planes[0], Sprite(0, 4, 0));
        EXPECT_EQ(shield.Partner(), z1[0].core);
        EXPECT_EQ(shield.layer, 7);
        EXPECT_TRUE(shield.stateArray.IsSharedWith(z1[0].core->stateArray));
    }
    EXPECT_EQ(EnemyClearTarget, 1);
    ASSERT_EQ(host.lifeBars.size(), 1u);
    EXPECT_EQ(host.lifeBars.front().parts, std::vector<CTaviskSTGEnemyBase*>{z1[0].core});
    EndScene();

    const std::vector<Core> z2 = Make("z2");
    ASSERT_EQ(z2.size(), 2u);
    EXPECT_EQ(z2[0].core->params[2], 1) << "the bottom lane";
    EXPECT_EQ(z2[0].core->layer, 8);
    EXPECT_EQ(z2[0].shields[0]->planes[0], Sprite(0, 4, 0));
    EXPECT_EQ(z2[1].core->params[2], 2) << "the top lane";
    EXPECT_EQ(z2[1].core->planes[0], Sprite(35, 1, 0));
    EXPECT_EQ(z2[1].core->planes[6], Sprite(35, 1, 6)) << "darts of its own";
    EXPECT_EQ(z2[1].shields[1]->planes[0], Sprite(0, 4, 2)) << "shields of its own";
    EXPECT_EQ(z2[1].shields[1]->params[1], 256);
    EXPECT_FALSE(z2[1].core->stateArray.IsSharedWith(z2[0].core->stateArray)) << "each core its own array";
    // The target adds up over the spawns of this test, since ending the scene does not reset it: 1
    // from z1 and 2 from z2 make 3.
    EXPECT_EQ(EnemyClearTarget, 1 + 2) << "both cores count";
    ASSERT_EQ(host.lifeBars.size(), 2u);
    EXPECT_EQ(host.lifeBars.back().parts, (std::vector<CTaviskSTGEnemyBase*>{z2[0].core, z2[1].core})) << "one bar";
    EndScene();
    SpawnEnemyByCode('z', '2', false, 0, 0, 0);
    EXPECT_EQ(EnemyClearTarget, 3) << "without the boss flag nothing counts";
}

// Each core slides in from the right edge into its lane in 30 frames and stops there.
TEST_F(Enemy3ShieldsTest, EachLaneHasItsPlace) {
    struct Case {
        const char* code;
        std::size_t core;
        std::int32_t depth; // pixels it slides into the field
        std::int32_t top;
    } cases[] = {{"z1", 0, 224, 152}, {"z2", 0, 256, 304}, {"z2", 1, 192, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " core " << c.core);
        const Core made = Make(c.code)[c.core];
        EXPECT_EQ(Pos(made.core->x, made.core->y), Pos(640, c.top));
        RunFrame();
        // The slide follows the cosine from step -128 (minus 90 degrees, value 0) to step 0 (full
        // depth), with 512 steps to a turn, so it starts fast and slows to a stop. The step after
        // frame n is n * 128 / 30 in whole numbers: frame 1 gives 4, hence 4 - 128.
        EXPECT_EQ(made.core->x, 640 - ShiftedByTable(CosineOfStep(4 - 128), c.depth));
        // Brings the count to frame 29, the last one still in phase 0. There the step is 3712 / 30
        // = 123, five short of the end.
        RunFrames(28);
        EXPECT_EQ(made.core->x, 640 - ShiftedByTable(CosineOfStep(29 * 128 / 30 - 128), c.depth));
        EXPECT_EQ(Phase(made), 0);
        RunFrame();
        EXPECT_EQ(Pos(made.core->x, made.core->y), Pos(640 - c.depth, c.top));
        EXPECT_EQ(Phase(made), 1);
        RunFrames(200);
        EXPECT_EQ(Pos(made.core->x, made.core->y), Pos(640 - c.depth, c.top)) << "it stays";
        EndScene();
    }
}

// Everything z1 fires in a cycle, frame by frame, from the core's top-left corner: fans of
// four, waves of six darts (each dart's height drawn before the dart, whose construction
// draws again), and the crossing streams with their fans.
TEST_F(Enemy3ShieldsTest, EverythingTheCoreFiresInACycle) {
    const Core z1 = Make("z1")[0];
    // Maps a frame to what must be fired on it; a frame not listed must fire nothing, play nothing
    // and draw nothing. The first fan phase, for example, fires on frames 151, 159, 167 and 175.
    std::map<int, std::string> expected;
    for (int fanPhase : {150, 390, 630})
        for (int n : {0, 8, 16, 24}) expected[fanPhase + 1 + n] = "fan";
    for (int wave : {210, 270, 330, 450, 510, 570, 690, 750, 810}) expected[wave + 1] = "darts";
    for (int j = 0; j < 16; ++j) expected[991 + 7 * j] = "stream";
    // Appends to entries the line above has already made, because each offset is a multiple of 7.
    // Streams 0 to 3 and 8 to 11 become "stream fan", which passes both the starts_with and the
    // ends_with test below.
    for (int n : {0, 7, 14, 21, 56, 63, 70, 77}) expected[991 + n] += " fan";
    int stream = 0;
    for (int frame = 1; frame <= 1230; ++frame) {
        // Copied before the frame runs, so the test can repeat the frame's draws without advancing
        // the game's own generator.
        CRand replay = GameRand;
        const Made made = RunFrameAndSee();
        SCOPED_TRACE(frame);
        const std::string what = expected.count(frame) ? expected[frame] : "";
        // The lane's resting place, 640 - 224 = 416 across and 152 down. Nothing is due before
        // frame 151, long after the slide has ended.
        const Pos corner(416, 152);
        if (what.empty()) {
            EXPECT_TRUE(made.Empty());
            EXPECT_TRUE(made.sounds.empty());
            EXPECT_EQ(made.draws, 0);
            continue;
        }
        if (what == "darts") {
            ASSERT_EQ(made.enemies.size(), 6u);
            EXPECT_EQ(made.draws, 12);
            EXPECT_EQ(made.sounds, std::vector<std::int32_t>{4});
            for (std::int32_t i = 0; i < 6; ++i) {
                // The draws must be repeated in the game's order, or each later dart is compared
                // with the wrong number. Each dart gets its own band of 64 pixels: dart 2 aims
                // between 128 and 191.
                const std::int32_t g = static_cast<std::int32_t>(replay.NextWord() % 64);
                replay.NextWord(); // the dart's construction
                const CTaviskSTGEnemy1& dart = *made.enemies[static_cast<std::size_t>(i)];
                EXPECT_EQ(dart.pattern, 9900);
                EXPECT_EQ(Pos(dart.params[0], dart.params[1]), Pos(590, i * 64 + g)) << "its target";
                EXPECT_EQ(Pos(dart.params[2], dart.params[3]), corner) << "from the corner";
                EXPECT_EQ(dart.power, RecordingEnemyHost::BulletPower);
                EXPECT_EQ(dart.planes[0], Sprite(35, 0, 6));
            }
            continue;
        }
        // Index of the first fan bullet. It becomes 2 on a stream frame, where the two stream
        // bullets come before the fan in the list.
        std::size_t at = 0;
        std::vector<std::int32_t> sounds;
        if (what.starts_with("stream")) {
            sounds.push_back(5);
            ASSERT_GE(made.bullets.size(), 2u);
            // The two streams sweep in opposite directions, 8 degrees a shot. They start at 240
            // and 120, pass each other between shot 7 (184 and 176) and shot 8 (176 and 184), and
            // end at 120 and 240.
            EXPECT_EQ(HeadingOf(*made.bullets[0]), Heading(240 - 8 * stream));
            EXPECT_EQ(HeadingOf(*made.bullets[1]), Heading(240 - 8 * (15 - stream)));
            EXPECT_EQ(made.bullets[0]->speed, 1280);
            ++stream;
            at = 2;
        }
        if (what.ends_with("fan")) {
            if (what == "fan") sounds.push_back(5); // the fans of the streams are silent
            ASSERT_EQ(made.bullets.size(), at + 4);
            const std::int32_t degrees[] = {210, 190, 170, 150};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(HeadingOf(*made.bullets[at + i]), Heading(degrees[i]));
                EXPECT_EQ(made.bullets[at + i]->speed, 450);
                EXPECT_LE(std::abs(made.bullets[at + i]->x - corner.first), 8) << "from the corner";
                EXPECT_LE(std::abs(made.bullets[at + i]->y - corner.second), 8);
            }
        } else {
            EXPECT_EQ(made.bullets.size(), at);
        }
        EXPECT_EQ(made.sounds, sounds);
    }
    EXPECT_EQ(stream, 16);
    EXPECT_EQ(Phase(z1), 2) << "after the second wait";
}

// The shields turn round the core's centre at 110 pixels, half a turn apart, a turn every
// 64 frames; they take hits but no damage.
TEST_F(Enemy3ShieldsTest, TheShieldsCircleTheCore) {
    const Core z1 = Make("z1")[0];
    RunFrames(100);
    const Pos centre = CentreOf(*z1.core);
    EXPECT_EQ(Pos(z1.core->stateArray.Get(1), z1.core->stateArray.Get(2)), centre);
    for (int i = 0; i < 2; ++i) {
        // Eight steps a frame, 512 to a turn. After 100 frames the first shield is at 800 % 512 =
        // 288 and the second at 1056 % 512 = 32, still 256 apart.
        const std::int32_t angle = (100 * 8 + 256 * i) % 512;
        EXPECT_EQ(z1.shields[i]->params[1], angle);
        EXPECT_EQ(CentreOf(*z1.shields[i]),
                  Pos(centre.first + ScaledByTable(CosineOfStep(angle), 110), centre.second + ScaledByTable(SineOfStep(angle), 110)));
    }
    effects.sounds.clear();
    ShootWithPower(*z1.shields[0], 5000);
    EXPECT_EQ(z1.shields[0]->hp, 8);
    EXPECT_EQ(z1.shields[0]->flash, 2);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{6});
}

// Destroyed by the player, the core dies through its explosion while its shields, let go
// and out of reach, circle where it stood; the frame after it is gone they are destroyed,
// for nothing. Of z2, the other core fights on with its shields.
TEST_F(Enemy3ShieldsTest, TheShieldsGoTheFrameAfterTheirCore) {
    const std::vector<Core> z2 = Make("z2");
    RunFrames(200);
    effects.score = 0;
    ShootWithPower(*z2[0].core, 100000);
    EXPECT_EQ(host.lifeBars.front().parts, std::vector<CTaviskSTGEnemyBase*>{z2[1].core}) << "the other stays on the bar";
    // Taken before the next frame, as the fixed point the released shields must keep circling.
    const Pos stood = CentreOf(*z2[0].core);
    RunFrame();
    for (CTaviskSTGEnemy3* shield : z2[0].shields) {
        EXPECT_EQ(shield->Partner(), nullptr);
        EXPECT_EQ(shield->params[0], 1);
        EXPECT_EQ(shield->list, -1);
        // A left edge beyond the right one makes an empty rectangle, so nothing can hit the
        // shield.
        EXPECT_GT(shield->hit.left, shield->hit.right);
    }
    for (CTaviskSTGEnemy3* shield : z2[1].shields) EXPECT_EQ(shield->list, TypedList::Enemies);
    // Serials are kept because the objects are deleted during the test, and a pointer could not be
    // used to ask whether one still exists.
    const std::uint64_t core = z2[0].core->CreationSerial();
    const std::uint64_t shields[] = {z2[0].shields[0]->CreationSerial(), z2[0].shields[1]->CreationSerial()};
    // Starts at 1 for the frame already run above. The limit of 200 ends the loop even if the core
    // never goes, and the count check then fails.
    int frames = 1;
    while (Exists(core) && frames < 200) {
        RunFrame();
        ++frames;
        // Reading the shield is still valid on the frame the core disappears, since the shields go
        // one frame later.
        const Pos orbit = CentreOf(*z2[0].shields[0]);
        const double dx = orbit.first - stood.first, dy = orbit.second - stood.second;
        ASSERT_NEAR(std::sqrt(dx * dx + dy * dy), 110.0, 1.5) << "round where the core stood";
    }
    EXPECT_EQ(frames, 108);
    EXPECT_EQ(effects.score, 3600 * 10 + 20000);
    effects.sounds.clear();
    RunFrame();
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>(2, 0)) << "the small blast each";
    RunFrame();
    for (const std::uint64_t shield : shields) EXPECT_FALSE(Exists(shield));
    EXPECT_EQ(effects.score, 3600 * 10 + 20000) << "nothing for the shields";
    EXPECT_FALSE(host.killTargetReached) << "one core of two";
    EXPECT_GT(Phase(z2[1]), 1) << "the other goes on";
    EXPECT_EQ(z2[1].shields[0]->Partner(), z2[1].core);
}

TEST_F(Enemy3ShieldsTest, TheSceneMayEndMidFight) {
    for (const int frames : {0, 30, 211, 700, 1000}) {
        for (const bool dying : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames << (dying ? " dying" : ""));
            const std::vector<Core> z2 = Make("z2");
            RunFrames(frames);
            if (dying) {
                ShootWithPower(*z2[1].core, 100000);
                // Shorter than the 108 frames a core takes to go, so the scene ends with the core
                // still exploding and its shields already released.
                RunFrames(50);
            }
            EndScene();
        }
    }
}

} // namespace
