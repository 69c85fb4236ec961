#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "HudTestSupport.h"
#include "app/MainFrame.h"
#include "hud/FacetExpBar.h"
#include "hud/HudPieces.h"
#include "player/Player.h"
#include "player/PlayerPieces.h"
#include "resources/ImageCache.h"
#include "save/HeroineLevels.h"
#include "stage/StageTestHost.h"
#include "support/TempFolder.h"

namespace {

constexpr int GrowSound = 11;

class ExpBarTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        CurrentDifficulty = 1;
        world.stage.ListLevels = {1, 1, 1};
    }
    CTaviskSTGFacetExpBar* Bar() {
        pieces.ShowExpBar(world.stage, false);
        return world.stage.ExpBarFacet;
    }
    // Frames until the stage would stop waiting for the bar.
    int FramesUntilDone(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (pieces.IsExpBarDone(world.stage)) return frame;
        }
        return -1;
    }
    StageUnderTest world;
    CTaviskSTGHudPieces pieces;
};

// The fill at creation, and what a clear's award does, for the bottom, the first, a middle
// and the top level: one point per stage-list level below level 20, a level-up when the
// experience reaches twice the level (1 at level 0), the rest then dropped.
TEST_F(ExpBarTest, AwardFillsTheBarAndLevelsUpAtItsCost) {
    struct Case {
        std::int32_t level, exp, stageLevel;
        std::int32_t fill;           // at creation, in 1/256
        bool levelUp;
        std::int32_t levelAfter, expAfter, target;
    };
    const Case cases[] = {
        {0, 0, 1, 0, true, 1, 0, 256},
        {1, 0, 1, 0, false, 1, 1, 128},
        {1, 1, 1, 128, true, 2, 0, 256},
        {10, 12, 3, 153, false, 10, 15, 192},
        {10, 18, 3, 230, true, 11, 0, 256}, // 21 of 20: the one left over is dropped
        {4, 5, 3, 160, true, 5, 0, 256},
        {20, 39, 5, 249, false, 20, 39, 249}, // nothing is added at the top level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " exp " << c.exp);
        host.level = c.level;
        host.exp = c.exp;
        host.sounds.clear();
        world.stage.LevelUpPending = false;
        world.stage.ListLevels = {c.stageLevel, 9, 9};
        CTaviskSTGFacetExpBar* bar = Bar();
        EXPECT_EQ(bar->Current, c.fill);
        EXPECT_EQ(bar->Level, c.level);

        pieces.AwardStageExp(world.stage);
        EXPECT_EQ(host.level, c.levelAfter);
        EXPECT_EQ(host.exp, c.expAfter);
        EXPECT_EQ(world.stage.LevelUpPending, c.levelUp);
        EXPECT_EQ(bar->Target, c.target);
        EXPECT_EQ(bar->CanGrow, c.level < 20);
        EXPECT_FALSE(pieces.IsExpBarDone(world.stage));

        // The gain caption for 30 frames (its sound only below the top level), then the fill;
        // after a level-up the small caption shows the new level for 61 frames more.
        const int frames = FramesUntilDone();
        EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), GrowSound), c.level < 20 ? 1 : 0);
        EXPECT_EQ(bar->Current, c.target);
        EXPECT_EQ(bar->Level, c.levelAfter);
        const int fill = (c.target - c.fill + 4) / 5;
        EXPECT_EQ(frames, c.levelUp ? 30 + fill + 60 : 30 + 60) << "fill frames " << fill;
        pieces.ShowExpBar(world.stage, true);
        EXPECT_EQ(world.stage.ExpBarFacet, nullptr);
        Frame();
    }
}

TEST_F(ExpBarTest, DrawsTheBarAndTheLevelInTheHudBand) {
    host.level = 3;
    host.exp = 3; // half of 6
    Bar();
    Frame();
    // The bar at (530, 392) filled to half its 100 pixels, the level picture at (471, 392).
    EXPECT_NE(target.GetPixel(530, 392), 0);
    EXPECT_NE(target.GetPixel(579, 403), 0);
    EXPECT_EQ(target.GetPixel(580, 392), 0);
    EXPECT_NE(target.GetPixel(471, 392), 0);
    EXPECT_EQ(host.pictures[337]->GetPixel(0, 0), target.GetPixel(471, 392));

    // In a demo the bar shows empty.
    host.demo = true;
    ClearTarget();
    Frame();
    EXPECT_EQ(target.GetPixel(530, 392), 0);
    EXPECT_NE(target.GetPixel(471, 392), 0);
}

TEST_F(ExpBarTest, ALevelWithoutAPictureDrawsNone) {
    for (std::int32_t level : {-1, 21}) {
        host.level = level;
        Bar();
        ClearTarget();
        Frame();
        EXPECT_EQ(target.GetPixel(471, 392), 0) << level;
    }
}

// A score-attack stage shows the mode picture at the bottom right and nothing else; it
// never pays experience and never waits for the bar.
TEST_F(ExpBarTest, ScoreAttackShowsTheModePictureOnly) {
    world.stage.ScoreAttack = true;
    host.exp = 1;
    CTaviskSTGFacetExpBar* bar = Bar();
    ASSERT_NE(bar->ModePicture, nullptr);
    pieces.AwardStageExp(world.stage);
    EXPECT_EQ(host.exp, 1);
    EXPECT_TRUE(pieces.IsExpBarDone(world.stage));
    Frame();
    EXPECT_NE(target.GetPixel(640 - 168, 384), 0);
    EXPECT_EQ(target.GetPixel(530, 392 + 30), 0);
    EXPECT_EQ(target.GetPixel(471, 392), 0);
    pieces.ShowLevelUpEffect(world.stage, false);
    EXPECT_EQ(world.stage.LevelUpEffect, nullptr);
    EXPECT_TRUE(pieces.IsLevelUpEffectDone(world.stage));
    pieces.ShowExpBar(world.stage, true);
    Frame();
    EXPECT_EQ(std::count(host.dropped.begin(), host.dropped.end(), 19), 1) << "the mode picture is given back";
}

// Through the main frame's ship, the award changes the stored level and experience, and
// the main frame writes them into system.dat as it goes.
TEST_F(ExpBarTest, TheShipsNewLevelIsWrittenToTheRecords) {
    SetHudHost(nullptr);
    for (int h = 0; h < HeroineSlotCount; ++h) HeroineLevels[h] = 1, HeroineExperience[h] = 0;
    HeroineLevels[2] = 4;
    HeroineExperience[2] = 5;
    world.stage.ListLevels = {3, 3, 3};
    TempFolder folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    {
        CTaviskSTGMain main;
        main.ImageCache = std::make_unique<CTaviskSTGImageCache>();
        CreatePlayerShip(main, 2);
        Bar();
        pieces.AwardStageExp(world.stage);
        EXPECT_TRUE(world.stage.LevelUpPending);
        EXPECT_EQ(main.Player->GetLevel(), 5);
        pieces.ShowExpBar(world.stage, true);
        DeletePlayerShip(main);
        KillObjectsUpTo(9999);
    }
    std::filesystem::current_path(previous);
    std::ifstream file(folder.Path() / "system.dat", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 2834u);
    // Heroine blocks start at 2684, five bytes each: the level byte, then the experience.
    EXPECT_EQ(bytes[2684 + 2 * 5], 5);
    EXPECT_EQ(bytes[2684 + 2 * 5 + 1], 0);
    for (int h = 0; h < HeroineSlotCount; ++h) HeroineLevels[h] = 1, HeroineExperience[h] = 0;
}

} // namespace
