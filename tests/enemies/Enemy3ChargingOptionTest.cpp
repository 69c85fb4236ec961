#include <gtest/gtest.h>

#include <map>

#include "BossTestSupport.h"
#include "core/CosineTable.h"

namespace {

using namespace BossPart;

constexpr std::int32_t Diagonal = 46340; // E(c, 2c)

// z4 made by the factory: a 100 x 80 core whose fourth picture is its missiles', a 40 x 40
// option; the ship stands at the left, centre (28, 308).
class Enemy3ChargingOptionTest : public BossTest {
  protected:
    void SetUp() override {
        BossTest::SetUp();
        Pictures(35, 3, 0, 8, 100, 80);
        Pictures(0, 1, 4, 2, 40, 40);
        MakeBoss();
    }
    void MakeBoss() {
        const std::vector<CTaviskSTGEnemy3*> parts = Spawn("z4");
        ASSERT_EQ(parts.size(), 2u);
        core = parts[0];
        option = parts[1];
    }
    std::int32_t Phase() const { return core->stateArray.Get(2); }
    Pos CoreCentre() const { return {core->stateArray.Get(0), core->stateArray.Get(1)}; }
    // The orbit point 80 pixels from the core's centre toward the ship.
    Pos OrbitPoint() const {
        const Pos c = CoreCentre(), s = ShipCentre();
        const std::int32_t a = AngleDegrees(c.first, c.second, s.first, s.second) * 512 / 360;
        return {c.first + ScaledByTable(CosineOfStep(a), 80), c.second + ScaledByTable(SineOfStep(a), 80)};
    }

