#include <gtest/gtest.h>

#include <functional>

#include "TitleWorld.h"
#include "save/ByteReader.h"
#include "save/Records.h"

namespace {

class SelectScreensTest : public testing::Test {
  protected:
    void SetUp() override { ClearRecords(); }
    void TearDown() override { ClearRecords(); }
    static void ClearRecords() {
        CByteReader none(nullptr, 0);
        LoadRecords(none, false);
    }
    // The menu at its items, then decide on "game start".
    void StartSelect() {
        for (int frame = 0; frame < 60; ++frame) world.Frame(menu);
        Tap("Z");
        ASSERT_EQ(menu.MenuState, 2);
    }
    // A frame with nothing held, then one with the key newly pressed; the answer of that frame.
    int Tap(const std::string& key) {
        world.Keys("1 " + key);
        world.Frame(menu);
        const int answer = world.Frame(menu);
        world.Keys("");
        return answer;
    }
    // Frames until the select screens reach the sub-state, at most 400; false if they never do.
    bool RunTo(int selectState) {
        for (int frame = 0; frame < 400; ++frame) {
            if (menu.MenuState == 7 && menu.SelectState == selectState) return true;
            if (world.Frame(menu) != CTaviskSTGTitleMenu::Stay) return false;
        }
        return false;
    }
    // Frames until the menu answers, at most 400.
    int RunToAnswer() {
        int answer = 0;
        world.FramesUntilAnswer(menu, 400, answer);
        return answer;
    }

