#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameScenes.h"
#include "effects/BonusBanner.h"
#include "platform/files/GameFileSource.h"
#include "player/Player.h"
#include "resources/File.h"
#include "resources/ImageIdTable.h"
#include "stage/PlayTestSupport.h"
#include "support/TempFolder.h"

namespace {

// The sample stages played by the game's own scenes and pieces, frame by frame as the main
// loop plays them, in a folder that links to the sample data.
class GamePiecesTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(std::filesystem::path(LARKWIND_SAMPLE_DATA_DIR) / "GameData"))
            GTEST_SKIP() << "no sample data in " << LARKWIND_SAMPLE_DATA_DIR;
        previousBase = GetBaseDirectory();
        previousFolder = std::filesystem::current_path();
        LinkSampleData(folder.Path());
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string());
        UseFileLayerForPlatformReads(); // as the program entry does
        world = std::make_unique<PlayWorld>();
        world->main.ImageCache->SetIdTable(ImageIdTable);
        scenes = MakeGameScenes(); // over the world's recording pieces: the game's own
    }
    void TearDown() override {
        if (!world) return;
        EndPlay();
        scenes.reset();
        world.reset();
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory(previousBase);
        std::filesystem::current_path(previousFolder);
    }
    void StartPlay(int heroine, int stage) {
        scenes->CreatePlayer(world->main, heroine);
        scenes->CreatePlayScene(world->main, stage);
    }
    // The main loop's order at the end of play: the ship first, then the scene.
    void EndPlay() {
        if (world->main.Player) scenes->DeletePlayer(world->main);
        if (world->main.PlayScene) scenes->DeletePlayScene(world->main);
    }
    int Frame() {
        world->main.Input->Poll();
        return scenes->StepPlayScene();
    }
    CTaviskSTGStage& Stage() { return *world->main.PlayScene->Stage; }
    CTaviskSTGPlayer& Ship() { return *world->main.Player; }

    TempFolder folder;
    std::string previousBase;
    std::filesystem::path previousFolder;
    std::unique_ptr<PlayWorld> world;
    std::unique_ptr<CTaviskSTGScenes> scenes;
};

// Sample stage 4 starts a 600-frame no-miss run at timeline measure 21. Its banner comes on
// the frame the run ends and pays 40,000 points as its slide ends, on its 25th frame; a hit
// during the run loses it.
TEST_F(GamePiecesTest, NoMissRunPaysItsBonusUnlessTheHeroineIsHit) {
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "hit during the run" : "no miss");
        StartPlay(0, 4);
        Frame();
        // On to the measure before the run; the ship cannot be hurt by what flies there.
        Stage().CurrentMeasure = Stage().LastSceneryMeasure = 20;
        Stage().MeasureX = 0;
        Stage().LastBeatSlot = -1;
        Ship().SetInvincible(100000);
        Frame();
        ASSERT_EQ(Stage().NoMissCountdown, 600) << "the run starts with the measure";
        for (int frame = 0; frame < 600; ++frame) {
            if (hit && frame == 300) Ship().MarkHitInStage(); // what a hit that hurts her does
            Frame();
        }
        EXPECT_EQ(Stage().NoMissCountdown, 0);
        const int scoreAtTheEnd = Ship().score;
        CTaviskSTGShowBonus* banner = BonusBannerRows[0];
        if (hit) {
            EXPECT_EQ(banner, nullptr);
        } else {
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(banner->kind, CTaviskSTGShowBonus::NoMiss);
            EXPECT_EQ(banner->value, 40000);
            EXPECT_GT(banner->width, 0) << "the no-miss picture";
        }
        for (int frame = 0; frame < 23; ++frame) Frame();
        EXPECT_EQ(Ship().score, scoreAtTheEnd) << "still sliding in";
        Frame();
        EXPECT_EQ(Ship().score, scoreAtTheEnd + (hit ? 0 : 40000));
        EndPlay();
    }
}

// Stage 2's own pictures include mirrored ones, made afresh at every load. Each play gives
// them back at its end, so however often the stage is played (attract demos loop for
// hours) the image cache holds as many planes as after the first plays.
TEST_F(GamePiecesTest, EachPlayOfAStageGivesItsPicturesBack) {
    std::size_t afterSecond = 0;
    for (int play = 1; play <= 10; ++play) {
        StartPlay(0, 2);
        for (int frame = 0; frame < 5; ++frame) Frame();
        EndPlay();
        if (play == 2) afterSecond = world->main.ImageCache->PlaneCount();
    }
    EXPECT_GT(afterSecond, 0u);
    EXPECT_EQ(world->main.ImageCache->PlaneCount(), afterSecond);
}

} // namespace
