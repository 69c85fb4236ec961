/*
 * Checks how a stage is loaded from its script file together with its entry in the host's list.
 * Each test writes files into a temporary base folder, fills the list if it needs to, loads by
 * number or by file name and then reads the stage's public fields. The list supplies levels, a
 * time limit in seconds and the score-attack mark; the script supplies the rest. Failed loads are
 * covered too, because they change some fields and leave others.
 */
#include <gtest/gtest.h>

#include "StageFilesTest.h"

namespace {

TEST(StageLoad, LoadStageReadsTheStageFolderAndTheListEntry) {
    StageWithFiles t;
    t.WriteScript("GameData/Stage07/stage.txt", {"#SPEED 5", "#001xx:WARNING"});
    // The entry holds three levels, the limit in seconds and the score-attack mark. At 60 updates
    // a second, 100 s become the 6000 expected in TimeLeft.
    t.host.list[7] = {{2, 3, 4}, 100, true};
    EXPECT_TRUE(t.stage.LoadStage(7));
    EXPECT_EQ(t.stage.StageNumber, 7);
    EXPECT_EQ(t.stage.StageFolder, "GameData/Stage07/");
    EXPECT_EQ(t.stage.ScrollSpeed, 5);
    EXPECT_EQ(t.stage.ListLevels, (std::array<int, 3>{2, 3, 4}));
    EXPECT_TRUE(t.stage.ScoreAttack);
    EXPECT_EQ(t.stage.TimeLeft, 6000);
    EXPECT_TRUE(t.stage.ShortMode);
    EXPECT_EQ(t.host.spriteReloads, std::vector<int>{7});
    // A score-attack stage loads its banners' sounds ahead.
    EXPECT_EQ(t.host.effectsLoaded, (std::vector<int>{15, 16, 17}));
}

TEST(StageLoad, ListValuesDecideTheClockAndMode) {
    struct Case {
        int timeLimit;
        int levels[3];
        int timeLeft;
        bool shortMode;
        std::array<int, 3> kept;
    };
    // ShortMode turns at 300 s: 299 * 60 = 17940 is short, 18000 is not. Levels are held to 0..10,
    // so -4 becomes 0 and 11 becomes 10. INT_MAX seconds times 60 does not fit an int, so the
    // clock stops at INT_MAX.
    const Case cases[] = {
        {300, {1, 1, 1}, 18000, false, {1, 1, 1}},
        {299, {1, 1, 1}, 17940, true, {1, 1, 1}},
        {0, {-4, 11, 5}, 7200, true, {0, 10, 5}},      // no limit counts as the list's 120 s
        {-30, {1, 1, 1}, 7200, true, {1, 1, 1}},
        {INT_MAX, {1, 1, 1}, INT_MAX, false, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        StageWithFiles t;
        t.WriteScript("GameData/Stage02/stage.txt", {"#SPEED 5"});
        t.host.list[2] = {{c.levels[0], c.levels[1], c.levels[2]}, c.timeLimit, false};
        ASSERT_TRUE(t.stage.LoadStage(2));
        EXPECT_EQ(t.stage.TimeLeft, c.timeLeft) << c.timeLimit;
        EXPECT_EQ(t.stage.ShortMode, c.shortMode) << c.timeLimit;
        EXPECT_EQ(t.stage.ListLevels, c.kept) << c.timeLimit;
    }
}

TEST(StageLoad, AStageMissingFromTheListKeepsTheResetClock) {
    StageWithFiles t;
    t.WriteScript("GameData/Stage01/stage.txt", {"#SPEED 5"});
    // Levels left from before must not survive: without a list entry they go back to 1. The clock
    // keeps the 10800 updates, 180 s, that Reset gives.
    t.stage.ListLevels = {4, 4, 4};
    EXPECT_TRUE(t.stage.LoadStage(-3)); // numbers below 1 count as 1
    EXPECT_EQ(t.stage.StageNumber, 1);
    EXPECT_EQ(t.stage.ListLevels, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(t.stage.TimeLeft, 10800);
    EXPECT_FALSE(t.stage.ScoreAttack);
    EXPECT_TRUE(t.stage.ShortMode);
}

TEST(StageLoad, AMissingScriptLeavesTheStageAsItWas) {
    StageWithFiles t;
    t.host.list[3] = {{1, 1, 1}, 100, true};
    EXPECT_FALSE(t.stage.LoadStage(3));
    EXPECT_TRUE(t.stage.Measures.empty());
    // The list entry asks for score attack, but that mark is not taken over when the script can't
    // be read.
    EXPECT_FALSE(t.stage.ScoreAttack);
    EXPECT_TRUE(t.host.spriteReloads.empty());
    EXPECT_FALSE(t.stage.LoadStageFile("nothing.txt"));
}

TEST(StageLoad, AMissingScriptStillTakesTheListLevels) {
    StageWithFiles t;
    t.host.list[4] = {{2, 5, 9}, 100, false};
    // Difficulty 2 picks the second list level, 5, which shows the levels are usable after the
    // failed load.
    t.host.difficulty = 2;
    EXPECT_FALSE(t.stage.LoadStage(4));
    EXPECT_EQ(t.stage.ListLevels, (std::array<int, 3>{2, 5, 9}));
    EXPECT_EQ(t.stage.GetStageLevel(), 5);
}

TEST(StageLoad, TheTestStageIsReadFromTheWorkingFolder) {
    StageWithFiles t;
    t.folder.Write("rock.bmp", SolidBmp(8, 8, 0x123456));
    t.WriteScript("test\xe9\x9d\xa2.txt", {"#PICA rock.bmp", "#001a1:A"});
    // Values from an earlier numbered stage. The load has to clear the folder, or "rock.bmp" would
    // be looked for under GameData/Stage05/ and the frame would have no plane.
    t.stage.StageNumber = 5;
    t.stage.StageFolder = "GameData/Stage05/";
    EXPECT_TRUE(t.stage.LoadStageFile("test\xe9\x9d\xa2.txt"));
    EXPECT_EQ(t.stage.StageNumber, 0);
    EXPECT_EQ(t.stage.StageFolder, "");
    ASSERT_EQ(t.stage.MeasureScenery.at(1).size(), 1u);
    EXPECT_NE(t.anime.GetFramePlane(t.stage.MeasureScenery[1][0].anim, 0), nullptr);
    EXPECT_EQ(t.stage.TimeLeft, 10800);
}

} // namespace
