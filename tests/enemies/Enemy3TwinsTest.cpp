#include <gtest/gtest.h>

#include "BossTestSupport.h"
#include "core/PauseFlags.h"

namespace {

using namespace BossPart;

constexpr std::int32_t Diagonal = 46340; // the cosine of 45 degrees in the table: E(c, 2c)

// x2 made by the factory with four 40 x 30 damage pictures (and their flash copies).
class Enemy3TwinsTest : public BossTest {
  protected:
    void SetUp() override {
        BossTest::SetUp();
        Pictures(33, 1, 0, 8, 40, 30);
        MakeTwins();
    }
    void MakeTwins() {
        const std::vector<CTaviskSTGEnemy3*> parts = Spawn("x2");
        ASSERT_EQ(parts.size(), 2u);
        upper = parts[0];
        lower = parts[1];
    }
    // Both twins are in place and can be hurt from this frame on.
    static constexpr int Vulnerable = 52;

    CTaviskSTGEnemy3* upper = nullptr; // the first made, whose place is the upper one
    CTaviskSTGEnemy3* lower = nullptr;
};

TEST_F(Enemy3TwinsTest, TheFactoryMakesTwoTwinsThatShareTheBonusWindow) {
    EXPECT_EQ(upper->pattern, Twin);
    EXPECT_EQ(lower->pattern, Twin);
    EXPECT_EQ(upper->planes[6], Sprite(33, 1, 6)) << "the four damage pictures";
    EXPECT_EQ(lower->planes[7], Sprite(33, 1, 7));
    EXPECT_TRUE(lower->stateArray.IsSharedWith(upper->stateArray));
    EXPECT_EQ(upper->stateArray.Get(0), -1) << "no window open";
    EXPECT_EQ(Pos(upper->params[0], upper->params[1]), Pos(512, 96));
    EXPECT_EQ(Pos(lower->params[0], lower->params[1]), Pos(512, 288));
    EXPECT_FALSE(upper->countsForClear);
    EXPECT_FALSE(lower->countsForClear);
    EXPECT_EQ(EnemyClearTarget, 0) << "a mid-boss counts for nothing, even with the boss flag";
    EXPECT_TRUE(host.lifeBars.empty());
    EXPECT_EQ(upper->hit, (RECT{0, 0, 40, 30})) << "no narrow boxes";
}

// Both twins frame by frame: they cross in from the right corners, settle, sway four
// times, hold and leave to the left; they never fire nor draw the play generator.
TEST_F(Enemy3TwinsTest, TheTwinsFlyTheirPhaseTable) {
    struct Row {
        int frame;
        Pos upper, lower; // centres
        std::int32_t phase, armour;
    };
    const Row rows[] = {
        {1, {660, 399}, {660, -15}, 0, 256}, // the corners: up from the bottom right, down from the top right
        {16, {660 - 148 * Diagonal / 65536, 399 - 303 * Diagonal / 65536}, {660 - 148 * Diagonal / 65536, -15 + 303 * Diagonal / 65536}, 0, 256},
        {31, {512, 96}, {512, 288}, 1, 256},
        {51, {512, 96}, {512, 288}, 1, 256},
        {52, {512, 96}, {512, 288}, 2, 0}, // vulnerable from the end of the wait
        {53, {512, 96}, {512, 288}, 2, 0},
        {75, {549, 96}, {549, 288}, 2, 0},  // a quarter of the sway: 38 x cos(3 steps) to the right
        {98, {512, 96}, {512, 288}, 2, 0},  // half way: back in the middle
        {120, {475, 96}, {475, 288}, 2, 0}, // three quarters: to the left
        {144, {512, 96}, {512, 288}, 3, 0},
        {417, {512, 96}, {512, 288}, 6, 0},
        {477, {512, 96}, {512, 288}, 7, 0}, // the leave begins on the next frame
        {507, {512 - 552 * Diagonal / 65536, 96}, {512 - 552 * Diagonal / 65536, 288}, 7, 0},
        {537, {-40, 96}, {-40, 288}, 7, 0}, // centre at -W: out of sight
    };
    int frame = 0;
    for (const Row& row : rows) {
        for (; frame < row.frame; ++frame) {
            const Made made = RunFrameAndSee();
            ASSERT_TRUE(made.Empty()) << frame + 1;
            ASSERT_EQ(made.draws, 0);
            ASSERT_TRUE(made.sounds.empty());
        }
        SCOPED_TRACE(frame);
        EXPECT_EQ(CentreOf(*upper), row.upper);
        EXPECT_EQ(CentreOf(*lower), row.lower);
        EXPECT_EQ(upper->params[2], row.phase);
        EXPECT_EQ(upper->armour, row.armour);
        EXPECT_EQ(lower->armour, row.armour);
    }
    const std::uint64_t serials[] = {upper->CreationSerial(), lower->CreationSerial()};
    RunFrame();
    EXPECT_FALSE(Exists(serials[0])) << "gone on their 538th frame, unharmed";
    EXPECT_FALSE(Exists(serials[1]));
    EXPECT_EQ(effects.score, 0);
    EXPECT_EQ(BannersShown(), 0);
}

// Armour 256 turns away every shot of that power or less until the twins have settled.
TEST_F(Enemy3TwinsTest, ShotsHurtOnlyOnceTheyHaveSettled) {
    RunFrames(Vulnerable - 1);
    ShootWithPower(*upper, 256);
    EXPECT_EQ(upper->hp, 256);
    ShootWithPower(*upper, 300);
    EXPECT_EQ(upper->hp, 256 - 44) << "what gets through the armour";
    RunFrame();
    ShootWithPower(*lower, 10);
    EXPECT_EQ(lower->hp, 246);
}

// The picture shows a quarter of the hit points lost per stage, under the hit flash.
TEST_F(Enemy3TwinsTest, ThePictureShowsTheDamage) {
    RunFrames(Vulnerable);
    struct Row {
        std::int32_t damage; // in all, from full
        std::int32_t picture;
    };
    const Row rows[] = {{63, 0}, {64, 2}, {128, 4}, {191, 4}, {192, 6}, {255, 6}};
    std::int32_t dealt = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.damage);
        ShootWithPower(*upper, row.damage - dealt);
        dealt = row.damage;
        RunFrame();
        EXPECT_EQ(upper->image, upper->planes[row.picture + 1]) << "flashing";
        RunFrames(2);
        EXPECT_EQ(upper->image, upper->planes[row.picture]);
    }
}

