#include <gtest/gtest.h>

#include <map>

#include "BossTestSupport.h"

namespace {

using namespace BossPart;

constexpr std::int32_t Diagonal = 46340; // E(c, 2c)
constexpr std::int32_t SlowHalf = 19196; // F(c, 2c) = 65536 - the diagonal

// z6 made by the factory: a 100 x 80 core and 36 x 36 options; the core's missiles are its
// fourth picture.
class Enemy3SideOptionsTest : public BossTest {
  protected:
    void SetUp() override {
        BossTest::SetUp();
        Pictures(35, 5, 0, 8, 100, 80);
        Pictures(35, 5, 4, 2, 36, 36);
        MakeBoss();
    }
    void MakeBoss() {
        const std::vector<CTaviskSTGEnemy3*> parts = Spawn("z6");
        ASSERT_EQ(parts.size(), 3u);
        core = parts[0];
        lower = parts[1];
        upper = parts[2];
    }
    std::int32_t Phase() const { return core->stateArray.Get(0); }

    CTaviskSTGEnemy3* core = nullptr;
    CTaviskSTGEnemy3* lower = nullptr;
    CTaviskSTGEnemy3* upper = nullptr;
};

TEST_F(Enemy3SideOptionsTest, TheFactoryMakesTheCoreTwoOptionsAndALifeBar) {
    EXPECT_EQ(core->pattern, OptionCarrier);
    EXPECT_EQ(lower->pattern, LowerSideOption);
    EXPECT_EQ(upper->pattern, UpperSideOption);
    EXPECT_EQ(core->animationPeriod, 4);
    EXPECT_EQ(lower->planes[0], Sprite(35, 5, 4));
    EXPECT_EQ(upper->planes[1], Sprite(35, 5, 5));
    for (CTaviskSTGEnemy3* option : {lower, upper}) {
        EXPECT_EQ(option->Partner(), core);
        EXPECT_TRUE(option->stateArray.IsSharedWith(core->stateArray));
        EXPECT_EQ(option->armour, 65536);
    }
    EXPECT_TRUE(core->countsForClear);
    EXPECT_EQ(EnemyClearTarget, 1);
    ASSERT_EQ(host.lifeBars.size(), 1u);
    EXPECT_EQ(host.lifeBars.front().parts, std::vector<CTaviskSTGEnemyBase*>{core});
}

// The core frame by frame: it slides in and stays; fans and call-ins alternate over eight
// pairs of phases, then the options' phases, and again from the first fan.
TEST_F(Enemy3SideOptionsTest, TheCoreRunsItsPhaseTable) {
    struct Row {
        int frame;
        std::int32_t phase, counter, length;
    };
    const Row rows[] = {
        {1, 0, 1, 60},  {61, 1, 0, 60},   {122, 2, 0, 30},  {153, 3, 0, 30},  {587, 17, 0, 30},
        {618, 26, 0, 30}, {649, 27, 0, 60}, {710, 28, 0, 60}, {771, 29, 0, 60}, {832, 30, 0, 60},
        {893, 2, 0, 30}, {924, 3, 0, 30},
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(Phase(), row.phase);
        EXPECT_EQ(core->stateArray.Get(1), row.counter);
        EXPECT_EQ(core->stateArray.Get(2), row.length);
        if (frame >= 61) {
            EXPECT_EQ(CentreOf(*core), Pos(480, 192));
        }
    }
    EndScene();
    MakeBoss();
    RunFrame();
    EXPECT_EQ(CentreOf(*core), Pos(690, 192)) << "from just beyond the right edge";
    RunFrames(30);
    EXPECT_EQ(CentreOf(*core), Pos(690 - 210 * Diagonal / 65536, 192));
}

// Everything of one cycle, frame by frame: fans of four from the core's front, call-ins of
// the "F0" line (each of its four enemies drawing the play generator twice), the fast
// missile pairs, and the options' crossing fans.
TEST_F(Enemy3SideOptionsTest, EverythingTheBossFiresInACycle) {
    std::map<int, std::string> expected;
    for (int k = 0; k < 8; ++k) {
        const int fan = 123 + 62 * k;
        expected[fan] = expected[fan + 4] = expected[fan + 8] = "fan";
        expected[fan + 31] = "call";
    }
    for (int start : {711, 772}) {
        for (int c : {0, 15, 30, 45}) expected[start + c] = "missiles";
        for (int c : {4, 16, 28, 40}) expected[start + c] = "options";
    }
    for (int frame = 1; frame <= 893; ++frame) {
        const Made made = RunFrameAndSee();
        SCOPED_TRACE(frame);
        const auto what = expected.find(frame);
        if (what == expected.end()) {
            EXPECT_TRUE(made.Empty());
            EXPECT_TRUE(made.sounds.empty());
            EXPECT_EQ(made.draws, 0);
            continue;
        }
        if (what->second == "fan") {
            EXPECT_EQ(made.sounds, std::vector<std::int32_t>{5});
            ASSERT_EQ(made.bullets.size(), 4u);
            const std::int32_t degrees[] = {150, 170, 190, 210};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(HeadingOf(*made.bullets[i]), Heading(degrees[i]));
                EXPECT_EQ(made.bullets[i]->speed, 600);
                EXPECT_LE(std::abs(made.bullets[i]->x - 450), 10) << "from 20 pixels into the core";
                EXPECT_LE(std::abs(made.bullets[i]->y - 202), 10) << "50 below its top";
            }
        } else if (what->second == "call") {
            EXPECT_EQ(made.sounds, std::vector<std::int32_t>{4});
            EXPECT_EQ(made.enemies.size(), 4u) << "the line of F0";
            EXPECT_EQ(made.draws, 8);
            for (CTaviskSTGEnemy1* e : made.enemies) EXPECT_FALSE(e->countsForClear);
        } else if (what->second == "missiles") {
            EXPECT_EQ(made.sounds, std::vector<std::int32_t>{4});
            ASSERT_EQ(made.enemies.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                const CTaviskSTGEnemy1& missile = *made.enemies[i];
                EXPECT_EQ(missile.pattern, 40);
                EXPECT_EQ(missile.phase, static_cast<std::int32_t>(i) * 256 + 9);
                EXPECT_EQ(missile.params[4], 25);
                EXPECT_EQ(missile.speed, 500);
                EXPECT_EQ(HeadingOf(missile), Heading(180));
                EXPECT_EQ(missile.planes[0], Sprite(35, 5, 6));
            }
        } else {
            EXPECT_EQ(made.sounds, std::vector<std::int32_t>(2, 5));
            ASSERT_EQ(made.bullets.size(), 6u);
            // The upper option is the newer and fires first: down-left; the lower up-left.
            const std::int32_t degrees[] = {165, 150, 135, 195, 210, 225};
            for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(HeadingOf(*made.bullets[i]), Heading(degrees[i]));
        }
    }
}

