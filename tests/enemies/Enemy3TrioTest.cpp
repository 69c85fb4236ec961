#include <gtest/gtest.h>

#include "BossTestSupport.h"
#include "core/PauseFlags.h"

namespace {

using namespace BossPart;

// x3 made by the factory: three 40 x 30 parts and 56 x 20 labels.
class Enemy3TrioTest : public BossTest {
  protected:
    void SetUp() override {
        BossTest::SetUp();
        Pictures(33, 2, 0, 4, 40, 30);
        Pictures(33, 9, 0, 3, 56, 20);
        MakeTrio();
    }
    void MakeTrio() {
        const std::vector<CTaviskSTGEnemy3*> made = Spawn("x3");
        ASSERT_EQ(made.size(), 6u);
        for (int i = 0; i < 3; ++i) {
            parts[i] = made[2 * i];
            labels[i] = made[2 * i + 1];
        }
    }
    // The parts still entering, as the array that part i holds says.
    std::int32_t Entering(int i = 0) const { return parts[i]->stateArray.Get(1); }

    CTaviskSTGEnemy3* parts[3] = {};  // first, second, third
    CTaviskSTGEnemy3* labels[3] = {}; // each beside its part
};

TEST_F(Enemy3TrioTest, TheFactoryMakesThreePartsEachWithItsLabel) {
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts[i]->pattern, TrioFirst + i);
        EXPECT_EQ(parts[i]->planes[0], Sprite(33, 2, 0));
        EXPECT_EQ(labels[i]->pattern, TrioLabel);
        EXPECT_EQ(labels[i]->planes[0], Sprite(33, 9, i)) << "1st, 2nd, 3rd";
        EXPECT_EQ(labels[i]->Partner(), parts[i]);
        EXPECT_EQ(parts[i]->Partner(), labels[i]);
        EXPECT_TRUE(parts[i]->stateArray.IsSharedWith(parts[0]->stateArray));
        EXPECT_FALSE(parts[i]->countsForClear);
    }
    EXPECT_EQ(parts[0]->stateArray.Get(0), TrioFirst) << "the first must fall first";
    EXPECT_EQ(Entering(), 3);
    EXPECT_EQ(EnemyClearTarget, 0);
    EXPECT_TRUE(host.lifeBars.empty());
}