// The first twin down opens a window of 20 frames; the second destroyed within it pays the
// technical bonus. Paused frames do not count.
TEST_F(Enemy3TwinsTest, TheSecondTwinWithinTwentyFramesPaysTheBonus) {
    struct Case {
        int apart; // frames between the two destroying shots
        int paused;
        bool bonus;
    } cases[] = {{0, 0, true}, {15, 0, true}, {19, 0, true}, {20, 0, false}, {25, 0, false}, {15, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.apart << " apart, " << c.paused << " paused");
        RunFrames(Vulnerable + 10);
        effects.score = 0;
        ShootWithPower(*upper, 1000);
        for (int frame = 0; frame < c.apart + c.paused; ++frame) {
            PauseFlag = frame >= 5 && frame < 5 + c.paused;
            RunFrame();
        }
        PauseFlag = 0;
        EXPECT_EQ(lower->alive, true);
        ShootWithPower(*lower, 1000);
        RunFrames(2);
        EXPECT_EQ(BannersShown(), c.bonus ? 1 : 0);
        EXPECT_EQ(effects.score, 2 * (256 * 10 + 1000)) << "the banner pays as it slides in, later";
        EndScene();
        MakeTwins();
    }
}

// A twin that is not destroyed opens no window: one shot down after the other left pays
// nothing, and neither does the scene ending in the middle of the fight.
TEST_F(Enemy3TwinsTest, NoBonusWithoutTwoDestroyedTwins) {
    RunFrames(Vulnerable + 10);
    ShootWithPower(*upper, 1000);
    RunFrames(5);
    EndScene();
    EXPECT_EQ(BannersShown(), 0);
    for (const int frames : {0, 30, 52, 300, 500}) {
        MakeTwins();
        RunFrames(frames);
        EndScene();
        EXPECT_EQ(BannersShown(), 0) << frames;
    }
}

} // namespace