    CTaviskSTGEnemy3* core = nullptr;
    CTaviskSTGEnemy3* option = nullptr;
};

TEST_F(Enemy3ChargingOptionTest, TheFactoryMakesTheCoreItsOptionAndALifeBar) {
    EXPECT_EQ(core->pattern, ChargerCore);
    EXPECT_EQ(option->pattern, ChargingOption);
    EXPECT_EQ(core->animationPeriod, 4);
    EXPECT_EQ(option->planes[0], Sprite(0, 1, 4));
    EXPECT_EQ(option->planes[1], Sprite(0, 1, 5));
    EXPECT_EQ(core->Partner(), option);
    EXPECT_EQ(option->Partner(), core);
    EXPECT_EQ(core->hit, (RECT{25, 0, 75, 80})) << "narrow";
    EXPECT_TRUE(core->countsForClear);
    EXPECT_FALSE(option->countsForClear);
    EXPECT_EQ(EnemyClearTarget, 1);
    ASSERT_EQ(host.lifeBars.size(), 1u);
    EXPECT_EQ(host.lifeBars.front().parts, std::vector<CTaviskSTGEnemyBase*>{core});
}

// The core frame by frame: the slide in, three passes of phases 1 to 6 (each new pass from
// a phase 0 that ends at once), the sweep of phases 7 to 9, and again.
TEST_F(Enemy3ChargingOptionTest, TheCoreRunsItsPassesAndTheSweep) {
    struct Row {
        int frame;
        std::int32_t phase, counter, length;
        Pos centre;
    };
    const Row rows[] = {
        {30, 0, 30, 60, {690 - 178 * Diagonal / 65536, 192}},
        {60, 0, 60, 60, {512, 192}},
        {61, 1, 0, 90, {512, 192}},
        {152, 2, 0, 45, {512, 192}},
        {198, 3, 0, 30, {512, 192}},
        {229, 4, 0, 60, {512, 192}},
        {290, 5, 0, 30, {512, 192}},
        {321, 6, 0, 30, {512, 192}},
        {322, 0, 99999, 30, {512, 192}}, // a new pass: phase 0 ends on the next frame
        {323, 1, 0, 90, {512, 192}},
        {585, 1, 0, 90, {512, 192}}, // the third pass
        {845, 6, 0, 30, {512, 192}},
        {846, 7, 0, 40, {512, 192}}, // three passes done: the sweep
        {887, 8, 0, 120, {512, 192}},
        {1008, 9, 0, 40, {512, 192}},
        {1049, 0, 99999, 40, {512, 192}},
        {1050, 1, 0, 90, {512, 192}},
        {1312, 1, 0, 90, {512, 192}}, // and the passes again
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(Phase(), row.phase);
        EXPECT_EQ(core->stateArray.Get(3), row.counter);
        EXPECT_EQ(core->stateArray.Get(4), row.length);
        EXPECT_EQ(CoreCentre(), row.centre);
        EXPECT_EQ(CentreOf(*core), row.centre);
    }
}

// What the boss fires over a whole cycle, frame by frame: the core's volleys (a ring of
// four missiles and four bullets) in each pass and four times in the sweep, the option's
// four aimed bullets from the point it charged at, and its two crossing streams; the play
// generator is drawn only by the missiles' construction.
TEST_F(Enemy3ChargingOptionTest, EverythingTheBossFiresInACycle) {
    std::map<int, std::string> expected;
    for (int pass : {229, 491, 753}) {
        expected[pass + 20] = expected[pass + 40] = "volley";
        for (int i = 1; i <= 4; ++i) expected[pass + 1 + 12 * i] = "aimed";
        expected[pass - 29] = "charge"; // phase 3, counter 1
    }
    for (int i = 1; i <= 4; ++i) expected[887 + 24 * i] = "volley";
    for (int i = 0; i < 16; ++i) expected[888 + 120 * (i + 1) / 17] = "stream " + std::to_string(i);
    std::int32_t fan0 = 0;
    for (int frame = 1; frame <= 1050; ++frame) {
        // Away from where the option aimed, and back before the next pass aims.
        if (frame == 160 || frame == 420 || frame == 680) ship->SetPos(20, 100);
        if (frame == 300 || frame == 560) ship->SetPos(20, 300);
        const Made made = RunFrameAndSee();
        SCOPED_TRACE(frame);
        std::vector<std::int32_t> sounds = made.sounds;
        std::erase(sounds, 24); // the option's aim, checked below
        const auto what = expected.find(frame);
        if (what == expected.end()) {
            EXPECT_TRUE(made.Empty());
            EXPECT_TRUE(sounds.empty());
            continue;
        }
        if (what->second == "volley") {
            ASSERT_EQ(made.enemies.size(), 4u);
            EXPECT_EQ(made.draws, 4);
            EXPECT_EQ(sounds, std::vector<std::int32_t>{4});
            for (std::size_t i = 0; i < 4; ++i) {
                const CTaviskSTGEnemy1& missile = *made.enemies[i];
                EXPECT_EQ(missile.pattern, 40);
                EXPECT_EQ(missile.phase, static_cast<std::int32_t>(i) * 128 + 9) << "spread round the ring, one turn made";
                EXPECT_EQ(missile.params[2], 9);
                EXPECT_EQ(missile.params[4], 30) << "the radius";
                EXPECT_EQ(missile.speed, 450);
                EXPECT_EQ(missile.planes[0], Sprite(35, 3, 6)) << "the core's fourth picture";
                EXPECT_LT(missile.stepX, 0) << "toward the ship";
            }
            ASSERT_EQ(made.bullets.size(), 4u);
            const std::int32_t degrees[] = {150, 160, 200, 210};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(HeadingOf(*made.bullets[i]), Heading(degrees[i]));
                EXPECT_EQ(made.bullets[i]->speed, 450);
            }
        } else if (what->second == "aimed") {
            ASSERT_EQ(made.bullets.size(), 1u);
            EXPECT_EQ(sounds, std::vector<std::int32_t>{5});
            const CTaviskSTGObjectMove& bullet = *made.bullets[0];
            EXPECT_LE(std::abs(bullet.x - 28), 8) << "from where the ship stood, not where she is";
            EXPECT_LT(bullet.stepY, 0) << "aimed at her now, above";
            EXPECT_EQ(CentreOf(*option), Pos(28, 308));
        } else if (what->second == "charge") {
            EXPECT_TRUE(made.Empty());
            EXPECT_EQ(sounds, std::vector<std::int32_t>{28});
        } else {
            ASSERT_EQ(made.bullets.size(), 2u);
            EXPECT_EQ(sounds, std::vector<std::int32_t>{5});
            const std::int32_t i = std::stoi(what->second.substr(7));
            if (i == 0) fan0 = AngleDegrees(512, 64, 0, 384) + 33;
            EXPECT_EQ(CentreOf(*option), Pos(512, 64)) << "at the top point";
            EXPECT_EQ(HeadingOf(*made.bullets[0]), Heading(fan0 - 5 * i));
            EXPECT_EQ(HeadingOf(*made.bullets[1]), Heading(fan0 - 5 * (15 - i)));
            EXPECT_EQ(made.bullets[0]->speed, 1280);
        }
    }
}