    TitleWorld world;
    CTaviskSTGTitleMenu menu{world.screens, TitleVersion{}};
};

// The sample stage list in select order: 1, 89, 2, 3, 4, 5, 99, 90, 91.
TEST_F(SelectScreensTest, AHeroineAModeAStageAndADifficultyAreChosen) {
    struct Case {
        const char* name;
        std::vector<std::string> characterKeys; // in the character select, each after the last settles
        std::vector<std::string> stageKeys;     // in the stage select
        int heroine;
        bool manual;
        int stage;
        int difficulty;
    };
    const Case cases[] = {
        {"defaults", {}, {}, 0, true, 1, 1},
        {"next heroine, automatic", {"Right", "Down"}, {}, 1, false, 1, 1},
        {"previous heroine wraps", {"Left"}, {}, 3, true, 1, 1},
        {"next stage", {}, {"Down"}, 0, true, 89, 1},
        {"previous stage wraps", {}, {"Up", "Up"}, 0, true, 90, 1},
        {"two lefts raise the difficulty", {}, {"Left", "Left"}, 0, true, 1, 2},
        {"left then right keeps it", {}, {"Left", "Right"}, 0, true, 1, 1},
        {"four rights go round to easy", {}, {"Right", "Right", "Right", "Right", "Right", "Right"}, 0, true, 1, 1},
        {"a score attack plays easy", {}, {"Left", "Left", "Up", "Up"}, 0, true, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu.SetState(CTaviskSTGTitleMenu::StateMenu);
        menu.MenuItem = 0;
        StartSelect();
        ASSERT_TRUE(RunTo(3));
        for (const std::string& key : c.characterKeys) {
            Tap(key);
            ASSERT_TRUE(RunTo(3));
        }
        Tap("Z");
        ASSERT_TRUE(RunTo(7));
        for (const std::string& key : c.stageKeys) {
            Tap(key);
            ASSERT_TRUE(RunTo(7));
        }
        Tap("Z");
        EXPECT_EQ(menu.SelectState, 10);
        EXPECT_EQ(RunToAnswer(), CTaviskSTGTitleMenu::StartGame);
        EXPECT_EQ(menu.ChosenHeroine(), c.heroine);
        EXPECT_EQ(menu.ManualPowerUp, c.manual);
        EXPECT_EQ(menu.ChosenStage(), c.stage);
        EXPECT_EQ(CurrentDifficulty, c.difficulty);
        menu.UnloadStageSelect(); // as a game start does
    }
}

TEST_F(SelectScreensTest, CancelGoesBackOneScreen) {
    StartSelect();
    ASSERT_TRUE(RunTo(3));
    Tap("Z");
    ASSERT_TRUE(RunTo(7));
    Tap("X");
    EXPECT_EQ(menu.SelectState, 9);
    ASSERT_TRUE(RunTo(1)) << "cancel in the stage select goes back to the character select";
    ASSERT_TRUE(RunTo(3));
    EXPECT_EQ(Tap("X"), CTaviskSTGTitleMenu::Stay);
    EXPECT_EQ(menu.MenuState, CTaviskSTGTitleMenu::StateMenu) << "cancel in the character select leaves it";
}

// Any key cuts the background's fade-in short: the bars come in on the next frame.
TEST_F(SelectScreensTest, AnyKeyEndsTheBackgroundFadeOnTheNextFrame) {
    StartSelect();
    Tap("Left");
    EXPECT_EQ(menu.SelectState, 0);
    EXPECT_EQ(menu.SelectFrames, 29);
    world.Frame(menu);
    EXPECT_EQ(menu.SelectState, 1);
}

// With one heroine listed, left and right play her slide-in again.
TEST_F(SelectScreensTest, OneHeroineSlidesInAgainOnLeftAndRight) {
    menu.HeroineCount = 1;
    StartSelect();
    for (const char* key : {"Right", "Left"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(RunTo(3));
        Tap(key);
        EXPECT_EQ(menu.CharacterCursor, 0);
        EXPECT_EQ(menu.SelectState, 2);
        EXPECT_EQ(menu.SelectFrames, 0);
        EXPECT_EQ(menu.PowerPictureCount, 0);
    }
}

// Decide while the column moves finishes the move first, then asks the locks of the stage
// moved to. In select order: 1, 89, 2, 3, 4, 5, 99, 90, 91.
TEST_F(SelectScreensTest, DecideDuringAMoveTestsTheStageMovedTo) {
    struct Case {
        int from;
        const char* move;
        int to;
        int state;
    };
    const Case cases[] = {{0, "Down", 1, 10}, {7, "Up", 6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        menu.StageCursor = c.from;
        menu.SetState(CTaviskSTGTitleMenu::StateStageSelect);
        ASSERT_TRUE(RunTo(7));
        Tap(c.move);
        ASSERT_EQ(menu.SelectState, 8);
        Tap("Z");
        EXPECT_EQ(menu.StageCursor, c.to);
        EXPECT_EQ(menu.SelectState, c.state);
        EXPECT_EQ(menu.ScrollDirection, 0);
    }
}

// A decide during the chosen stage's flight ends the launch: the game starts on the next frame.
TEST_F(SelectScreensTest, DecideDuringTheLaunchStartsAtOnce) {
    StartSelect();
    ASSERT_TRUE(RunTo(3));
    Tap("Z");
    ASSERT_TRUE(RunTo(7));
    Tap("Z");
    world.Frame(menu);
    Tap("Z");
    EXPECT_EQ(menu.SelectState, 12);
    EXPECT_EQ(world.Frame(menu), CTaviskSTGTitleMenu::StartGame);
}

// After a game the menu reopens at the stage select on the last stage and difficulty.
TEST_F(SelectScreensTest, BackFromAGameTheStageSelectKeepsTheChoice) {
    menu.StageCursor = 2;
    CurrentDifficulty = 3;
    menu.SetState(CTaviskSTGTitleMenu::StateStageSelect);
    ASSERT_TRUE(RunTo(7));
    EXPECT_EQ(menu.ChosenStage(), 2);
    EXPECT_EQ(CurrentDifficulty, 3);
    Tap("Z");
    EXPECT_EQ(RunToAnswer(), CTaviskSTGTitleMenu::StartGame);
}

TEST_F(SelectScreensTest, LocksRefuseTheirStages) {
    auto indexOf = [&](int stage) {
        return static_cast<int>(std::find(menu.StageNumbers.begin(), menu.StageNumbers.end(), stage) -
                                menu.StageNumbers.begin());
    };
    const int last = indexOf(99), twoMinutes = indexOf(90), fiveMinutes = indexOf(91);
    menu.CharacterCursor = 0;
    menu.CountClearedStages();
    EXPECT_EQ(menu.StageLocks(last), CTaviskSTGTitleMenu::LockLastStage);
    EXPECT_EQ(menu.StageLocks(twoMinutes), 0);
    EXPECT_EQ(menu.StageLocks(fiveMinutes), CTaviskSTGTitleMenu::LockFiveMinutes);
    EXPECT_EQ(menu.StageLocks(indexOf(1)), 0);

    // More than four cleared ordinary stages open the last; score attacks do not count.
    for (int stage : {1, 2, 3, 90, 91}) MarkStageCleared(stage);
    menu.CountClearedStages();
    EXPECT_EQ(menu.ClearedStageCount, 3);
    for (int stage : {4, 89}) MarkStageCleared(stage);
    menu.CountClearedStages();
    EXPECT_EQ(menu.StageLocks(last), 0);

    world.main.SystemSettings |= 1;
    EXPECT_EQ(menu.StageLocks(fiveMinutes), 0) << "a 500,000 result opens the five minutes";
    world.main.SystemSettings &= ~1u;
    menu.CharacterCursor = 1;
    EXPECT_EQ(menu.StageLocks(twoMinutes), CTaviskSTGTitleMenu::LockHeroineOnly);
    EXPECT_EQ(menu.StageLocks(fiveMinutes), CTaviskSTGTitleMenu::LockHeroineOnly);

    // A refused decide plays its sound and stays in the stage select.
    menu.CharacterCursor = 0;
    menu.StageCursor = fiveMinutes;
    menu.SetState(CTaviskSTGTitleMenu::StateStageSelect);
    menu.StageCursor = fiveMinutes;
    ASSERT_TRUE(RunTo(7));
    Tap("Z");
    EXPECT_EQ(menu.SelectState, 7);
}

// One rank mark per level of the difficulty, each starting its flip 15 frames after the one on
// its right; a difficulty with another count starts them afresh. Marks are held to 0..10.
TEST_F(SelectScreensTest, RankMarksFollowTheLevelOfTheDifficulty) {
    menu.StageCursor = 0;
    menu.StageInfos[0].level1 = 4;
    menu.StageInfos[0].level2 = 2;
    menu.StageInfos[0].level3 = 50;
    menu.SetState(CTaviskSTGTitleMenu::StateStageSelect);
    ASSERT_TRUE(RunTo(7));
    world.Frame(menu);
    ASSERT_EQ(menu.RankMarkCounters.size(), 4u);
    const int t = menu.RankMarkCounters[0] + 30;
    EXPECT_GT(t, 0);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(menu.RankMarkCounters[i], menu.RankMarkCounters[0] - 15 * i);

    Tap("Left");
    Tap("Left");
    ASSERT_EQ(CurrentDifficulty, 2);
    world.Frame(menu);
    ASSERT_EQ(menu.RankMarkCounters.size(), 2u);
    EXPECT_EQ(menu.RankMarkCounters[0], -29);
    EXPECT_EQ(menu.RankMarkCounters[1], -44);

    Tap("Left");
    Tap("Left");
    ASSERT_EQ(CurrentDifficulty, 3);
    world.Frame(menu);
    EXPECT_EQ(menu.RankMarkCounters.size(), 10u);
}

// Stage pictures come from the first numbered folder that has them; a stage without one
// shows its number as text.
TEST_F(SelectScreensTest, StagePicturesAreFoundOrDrawn) {
    ASSERT_EQ(menu.StagePictures.size(), menu.StageNumbers.size());
    for (std::size_t k = 0; k < menu.StageNumbers.size(); ++k) {
        SCOPED_TRACE(menu.StageNumbers[k]);
        CFastPlane* picture = menu.StagePictures[k];
        ASSERT_NE(picture, nullptr);
        const std::string file = picture->SourceFileName();
        if (menu.StageNumbers[k] == 89) {
            EXPECT_EQ(file, "");
            EXPECT_EQ(picture->Width(), 400);
            EXPECT_EQ(picture->Height(), 80);
            EXPECT_EQ(menu.StageNamePictures[k], nullptr);
        } else if (menu.StageNumbers[k] >= 90 && menu.StageNumbers[k] != 99) {
            EXPECT_NE(file.find("stageselect2/"), std::string::npos) << file;
        } else {
            EXPECT_NE(file.find("stageselect1/"), std::string::npos) << file;
            EXPECT_NE(menu.StageNamePictures[k], nullptr);
        }
    }
    menu.UnloadStageSelect();
    EXPECT_TRUE(menu.StagePictures.empty());
    EXPECT_EQ(menu.ClearedStageCount, -1);
    world.Frame(menu);
    EXPECT_EQ(menu.StagePictures.size(), menu.StageNumbers.size()) << "the next update loads them again";
}

// Nobody to play or nothing to play: the screens refuse to launch and never divide by the count.
TEST_F(SelectScreensTest, AnEmptyHeroineOrStageListLaunchesNothing) {
    StartSelect();
    ASSERT_TRUE(RunTo(3));
    menu.ClearHeroineList();
    menu.HeroineCount = 0;
    Tap("Right");
    ASSERT_TRUE(RunTo(3));
    Tap("Z");
    EXPECT_EQ(menu.SelectState, 3) << "no heroine -1 is launched";

    menu.UnloadStageSelect();
    menu.StageNumbers.clear();
    menu.StageInfos.clear();
    menu.HeroineCount = 1;
    menu.HeroineSlots[0].heroine = 0;
    menu.SetState(CTaviskSTGTitleMenu::StateStageSelect);
    ASSERT_TRUE(RunTo(7));
    for (const char* key : {"Down", "Up", "Left", "Left", "Z"}) {
        Tap(key);
        EXPECT_EQ(menu.SelectState, 7) << key;
    }
    for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(world.Frame(menu), CTaviskSTGTitleMenu::Stay);
    EXPECT_EQ(menu.ChosenStage(), 0);
    Tap("X");
    EXPECT_EQ(menu.SelectState, 9) << "cancel still works";

    // Reopened at the stage select with nobody listed, decide refuses there too.
    menu.BuildStageList();
    menu.ClearHeroineList();
    menu.HeroineCount = 0;
    menu.SetState(CTaviskSTGTitleMenu::StateStageSelect);
    ASSERT_TRUE(RunTo(7));
    Tap("Z");
    EXPECT_EQ(menu.SelectState, 7) << "no heroine -1 is launched from the stage select";
}

TEST(SelectPicturesTest, FadeStepsRunFromThePictureToWhite) {
    CFastPlane tile;
    tile.CreateBlank(4, 2);
    tile.SetFillColour(0x000000);
    tile.FillArea(nullptr);
    std::array<CFastPlane, 30> steps;
    BuildFadeSteps(tile, steps.data(), 30);
    EXPECT_EQ(steps[0].GetPixel(0, 0), 0x0000);
    EXPECT_EQ(steps[29].GetPixel(3, 1), 0xFFFF);
    EXPECT_EQ(steps[15].Width(), 4);

    // A tile of no size gives steps of no size, which draw nothing.
    CFastPlane empty;
    BuildFadeSteps(empty, steps.data(), 30);
    EXPECT_TRUE(steps[0].IsEmpty());
    EXPECT_TRUE(steps[29].IsEmpty());
}

} // namespace