// The three drop in one after the other, each from just above the field to its place, and
// wait until all are there; then the first two (updated after the third in its frame)
// start a frame before the third. They fire three pairs and fly off to the right.
TEST_F(Enemy3TrioTest, TheTrioDropsInFiresAndFliesOff) {
    // Each drops over the 31 frames after its delay of 0, 20 or 40 frames, from centre y -15
    // by E(t, 30) to its place; halfway E is the table's diagonal, 46340.
    const Pos waiting = {-180, 15}; // where it was set up
    struct Row {
        int frame;
        int part;
        Pos centre;
    };
    const Row rows[] = {
        {1, 0, {496, -15}},  {16, 0, {496, 207 * 46340 / 65536 - 15}}, {31, 0, {496, 192}},
        {20, 1, waiting},    {21, 1, {480, -15}},  {36, 1, {480, 45 * 46340 / 65536 - 15}},  {51, 1, {480, 30}},
        {40, 2, waiting},    {41, 2, {512, -15}},  {56, 2, {512, 369 * 46340 / 65536 - 15}}, {71, 2, {512, 354}},
    };
    const int arrivals[3] = {31, 51, 71};
    for (int frame = 1; frame <= 80; ++frame) {
        ASSERT_TRUE(RunFrameAndSee().Empty()) << frame;
        SCOPED_TRACE(frame);
        for (const Row& row : rows)
            if (row.frame == frame) {
                EXPECT_EQ(CentreOf(*parts[row.part]), row.centre) << "part " << row.part;
            }
        int entering = 3;
        for (int i = 0; i < 3; ++i) {
            if (frame >= arrivals[i]) --entering;
            ASSERT_EQ(parts[i]->armour, frame >= arrivals[i] ? 0 : 256) << "part " << i;
        }
        ASSERT_EQ(Entering(), entering);
    }
    EXPECT_EQ(CentreOf(*parts[0]).second, 192);
    EXPECT_EQ(parts[0]->params[3], 1) << "phase 1 since frame 71";
    EXPECT_EQ(parts[2]->params[3], 1);
    EXPECT_EQ(parts[0]->state, 10);
    EXPECT_EQ(parts[2]->state, 9) << "a frame behind";

    // The pairs: at 160 and 200 degrees from each part's centre, at its counter 0, 15 and
    // 30 of phase 5; the first two parts on frames 315, 330 and 345, the third a frame later.
    std::vector<int> pairFrames;
    for (int frame = 81; frame <= 380; ++frame) {
        const Made made = RunFrameAndSee();
        if (made.Empty()) continue;
        ASSERT_EQ(made.draws, 0);
        ASSERT_TRUE(made.sounds.empty());
        ASSERT_EQ(made.bullets.size() % 2, 0u);
        for (std::size_t b = 0; b < made.bullets.size(); ++b) {
            EXPECT_EQ(HeadingOf(*made.bullets[b]), Heading(b % 2 == 0 ? 160 : 200)) << frame;
            EXPECT_EQ(made.bullets[b]->speed, 450);
        }
        pairFrames.insert(pairFrames.end(), made.bullets.size() / 2, frame);
    }
    EXPECT_EQ(pairFrames, (std::vector<int>{315, 315, 316, 330, 330, 331, 345, 345, 346}));
    // Off to the right at 300 pixels per second from frame 376 (the third from 377).
    EXPECT_EQ(parts[0]->params[3], 7);
    EXPECT_EQ(parts[0]->speed, 300);
    EXPECT_GT(parts[0]->stepX, 0);
    const std::uint64_t serials[] = {parts[0]->CreationSerial(), labels[0]->CreationSerial(),
                                     parts[2]->CreationSerial(), labels[2]->CreationSerial()};
    RunFrames(200);
    for (const std::uint64_t serial : serials) EXPECT_FALSE(Exists(serial)) << "left its area, label too";
    EXPECT_EQ(BannersShown(), 0) << "none fell";
    EXPECT_EQ(effects.score, 0);
}

// A label waits hidden until its part leaves phase 0, then slides out from behind it over
// 40 frames to sit against its right side, fading in, and goes with it.
TEST_F(Enemy3TrioTest, LabelsSlideOutBesideTheirParts) {
    RunFrames(71);
    for (CTaviskSTGEnemy3* label : labels) {
        EXPECT_EQ(Pos(label->x, label->y), Pos(-200, 0)) << "hidden until then";
        EXPECT_EQ(label->state, 0);
    }
    RunFrame(); // 72: the first two labels see their parts in phase 1
    EXPECT_EQ(CentreOf(*labels[0]), Pos(496, 192));
    EXPECT_EQ(labels[0]->state, 0);
    EXPECT_EQ(Pos(labels[2]->x, labels[2]->y), Pos(-200, 0)) << "the third part is a frame behind";
    RunFrames(20); // 92
    EXPECT_EQ(CentreOf(*labels[0]), Pos(496 + 48 * 46340 / 65536, 192));
    EXPECT_EQ(labels[0]->state, 255 * 46340 / 65536);
    RunFrames(20); // 112
    EXPECT_EQ(CentreOf(*labels[0]), Pos(544, 192)) << "against the part's right side";
    EXPECT_EQ(CentreOf(*labels[1]), Pos(528, 30));
    EXPECT_EQ(labels[0]->state, 255);
    RunFrames(10);
    EXPECT_EQ(labels[0]->params[0], 40) << "stops counting at the end of the slide";
    EXPECT_EQ(CentreOf(*labels[0]), Pos(544, 192));
    // Destroyed, the part takes its label with it; no explosion for the label.
    const std::uint64_t label = labels[1]->CreationSerial();
    ShootWithPower(*parts[1], 1000);
    RunFrames(2);
    EXPECT_FALSE(Exists(label));
}