// The options hide off the field until their phases; they slide out of the core to its
// right edge, below and above it, fading in, and go back in, fading out.
TEST_F(Enemy3SideOptionsTest, TheOptionsSlideOutAndBackIn) {
    struct Row {
        int frame;
        Pos lower, upper;
        std::int32_t opacity;
    };
    const Pos hidden = {-182, 18};
    const Row rows[] = {
        {649, hidden, hidden, 0},
        {650, {480, 192}, {480, 192}, 0},
        {680, {480 + 50 * Diagonal / 65536, 192 + 40 * SlowHalf / 65536},
         {480 + 50 * Diagonal / 65536, 192 - 40 * SlowHalf / 65536}, 127},
        {710, {530, 232}, {530, 152}, 255},
        {832, {530, 232}, {530, 152}, 255},
        {863, {530 - 50 * Diagonal / 65536, 232 - 40 * SlowHalf / 65536},
         {530 - 50 * Diagonal / 65536, 152 + 40 * SlowHalf / 65536}, 128},
        {893, {480, 192}, {480, 192}, 0},
        {894, hidden, hidden, 0},
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(CentreOf(*lower), row.lower);
        EXPECT_EQ(CentreOf(*upper), row.upper);
        EXPECT_EQ(lower->state, row.opacity);
        EXPECT_EQ(upper->state, row.opacity);
    }
}

TEST_F(Enemy3SideOptionsTest, TheOptionsTakeHitsButNoDamage) {
    RunFrames(720);
    effects.sounds.clear();
    ShootWithPower(*lower, 5000);
    EXPECT_EQ(lower->hp, 64);
    EXPECT_EQ(lower->flash, 2);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{6});
}

// Destroyed by the player while the options are out: they hide while the core's explosion
// runs and go, without an explosion or score, as it goes.
TEST_F(Enemy3SideOptionsTest, TheOptionsGoWithTheCore) {
    RunFrames(720);
    effects.score = 0;
    ShootWithPower(*core, 100000);
    RunFrame();
    EXPECT_EQ(Phase(), 9999);
    EXPECT_EQ(upper->state, 255) << "updated before the core, they see the mark a frame later";
    RunFrame();
    EXPECT_EQ(Pos(lower->x, lower->y), Pos(-200, 0));
    EXPECT_EQ(upper->state, 0);
    const std::uint64_t serials[] = {core->CreationSerial(), lower->CreationSerial(), upper->CreationSerial()};
    EXPECT_EQ(RunUntilGone(serials[0]), 106);
    EXPECT_EQ(lower->stateArray.Get(0), 99);
    effects.sounds.clear();
    RunFrames(2);
    EXPECT_FALSE(Exists(serials[1]));
    EXPECT_FALSE(Exists(serials[2]));
    EXPECT_EQ(std::count(effects.sounds.begin(), effects.sounds.end(), 1), 0) << "no explosion";
    EXPECT_EQ(effects.score, 4800 * 10 + 20000);
}

TEST_F(Enemy3SideOptionsTest, TheSceneMayEndMidFight) {
    for (const int frames : {0, 154, 660, 720, 850}) {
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
