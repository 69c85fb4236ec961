#include <gtest/gtest.h>

#include <array>

#include "HudTestSupport.h"
#include "core/PauseFlags.h"
#include "hud/FacetHalfwayBest.h"
#include "hud/FacetTimeUpResult.h"
#include "hud/HudPieces.h"
#include "save/Records.h"
#include "stage/StageTestHost.h"

namespace {

class ScoreAttackTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        world.stage.ScoreAttack = true;
        // The records before the run: the 2-minute top 5 and the bests at the first marks.
        const std::array<std::int32_t, 5> shortList = {900000, 700000, 500000, 300000, 100000};
        const std::array<std::int32_t, 5> longList = {2000000, 1500000, 0, 0, 0};
        for (int i = 0; i < 5; ++i) {
            ScoreAttackTopScores[0][i] = shortList[i];
            ScoreAttackTopScores[1][i] = longList[i];
        }
        MinuteMarkBests[0] = 400000;
        MinuteMarkBests[1] = 800000;
    }
    StageUnderTest world;
    CTaviskSTGHudPieces pieces;
};

// Ten seconds before a mark the banner previews the best at that mark; at the mark a new
// best shows the player's score; the last mark's banner stays up for 600 frames.
TEST_F(ScoreAttackTest, BestBannersShowTheRecordOfTheirMark) {
    struct Case {
        bool shortMode;
        std::int32_t kind, value, duration;
        std::int32_t shown, held;
    };
    const Case cases[] = {
        {true, 0, -1, 720, 400000, 720},   // the best ever at the first mark
        {true, 0, 450000, 120, 450000, 120}, // the player's new best
        {true, 1, -1, 720, 800000, 600},   // the last mark of the 2-minute mode
        {false, 1, -1, 720, 800000, 720},
        {false, 4, -1, 720, 2000000, 600}, // the 5-minute mode's best final score
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        world.stage.ShortMode = c.shortMode;
        pieces.ShowHalfwayBest(world.stage, c.kind, c.value, c.duration, 0);
        ASSERT_NE(HalfwayBestBanner, nullptr);
        EXPECT_EQ(pieces.GetHalfwayBestValue(), c.shown);
        EXPECT_EQ(HalfwayBestBanner->Duration, c.held);
        EXPECT_EQ(HalfwayBestBanner->layer, 0);
        HalfwayBestBanner->Kill();
        Frame();
        EXPECT_EQ(pieces.GetHalfwayBestValue(), 0);
    }
    pieces.ShowHalfwayBest(world.stage, 5, 1000, 120, 0);
    EXPECT_EQ(HalfwayBestBanner, nullptr) << "there is no sixth mark";
}

// A banner waits, slides in for 31 frames, holds its duration, leaves in 31 and ends; its
// counter runs on while the game is paused. A duration cut short while it slides in only
// shortens the hold.
TEST_F(ScoreAttackTest, BestBannerRunsItsCourseAlsoWhilePaused) {
    for (std::int32_t shortened : {-1, 10}) {
        SCOPED_TRACE(shortened);
        pieces.ShowHalfwayBest(world.stage, 0, 450000, 120, 20);
        CTaviskSTGFacetHalfwayBest* banner = HalfwayBestBanner;
        EXPECT_EQ(banner->Phase, -1);
        EXPECT_EQ(banner->BannerY, 379 - 2 * 12);
        EXPECT_EQ(banner->Width, 180 + 6 * 10 + 10);
        PauseFlag = 1;
        Frames(21 + 5);
        EXPECT_EQ(banner->Phase, 0);
        if (shortened > 0) pieces.SetHalfwayBestDuration(shortened);
        const int hold = shortened > 0 ? shortened : 120;
        Frames(26 + hold + 1 + 31);
        EXPECT_EQ(banner->Phase, 2 + 1) << "it has left";
        EXPECT_TRUE(banner->alive);
        Frame();
        EXPECT_FALSE(banner->alive);
        PauseFlag = 0;
        Frame();
        EXPECT_EQ(HalfwayBestBanner, nullptr);
    }
}

TEST_F(ScoreAttackTest, BestBannerSitsAtTheRightEdgeAboveTheScore) {
    pieces.ShowHalfwayBest(world.stage, 0, 450000, 120, 0);
    Frames(31);
    ClearTarget();
    Frame();
    const int left = 640 - HalfwayBestBanner->Width;
    EXPECT_NE(target.GetPixel(left, 379 - 24 + 5), 0) << "the caption";
    EXPECT_NE(target.GetPixel(639, 379 - 24 + 5), 0) << "the last digit";
    EXPECT_EQ(target.GetPixel(left - 1, 379 - 24 + 5), 0);
    EXPECT_EQ(target.GetPixel(left, 379 - 24 - 1), 0);
}

