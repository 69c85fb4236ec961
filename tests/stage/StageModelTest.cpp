/*
 * Checks the stage's own state without script files: reset values, lane rates, level choice, music
 * slots, measure tables and strip counts. The tests set public fields or call one method, then
 * compare the fields and what the recording host noted. Several tests pass extreme numbers,
 * because the results feed per-frame arithmetic that must stay in range. The teardown test builds
 * its own host, which has to outlive the stage for the releases to be seen.
 */
#include <gtest/gtest.h>

#include "StageTestHost.h"
#include "core/ObjectMove.h"

namespace {

TEST(StageModel, ResetGivesTheStartingState) {
    StageUnderTest t;
    CTaviskSTGStage& s = t.stage;
    // These fields are moved off their starting values first, so that a Reset which skipped one of
    // them would be noticed.
    s.ScrollSpeed = 9;
    s.TimeLeft = 5;
    s.LoopTarget = 3;
    s.StageSounds[2] = 4;
    s.BossCode = {'a', 'b', 0};
    s.EnsureMeasure(3);
    s.HighestMeasure = 4;
    s.BackgroundHeight = 200;
    s.Reset();
    EXPECT_EQ(s.ScrollSpeed, 4);
    EXPECT_EQ(s.TimeLeft, 10800);
    EXPECT_TRUE(s.ShortMode);
    EXPECT_EQ(s.LoopTarget, -1);
    EXPECT_EQ(s.LastSceneryMeasure, -1);
    EXPECT_EQ(s.LastBeatSlot, -1);
    EXPECT_EQ(s.CurrentBackground, -1);
    EXPECT_EQ(s.BgYMove, 65536);
    EXPECT_EQ(s.BackgroundHeight, 0);
    EXPECT_EQ(s.StageBgm, -1);
    EXPECT_EQ(s.NoMissCountdown, -1);
    EXPECT_EQ(s.MinutePreviewCountdown, 3000);
    EXPECT_EQ(s.MinuteMarkCountdown, 3600);
    EXPECT_EQ(s.HighestMeasure, 0);
    EXPECT_TRUE(s.Measures.empty() && s.MeasureScenery.empty() && s.MeasureBackgrounds.empty());
    EXPECT_EQ(s.StageSounds[2], -1);
    EXPECT_EQ(s.BossCode[0], 0);
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_EQ(s.LaneRates[lane], 240);
        EXPECT_EQ(s.LaneFactors[lane], 1.0);
    }
    // Forgotten slots are not released.
    EXPECT_TRUE(t.host.releasedMusic.empty());
    EXPECT_EQ(t.host.clearImagePreloads, 2);
}

TEST(StageModel, LaneRatesFollowTheScrollSpeedAndKeepTheirSign) {
    StageUnderTest t;
    CTaviskSTGStage& s = t.stage;
    // A rate is 60 * scroll speed * factor, cut towards zero. At speed 4 the factor 0.333 gives
    // 79.92, so 79.
    s.SetLayerSpeed(0, 0.5);
    s.SetLayerSpeed(1, -0.25);
    s.SetLayerSpeed(2, 0.333);
    s.SetLayerSpeed(4, 2.0); // no such lane
    s.SetLayerSpeed(-1, 2.0);
    EXPECT_EQ(s.LaneRates, (std::array<int, 4>{120, -60, 79, 240}));
    s.SetScrollSpeed(8);
    // Rates are worked out again from the stored factors: 60 * 8 * 0.333 = 159.84 gives 159, where
    // doubling the old rate would give 158. Lane 3 was not set and follows with factor 1.
    EXPECT_EQ(s.LaneRates, (std::array<int, 4>{240, -120, 159, 480}));
    // The product is far beyond an int, so it has to be limited before it is converted; the limit
    // is the same in both directions.
    s.SetLayerSpeed(3, 1e300);
    EXPECT_EQ(s.LaneRates[3], CTaviskSTGStage::MaxLaneRate);
    s.SetLayerSpeed(3, -1e300);
    EXPECT_EQ(s.LaneRates[3], -CTaviskSTGStage::MaxLaneRate);
}

TEST(StageModel, ScrollSpeedStaysBelowOneMeasurePerFrame) {
    StageUnderTest t;
    // Speeds are held to 0..639, so 640 is the first value that gets cut.
    for (const auto& [asked, kept] : {std::pair{-5, 0}, {0, 0}, {639, 639}, {640, 639}, {INT_MAX, 639}}) {
        t.stage.SetScrollSpeed(asked);
        EXPECT_EQ(t.stage.ScrollSpeed, kept) << asked;
    }
}

TEST(StageModel, StageLevelFollowsTheDifficulty) {
    StageUnderTest t;
    t.stage.ListLevels = {3, 5, 7};
    // Difficulties 1 to 3 pick the list level at index difficulty - 1. Anything below 1 gives
    // level 1, and anything above 3 stays at the third level.
    for (const auto& [difficulty, level] : {std::pair{0, 1}, {-2, 1}, {1, 3}, {2, 5}, {3, 7}, {4, 7}}) {
        t.host.difficulty = difficulty;
        EXPECT_EQ(t.stage.GetStageLevel(), level) << difficulty;
    }
}