// The option keeps 80 pixels from the core on the ship's side, charges at where the ship
// was, stays there, goes back to its orbit, and in the sweep climbs to the top point and
// back. While it aims, each change of its angle is heard.
TEST_F(Enemy3ChargingOptionTest, TheOptionCirclesChargesAndReturns) {
    RunFrames(100); // phase 1
    EXPECT_EQ(CentreOf(*option), OrbitPoint());
    const Pos target = ShipCentre();
    effects.sounds.clear();
    RunFrames(20);
    EXPECT_TRUE(effects.sounds.empty()) << "the ship stands: the angle stays";
    ship->SetPos(200, 20);
    RunFrame();
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{24});
    RunFrame();
    EXPECT_EQ(CentreOf(*option), OrbitPoint());
    RunFrames(151 - 122);
    const Pos orbit = OrbitPoint();
    EXPECT_EQ(Phase(), 1);
    RunFrames(214 - 151); // phase 3 at counter 15: halfway
    const Pos kept(option->params[0], option->params[1]);
    EXPECT_EQ(kept, ShipCentre()) << "the last point it aimed at";
    EXPECT_NE(kept, target);
    EXPECT_EQ(CentreOf(*option), Pos(orbit.first + (kept.first - orbit.first) * Diagonal / 65536,
                                     orbit.second + (kept.second - orbit.second) * Diagonal / 65536));
    RunFrames(229 - 214);
    EXPECT_EQ(CentreOf(*option), kept);
    ship->SetPos(400, 300);
    RunFrames(290 - 229);
    EXPECT_EQ(CentreOf(*option), kept) << "it stays where it charged";
    RunFrames(321 - 290);
    EXPECT_EQ(CentreOf(*option), OrbitPoint()) << "back on the orbit, now toward the moved ship";
    RunFrames(887 - 321);
    EXPECT_EQ(CentreOf(*option), Pos(512, 64)) << "the top point";
    RunFrames(1049 - 887);
    EXPECT_EQ(CentreOf(*option), OrbitPoint());
}

// Destroyed by the player, the core dies through its explosion while the option stands where
// it is, still hittable; as the core goes, it destroys the option (no score for it).
TEST_F(Enemy3ChargingOptionTest, TheCoreTakesItsOptionWithIt) {
    RunFrames(240); // the option holds at the point it charged at
    const Pos standing = CentreOf(*option);
    effects.score = 0;
    ShootWithPower(*core, 100000);
    EXPECT_TRUE(host.lifeBars.front().parts.empty());
    const std::uint64_t coreSerial = core->CreationSerial(), optionSerial = option->CreationSerial();
    int frames = 0;
    while (Exists(coreSerial) && frames < 200) {
        RunFrame();
        ++frames;
        if (!Exists(coreSerial)) break;
        ASSERT_EQ(Phase(), 9999);
        ASSERT_EQ(CentreOf(*option), standing);
    }
    EXPECT_FALSE(Exists(coreSerial));
    EXPECT_EQ(effects.score, 3600 * 10 + 20000);
    EXPECT_FALSE(option->alive) << "destroyed as the core went, deleted by the next pass";
    EXPECT_EQ(option->hp, 0);
    RunFrame();
    EXPECT_FALSE(Exists(optionSerial));
    EXPECT_EQ(effects.score, 3600 * 10 + 20000) << "nothing for the option";
    EXPECT_EQ(EnemyKillCounter, 1);
    EXPECT_TRUE(host.killTargetReached);
}

// The option shot down first pays its 1000 points; the core goes on as if it were there.
TEST_F(Enemy3ChargingOptionTest, AnOptionShotDownLeavesTheCoreAlone) {
    std::vector<std::int32_t> alone, together;
    for (const bool shoot : {true, false}) {
        EndScene();
        MakeBoss();
        std::vector<std::int32_t>& phases = shoot ? alone : together;
        for (int frame = 1; frame <= 1100; ++frame) {
            if (shoot && frame == 250) {
                effects.score = 0;
                ShootWithPower(*option, 100000);
                EXPECT_EQ(effects.score, 512 * 10 + 1000);
            }
            RunFrame();
            phases.push_back(Phase() * 1000 + core->stateArray.Get(3) % 1000);
        }
        if (shoot) {
            EXPECT_EQ(core->Partner(), nullptr);
        }
    }
    EXPECT_EQ(alone, together);
}

TEST_F(Enemy3ChargingOptionTest, TheSceneMayEndMidFight) {
    for (const int frames : {0, 61, 215, 250, 900}) {
        for (const bool dying : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames << (dying ? " dying" : ""));
            EndScene();
            MakeBoss();
            RunFrames(frames);
            if (dying) {
                ShootWithPower(*core, 100000);
                RunFrames(50);
            }
            EndScene();
            MakeBoss();
        }
    }
}

} // namespace