// The end screen stores the run: its minute marks where they beat the bests, its score in
// the mode's top 5 once, and a 2-minute result of 500,000 or more opens the 5-minute mode.
TEST_F(ScoreAttackTest, TimeUpResultStoresTheRun) {
    struct Case {
        bool shortMode;
        std::int32_t score;
        std::int32_t place;
        bool opensLongMode;
        std::array<std::int32_t, 5> listAfter;
    };
    const Case cases[] = {
        {true, 600000, 2, true, {900000, 700000, 600000, 500000, 300000}},
        {true, 500000, 3, true, {900000, 700000, 500000, 500000, 300000}}, // a tie goes below
        {true, 499999, 3, false, {900000, 700000, 500000, 499999, 300000}},
        {true, 100000, 99, false, {900000, 700000, 500000, 300000, 100000}}, // equal to the fifth
        {true, 0, 99, false, {900000, 700000, 500000, 300000, 100000}},
        {false, 1600000, 1, false, {2000000, 1600000, 1500000, 0, 0}}, // never opens anything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.shortMode ? "2-minute " : "5-minute ") << c.score);
        SetUp();
        world.stage.ShortMode = c.shortMode;
        world.stage.ScoreAttackPlace = -1;
        world.stage.MinuteScores = {450000, 700000};
        host.score = c.score;
        host.longModeOpened = false;
        pieces.ShowTimeUpResult(world.stage, false);
        CTaviskSTGFacetTimeUpResult* result = world.stage.TimeUpResultFacet;
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Place, c.place);
        EXPECT_EQ(world.stage.ScoreAttackPlace, c.place);
        EXPECT_EQ(host.longModeOpened, c.opensLongMode);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ScoreAttackTopScores[c.shortMode ? 0 : 1][i], c.listAfter[i]) << i;
        EXPECT_EQ(MinuteMarkBests[0], 450000) << "beaten";
        EXPECT_EQ(MinuteMarkBests[1], 800000) << "kept";
        // The rows show the list as it stood before the run.
        EXPECT_EQ(result->Records[0], c.shortMode ? 900000 : 2000000);

        // Shown again, the same run is not entered twice.
        pieces.ShowTimeUpResult(world.stage, false);
        EXPECT_EQ(world.stage.TimeUpResultFacet->Place, c.place);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ScoreAttackTopScores[c.shortMode ? 0 : 1][i], c.listAfter[i]) << i;
        pieces.ShowTimeUpResult(world.stage, true);
        EXPECT_EQ(world.stage.TimeUpResultFacet, nullptr);
        TearDown();
    }
    SetUp();
}

// The heading gathers for 21 frames, the caption drops in for 21, the rows slide in 20
// frames apart (the last done after 110), the place is taken in 31; then it is done.
TEST_F(ScoreAttackTest, TimeUpResultIsDoneWhenItsSteadyPhaseBegins) {
    for (std::int32_t score : {600000, 50000}) {
        SCOPED_TRACE(score);
        world.stage.ScoreAttackPlace = -1;
        host.score = score;
        pieces.ShowTimeUpResult(world.stage, false);
        CTaviskSTGFacetTimeUpResult* result = world.stage.TimeUpResultFacet;
        Frames(21 + 21);
        EXPECT_EQ(result->Phase, 2);
        Frames(109);
        EXPECT_EQ(result->Phase, 2);
        EXPECT_EQ(result->RowCounter[4], 29);
        EXPECT_EQ(result->RowCounter[0], 30);
        Frame();
        EXPECT_EQ(result->Phase, 3);
        Frames(30);
        EXPECT_FALSE(pieces.IsTimeUpResultDone(world.stage));
        Frame();
        EXPECT_TRUE(pieces.IsTimeUpResultDone(world.stage));
        if (result->Place == CTaviskSTGFacetTimeUpResult::NotRanked) {
            // The rows have packed down under the notice.
            EXPECT_EQ(result->RowY[0], result->PackedTop);
            EXPECT_EQ(result->RowY[4], result->PackedTop + 4 * (result->MaxRowHeight + 10));
        } else {
            EXPECT_EQ(result->RowY[0], result->RowTargetY[0]);
        }
        ClearTarget();
        Frames(40);
        EXPECT_GT(LitCount(), 0);
        pieces.ShowTimeUpResult(world.stage, true);
        Frame();
    }
}

} // namespace