TEST(StageModel, StageSoundsAreSharedByNameAndLimitedToSix) {
    StageUnderTest t;
    CTaviskSTGStage& s = t.stage;
    // The name is lower-cased and used for both folder and file, so "BOSS" finds the slot of
    // "Boss" and the host is not asked to load again.
    EXPECT_EQ(s.LoadStageSound("Boss"), 0);
    EXPECT_EQ(t.host.music[0], "sound/boss/boss");
    EXPECT_EQ(s.LoadStageSound("BOSS"), 0);
    EXPECT_EQ(t.host.music.size(), 1u);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(s.LoadStageSound("m" + std::to_string(i)), i);
    // With all six slots taken the call returns -1 before it reaches the host, whose list stays at
    // six.
    EXPECT_EQ(s.LoadStageSound("seventh"), -1);
    EXPECT_EQ(t.host.music.size(), 6u);
}

TEST(StageModel, AFailedMusicLoadLeavesItsSlotFree) {
    StageUnderTest t;
    // A slot is filled only once the host has loaded the music; otherwise a few missing files
    // would use up the six slots.
    t.host.failingMusic = {"sound/missing/missing"};
    EXPECT_EQ(t.stage.LoadStageSound("missing"), -1);
    EXPECT_EQ(t.stage.StageSounds[0], -1);
    EXPECT_EQ(t.stage.LoadStageSound("there"), 0);
    EXPECT_EQ(t.stage.StageSounds[0], 0);
}

TEST(StageModel, LockedMusicIgnoresRequests) {
    StageUnderTest t;
    t.stage.RequestBgm(2, false);
    t.stage.MusicLocked = true;
    t.stage.RequestBgm(3, false);
    EXPECT_EQ(t.host.played, std::vector<int>{2});
}

TEST(StageModel, TheClearSoundPlaysOncePerReset) {
    StageUnderTest t;
    t.stage.PlayClearSoundOnce();
    t.stage.PlayClearSoundOnce();
    t.stage.Reset();
    t.stage.PlayClearSoundOnce();
    // Three calls give two plays: the second is swallowed, and Reset arms the sound again.
    EXPECT_EQ(t.host.effectsPlayed, (std::vector<int>{10, 10}));
}

TEST(StageModel, NoEnemiesLeftAsksTheEnemyList) {
    StageUnderTest t;
    EXPECT_TRUE(t.stage.NoEnemiesLeft());
    // The answer follows the shared enemy list at the moment of the call, so joining and leaving
    // that list is enough to change it.
    CTaviskSTGObjectMove enemy;
    enemy.AddToList(TypedList::Enemies);
    EXPECT_FALSE(t.stage.NoEnemiesLeft());
    enemy.RemoveFromList();
    EXPECT_TRUE(t.stage.NoEnemiesLeft());
}

TEST(StageModel, TeardownGivesBackMusicAndEffects) {
    RecordingStageHost host;
    CTaviskSTGAnimeTable anime;
    CTaviskSTGImageCache images;
    {
        // The inner block ends the stage's life while the host is still there to record what its
        // destructor gives back.
        CTaviskSTGStage stage(host, anime, images);
        stage.LoadStageSound("a");
        stage.LoadStageSound("b");
    }
    EXPECT_EQ(host.releasedMusic, (std::vector<int>{0, 1}));
    std::vector<int> effects;
    // The comparison includes the order: effects 18 to 40 are released first, then the banner
    // sounds 15 to 17.
    for (int id = 18; id <= 40; ++id) effects.push_back(id);
    effects.insert(effects.end(), {15, 16, 17});
    EXPECT_EQ(host.effectsReleased, effects);
}

TEST(StageModel, MeasuresGrowTogetherAndNeverShrink) {
    StageUnderTest t;
    CTaviskSTGStage& s = t.stage;
    // Asking for measure 4 makes indices 0 to 4, hence five entries. The three tables must keep
    // one length, since a measure number indexes each of them. Smaller and negative numbers change
    // nothing.
    s.EnsureMeasure(4);
    s.EnsureMeasure(2);
    s.EnsureMeasure(-3);
    EXPECT_EQ(s.Measures.size(), 5u);
    EXPECT_EQ(s.MeasureScenery.size(), 5u);
    EXPECT_EQ(s.MeasureBackgrounds.size(), 5u);
    int m = 6;
    // The caller's measure number is itself advanced, and HighestMeasure follows only upwards: 6
    // becomes 7 and raises it, 2 becomes 3 and does not.
    s.NextMeasure(m);
    EXPECT_EQ(m, 7);
    EXPECT_EQ(s.HighestMeasure, 7);
    m = 2;
    s.NextMeasure(m);
    EXPECT_EQ(s.HighestMeasure, 7);
}

TEST(StageModel, StepScrollStripsCountFromTheFirstStripRow) {
    StageUnderTest t;
    // Strips are 8 rows high and a partial one counts: row 380 leaves 4 rows, so 1 strip, and row
    // -100 gives 484 / 8 = 60.5, so 61. A start at or below the bottom edge gives none. For
    // INT_MIN the plain subtraction would overflow an int, and the count ends at the cap.
    for (const auto& [row, height, strips] :
         {std::tuple{0, 384, 48}, {380, 384, 1}, {384, 384, 0}, {5000, 384, 0}, {INT_MAX, 384, 0}, {-16, 384, 50},
          {-100, 384, 61}, {INT_MIN, 16, CTaviskSTGStage::MaxStepScrollStrips}}) {
        t.stage.BackgroundHeight = row;
        EXPECT_EQ(t.stage.StepScrollStripCount(height), strips) << row;
    }
}

TEST(StageModel, StageFolderHasAtLeastTwoDigits) {
    // Two digits are a minimum width, not a limit, so 100 keeps all three.
    EXPECT_EQ(BuildStageFolderPath(7), "GameData/Stage07/");
    EXPECT_EQ(BuildStageFolderPath(12), "GameData/Stage12/");
    EXPECT_EQ(BuildStageFolderPath(100), "GameData/Stage100/");
}

} // namespace