// Shot down first, second, third, they pay the technical bonus as the third falls; any
// other order or a part that flies off blocks it.
TEST_F(Enemy3TrioTest, TheRightOrderPaysTheBonus) {
    struct Case {
        std::vector<int> order; // parts shot down, one a frame
        int banners;
    } cases[] = {{{0, 1, 2}, 1}, {{1, 0, 2}, 0}, {{0, 2, 1}, 0}, {{0, 1}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.order.size() << " parts, " << c.banners);
        RunFrames(100);
        effects.score = 0;
        for (int i : c.order) {
            ShootWithPower(*parts[i], 1000);
            RunFrame();
        }
        RunFrames(c.order.size() == 3 ? 1 : 400); // the fourth case: the third flies off
        EXPECT_EQ(BannersShown(), c.banners);
        EXPECT_EQ(effects.score, static_cast<std::int32_t>(c.order.size()) * (128 * 10 + 1000));
        EndScene();
        MakeTrio();
    }
}

// A part destroyed before it is in place no longer counts as entering, so the other two
// still start; one destroyed once in place has already stopped counting.
TEST_F(Enemy3TrioTest, APartDestroyedWhileEnteringStillLetsTheOthersStart) {
    struct Case {
        int frame; // frames run before the shot
        int part;
        std::int32_t enteringAfter;
    } cases[] = {
        {10, 2, 2},  // the third, still waiting for its delay
        {30, 1, 1},  // the second, in the middle of its drop
        {40, 0, 2},  // the first, already in place: nothing to take back
        {10, 0, 2},  // the first, in the middle of its drop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " at frame " << c.frame);
        RunFrames(c.frame);
        const int survivor = c.part == 0 ? 1 : 0;
        const std::int32_t before = Entering(survivor);
        ShootWithPower(*parts[c.part], 100000);
        RunFrame();
        EXPECT_EQ(Entering(survivor), c.enteringAfter) << "from " << before;
        // The others reach phase 5 and fire, and fly off.
        int bullets = 0;
        for (int frame = c.frame + 1; frame < 400; ++frame) bullets += static_cast<int>(RunFrameAndSee().bullets.size());
        EXPECT_EQ(Entering(survivor), 0);
        EXPECT_EQ(bullets, 2 * 2 * 3) << "two parts, three pairs each";
        for (int i = 0; i < 3; ++i)
            if (i != c.part) {
                EXPECT_EQ(parts[i]->params[3], 7) << "flown off, part " << i;
            }
        EndScene();
        MakeTrio();
    }
}

// Nothing moves and no counter runs while the game is paused.
TEST_F(Enemy3TrioTest, APauseHoldsTheEntry) {
    RunFrames(15);
    const Pos held = CentreOf(*parts[0]);
    PauseFlag = 1;
    RunFrames(50);
    EXPECT_EQ(CentreOf(*parts[0]), held);
    EXPECT_EQ(parts[1]->params[2], 5) << "the second's delay stands at 5";
    PauseFlag = 0;
    RunFrames(16);
    EXPECT_EQ(CentreOf(*parts[0]), Pos(496, 192));
}

// The scene may end at any moment, a part destroyed or not: everything goes in one pass.
TEST_F(Enemy3TrioTest, TheSceneMayEndAtAnyMoment) {
    for (const int frames : {0, 25, 71, 150, 316, 400}) {
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames << (destroyed ? " destroyed" : ""));
            EndScene();
            MakeTrio();
            RunFrames(frames);
            if (destroyed) ShootWithPower(*parts[1], 100000);
            EndScene();
            EXPECT_EQ(BannersShown(), 0);
            MakeTrio();
        }
    }
}

} // namespace
