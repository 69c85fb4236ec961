#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlayTestSupport.h"
#include "app/GameScenes.h"
#include "core/Random.h"
#include "app/GamePieces.h"
#include "player/UpgradeCounters.h"
#include "weapons/SimpleLaser.h"
#include "effects/EffectHost.h"
#include "input/KeyMap.h"
#include "platform/input/KeyCodes.h"
#include "resources/File.h"
#include "save/Records.h"
#include "support/TempFolder.h"
#include "support/TestBitmaps.h"
#include "resources/NowLoading.h"
#include "save/ByteReader.h"

namespace {

using platform::input::KeyScriptRange;
namespace dik = platform::dik;

// A ship for the scene to record and replay: it moves by the steering buttons as the input
// answers them (live, or from the demo while one plays).
struct SteeredPieces : RecordingPieces {
    bool PlayerPosition(int& x, int& y) override {
        if (CTaviskSTGInput* input = MainFrame ? MainFrame->Input.get() : nullptr) {
            if (lastFrame != frame) {
                lastFrame = frame;
                if (input->IsPress(keymap::Left)) shipX -= 3;
                if (input->IsPress(keymap::Right)) shipX += 3;
                if (input->IsPress(keymap::Up)) shipY -= 2;
                if (input->IsPress(keymap::Down)) shipY += 2;
            }
        }
        x = shipX;
        y = shipY;
        return true;
    }
    int shipX = 100, shipY = 100, lastFrame = -1;
};

class PlaySceneTest : public testing::Test {
protected:
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        previousBase = GetBaseDirectory();
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string());
        LoadRecordsEmpty();
        SetPlayPieces(&pieces);
    }
    void TearDown() override {
        SetPlayPieces(nullptr);
        std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
    }
    static void LoadRecordsEmpty() {
        CByteReader none(nullptr, 0);
        LoadRecords(none, false);
    }
    void Keys(std::vector<KeyScriptRange> script) { platform::input::SetKeyScript(std::move(script)); }
    // Runs frames until the scene answers something else than 0; the answer and the frames run.
    std::pair<int, int> RunUntilEnd(PlayWorld& world, CTaviskSTGPlayScene& scene, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            const int result = world.Frame(scene);
            if (result != CTaviskSTGPlayScene::GoOn) return {result, frame + 1};
        }
        return {CTaviskSTGPlayScene::GoOn, limit};
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::string previousBase;
    // Installed for scenes made outside a play world; a world installs its own.
    RecordingPieces pieces;
};

TEST_F(PlaySceneTest, FirstFrameStartsTheHudAndTheEntry) {
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(3);
    world.Frame(scene);
    world.Frame(scene);
    EXPECT_EQ(world.pieces.calls, (std::vector<std::string>{"facet", "intro 3", "entry 320,192"}));
    EXPECT_FALSE(scene.Recording);
}

TEST_F(PlaySceneTest, PauseStopsTheClockAndQuitOnlyWorksWhilePaused) {
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    Keys({{2, 2, {dik::F1}, {}}, {5, 5, {dik::Tab}, {}}, {8, 8, {dik::F1}, {}}});
    const int clock = scene.Stage->TimeLeft;
    for (int frame = 0; frame < 8; ++frame) ASSERT_EQ(world.Frame(scene), CTaviskSTGPlayScene::GoOn) << frame;
    EXPECT_EQ(PauseFlag, 1);
    // The press on frame 5 pauses after that frame's world pass: frames 0..5 ran the clock.
    EXPECT_EQ(scene.Stage->TimeLeft, clock - 6);
    EXPECT_EQ(world.Frame(scene), CTaviskSTGPlayScene::BackToMenu);
}

TEST_F(PlaySceneTest, GameOverStartsOnTimeOutAndLeavesOnShot) {
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    scene.Stage->TimeLeft = 2;
    Keys({{4, 4, {dik::Tab}, {}}, {6, 6, {dik::Z}, {}}});
    for (int frame = 0; frame < 6; ++frame) ASSERT_EQ(world.Frame(scene), CTaviskSTGPlayScene::GoOn) << frame;
    EXPECT_TRUE(scene.Stage->TimeOver);
    EXPECT_TRUE(scene.Stage->MusicLocked);
    // Started on frame 1 with the counter at 1; the curtain counts it on each later frame.
    EXPECT_EQ(scene.GameOverCounter, 5);
    EXPECT_EQ(PauseFlag, 0) << "no pause during the game over";
    EXPECT_EQ(world.Frame(scene), CTaviskSTGPlayScene::BackToMenu);
}

TEST_F(PlaySceneTest, ScoreAttackDeathLeavesTheEndToTheStage) {
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    scene.Stage->ScoreAttack = true;
    world.pieces.deathOver = true;
    for (int frame = 0; frame < 5; ++frame) world.Frame(scene);
    EXPECT_EQ(scene.GameOverCounter, 0);
    // The run end (30) passes on to its pause in the frame that set it.
    EXPECT_EQ(scene.Stage->RunState, 31);
}

TEST_F(PlaySceneTest, DemoLastsItsFramesOrIsCutByALivePress) {
    struct Case {
        std::vector<KeyScriptRange> keys;
        int frames;
    };
    const Case cases[] = {
        {{}, CTaviskSTGPlayScene::DemoFrames},
        // Held from frame 100: the demo ends 34 frames later.
        {{{100, KeyScriptRange::Forever, {dik::X}, {}}}, 100 + CTaviskSTGPlayScene::DemoCutFrames},
        // A press inside the last 34 frames changes nothing.
        {{{3590, KeyScriptRange::Forever, {dik::Z}, {}}}, CTaviskSTGPlayScene::DemoFrames},
    };
    for (const Case& c : cases) {
        PlayWorld world;
        CTaviskSTGPlayScene scene;
        scene.LoadStage(1);
        scene.StartDemoPlayback();
        Keys(c.keys);
        EXPECT_EQ(RunUntilEnd(world, scene, 4000), std::make_pair(CTaviskSTGPlayScene::BackToMenu, c.frames));
        EXPECT_EQ(world.pieces.calls.front(), "demo logo");
    }
}

TEST_F(PlaySceneTest, DemoClosesWithTheBoxWipe) {
    constexpr std::uint32_t Colour = 0xC04020;
    const std::vector<std::uint8_t> bmp = MakeBmp24(320, 240, std::vector<std::uint32_t>(320 * 240, Colour));
    folder.Write("GameData/NowLoading/nl01.bmp", std::string(bmp.begin(), bmp.end()));
    NowLoadingPictureCount = -1; // counted once per run: count this folder's
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    scene.StartDemoPlayback();
    scene.DemoFramesLeft = 40; // the full length is counted above
    CFastPlane& back = *world.main.GetBackPlane();
    auto at = [&](int x, int y) { return platform::pixel::ToRgb32(back.GetPixel(x, y)) & 0xF8F8F8; };
    // How far the top-left quarter has filled from the top edge, and the bottom-right one
    // from the bottom edge.
    auto depth = [&](int x, int y0, int step) {
        int rows = 0;
        while (rows < 240 && at(x, y0 + step * rows) == (Colour & 0xF8F8F8)) ++rows;
        return rows;
    };
    // Until the last 34 frames the field is as the stage draws it (black: no background).
    for (int frame = 0; frame < 40 - 34; ++frame) world.Frame(scene);
    EXPECT_EQ(depth(0, 0, 1), 0);
    // The wipe closes over 24 frames, easing in, and then holds shut.
    int last = 0;
    for (int frame = 1; frame <= 33; ++frame) {
        ASSERT_EQ(world.Frame(scene), CTaviskSTGPlayScene::GoOn) << frame;
        const int rows = depth(0, 0, 1);
        EXPECT_EQ(depth(639, 479, -1), rows) << frame;
        if (frame == 1) {
            EXPECT_GT(rows, 0);
        }
        if (frame < 24) {
            EXPECT_LT(rows, 240) << frame;
        } else {
            EXPECT_EQ(rows, 240) << frame;
        }
        EXPECT_GE(rows, last) << frame;
        last = rows;
    }
    // The last frame shows the whole picture, doubled over the screen.
    EXPECT_EQ(world.Frame(scene), CTaviskSTGPlayScene::BackToMenu);
    EXPECT_EQ(at(0, 0), Colour & 0xF8F8F8);
    EXPECT_EQ(at(639, 479), Colour & 0xF8F8F8);
    ReleaseNowLoadingPicture();
    NowLoadingPictureCount = -1;
}

TEST_F(PlaySceneTest, StageOverRecordsAClearOnlyWithTimeLeftAndNeverInADemo) {
    struct Case {
        bool demo;
        int timeLeft;
        int result;
        bool cleared;
    };
    const Case cases[] = {{false, 100, CTaviskSTGPlayScene::StageOverResult, true},
                          {false, 0, CTaviskSTGPlayScene::StageOverResult, false},
                          {true, 100, CTaviskSTGPlayScene::BackToMenu, false}};
    for (const Case& c : cases) {
        LoadRecordsEmpty();
        PlayWorld world;
        world.pieces.score = 1234;
        CTaviskSTGPlayScene scene;
        scene.LoadStage(7);
        if (c.demo) scene.StartDemoPlayback();
        scene.Stage->ScoreAttack = true; // its clock at 0 starts no game over
        world.Frame(scene);
        scene.Stage->TimeLeft = c.timeLeft;
        scene.Stage->StageOver = true;
        EXPECT_EQ(world.Frame(scene), c.result);
        EXPECT_EQ(IsStageCleared(7), c.cleared);
        EXPECT_EQ(GetStageRecordScore(7, 0), c.cleared ? 1234 : 0);
    }
}

TEST_F(PlaySceneTest, ExitTimerFlashesTheFieldAndTheFlashIsUsedOnce) {
    struct Case {
        int exitTimer;
        std::uint32_t pixel;
    };
    // (15 - t) x 255 / 12 added to black; 255 from t = 3 on; white at t = 1.
    const Case cases[] = {{14, 0x151515}, {9, 0x7F7F7F}, {3, 0xFFFFFF}, {1, 0xFFFFFF}, {0, 0}, {15, 0}};
    for (const Case& c : cases) {
        PlayWorld world;
        CTaviskSTGPlayScene scene;
        scene.LoadStage(1);
        world.pieces.exitTimer = c.exitTimer;
        world.Frame(scene);
        EXPECT_EQ(platform::pixel::ToRgb32(world.main.GetBackPlane()->GetPixel(10, 10)) & 0xF8F8F8, c.pixel & 0xF8F8F8)
            << c.exitTimer;
        EXPECT_EQ(scene.FlashColour, 0);
        // Below the field nothing is flashed.
        EXPECT_EQ(world.main.GetBackPlane()->GetPixel(10, 400), 0u);
    }
}

TEST_F(PlaySceneTest, ContactDamageByRowAndStageLevel) {
    struct Case {
        int row, level, damage;
    };
    const Case cases[] = {{0, 1, 12}, {1, 1, 18}, {5, 2, 14}, {-1, 10, 30}, {1, 14, 45}, {1, 0, 18}, {0, -3, 12}};
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    for (const Case& c : cases) {
        scene.Stage->ListLevels = {c.level, c.level, c.level};
        CTaviskSTGObjectMove object;
        EXPECT_EQ(scene.SetContactDamage(c.row, &object), c.damage) << c.row << " " << c.level;
        EXPECT_EQ(object.power, c.damage);
    }
}

TEST_F(PlaySceneTest, SetUpAndTeardownResetTheFlagsAndTheObjects) {
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 1;
    GameRand.Reseed(5);
    auto scene = std::make_unique<CTaviskSTGPlayScene>();
    EXPECT_EQ(PauseFlag + CutInFreezeFlag + CutInShownFlag, 0);
    CRand fresh;
    fresh.Reseed(100);
    EXPECT_EQ(GameRand.NextWord(), fresh.NextWord());
    scene->LoadStage(1);
    new CTaviskSTGObjectMove();
    PauseFlag = 1;
    scene.reset();
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    EXPECT_EQ(PauseFlag, 0);
}

// Through the game's own pieces and weapons: every stage starts, and leaves, without
// upgrades and without a laser burst left running.
TEST_F(PlaySceneTest, EveryStageStartsWithoutUpgradesOrABurst) {
    PlayWorld world;
    CTaviskSTGGamePieces game;
    SetPlayPieces(&game);
    Upgrade::Shot1 = 2;
    Upgrade::BarrierLevel = 3;
    LaserBurstTimer = 12;
    auto scene = std::make_unique<CTaviskSTGPlayScene>();
    EXPECT_EQ(Upgrade::Shot1 + Upgrade::BarrierLevel, 0);
    EXPECT_EQ(LaserBurstTimer, 0);
    Upgrade::Homing = 1;
    LaserBurstTimer = 7;
    scene.reset();
    EXPECT_EQ(Upgrade::Homing, 0);
    EXPECT_EQ(LaserBurstTimer, 0);
    SetPlayPieces(&world.pieces);
}

TEST_F(PlaySceneTest, DemoKeyFileNames) {
    CTaviskSTGPlayScene scene;
    EXPECT_EQ(scene.GetDemoKeyFileName(), "GameData/demo/KeyLumi.dat");
    pieces.heroineName.clear();
    EXPECT_EQ(scene.GetDemoKeyFileName(), "GameData/demo/Key.dat");
}

// Stage 89 records its keys and the ship's positions; played back as a demo of the same
// heroine, the same stage goes through the same frames.
TEST_F(PlaySceneTest, RecordedStagePlaysBackFrameForFrame) {
    folder.Write("GameData/Stage89/stage.txt", "#SPEED 6\r\n#001e1:a1000000\r\n#002e1:00b10000\r\n");
    constexpr int Frames = 300;
    std::vector<std::uint32_t> recorded, replayed;
    {
        SteeredPieces pieces;
        PlayWorld world;
        SetPlayPieces(&pieces);
        auto scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(89);
        Keys({{10, 60, {dik::Right}, {}}, {40, 90, {dik::Down, dik::Z}, {}}, {200, 250, {dik::Left, dik::Up}, {}}});
        for (int frame = 0; frame < Frames; ++frame) {
            world.main.Input->Poll();
            ASSERT_EQ(scene->Step(), CTaviskSTGPlayScene::GoOn);
            ++pieces.frame;
            recorded.push_back(HashText(DescribePlayFrame(*scene)));
        }
        EXPECT_TRUE(scene->Recording);
        EXPECT_EQ(scene->DemoKeyFileName, "KeyLumi.dat");
        scene.reset();
        SetPlayPieces(&world.pieces);
    }
    ASSERT_TRUE(std::filesystem::exists("KeyLumi.dat"));
    // Recording starts in the first step, after that frame's poll.
    EXPECT_EQ(std::filesystem::file_size("KeyLumi.dat"), 6u * (Frames - 1));
    std::filesystem::create_directories("GameData/demo");
    std::filesystem::rename("KeyLumi.dat", "GameData/demo/KeyLumi.dat");
    {
        SteeredPieces pieces;
        PlayWorld world;
        SetPlayPieces(&pieces);
        auto scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(89);
        scene->StartDemoPlayback();
        for (int frame = 0; frame < Frames; ++frame) {
            world.main.Input->Poll();
            ASSERT_EQ(scene->Step(), CTaviskSTGPlayScene::GoOn);
            ++pieces.frame;
            replayed.push_back(HashText(DescribePlayFrame(*scene)));
        }
        EXPECT_FALSE(scene->Recording) << "a demo of stage 89 records nothing";
        scene.reset();
        SetPlayPieces(&world.pieces);
    }
    EXPECT_EQ(recorded, replayed);
    EXPECT_NE(recorded.front(), recorded.back());
}

} // namespace

namespace {

// An object that, like scenery and enemies, reaches the scene from its destructor.
struct ReachingBack : CTaviskSTGObjectMove {
    explicit ReachingBack(std::vector<int>& seen) : seen(seen) {
        MainFrame->PlayScene->AnimeTable->Attach(0, this);
    }
    ~ReachingBack() override {
        CTaviskSTGPlayScene* scene = MainFrame->PlayScene;
        seen.push_back(scene && scene->Stage ? scene->Stage->ScrollSpeed : -1);
        if (scene) scene->AnimeTable->Detach(this);
    }
    std::vector<int>& seen;
};

TEST_F(PlaySceneTest, ObjectsReachTheSceneWhileItIsDeleted) {
    PlayWorld world;
    auto scenes = MakeGameScenes();
    SetPlayPieces(&world.pieces); // the game's scenes bring the game's pieces; keep the recording ones
    scenes->CreatePlayScene(world.main, 1);
    ASSERT_NE(world.main.PlayScene, nullptr);
    world.main.PlayScene->AnimeTable->AddAnimation();
    std::vector<int> seen;
    new ReachingBack(seen);
    new ReachingBack(seen);
    scenes->DeletePlayScene(world.main);
    EXPECT_EQ(world.main.PlayScene, nullptr);
    EXPECT_EQ(seen, (std::vector<int>{4, 4}));
}

TEST_F(PlaySceneTest, EffectsDriftWithTheStageWhileTheSceneLives) {
    PlayWorld world;
    {
        CTaviskSTGPlayScene scene;
        scene.LoadStage(1);
        scene.Stage->SetScrollSpeed(7);
        EXPECT_EQ(EffectHost().StageScrollSpeed(), 7);
    }
    EXPECT_EQ(EffectHost().StageScrollSpeed(), 0);
}

// The overlays' flashes and cut-in holds reach this scene's field and the ship's pieces.
TEST_F(PlaySceneTest, OverlaysFlashTheFieldAndHoldTheShipThroughTheScene) {
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    EffectHost().FlashPlayField(0x404040);
    EXPECT_EQ(scene.FlashColour, 0x404040);
    EffectHost().HoldPlayerForCutIn(true);
    EffectHost().HoldPlayerForCutIn(false);
    EXPECT_EQ(world.pieces.calls, (std::vector<std::string>{"cut-in hold", "cut-in release"}));
}

TEST_F(PlaySceneTest, MainLoopPlaysTheSceneThroughItsStates) {
    PlayWorld world;
    auto scenes = MakeGameScenes();
    SetPlayPieces(&world.pieces); // the game's scenes bring the game's pieces; keep the recording ones
    scenes->CreatePlayScene(world.main, 2);
    EXPECT_FALSE(scenes->IsScoreAttackStage());
    EXPECT_EQ(scenes->StepPlayScene(), CTaviskSTGPlayScene::GoOn);
    world.main.PlayScene->Stage->EndingNext = true;
    EXPECT_TRUE(scenes->IsEndingNext());
    world.main.PlayScene->Stage->StageOver = true;
    EXPECT_EQ(scenes->StepPlayScene(), CTaviskSTGPlayScene::StageOverResult);
    scenes->DeletePlayScene(world.main);
    EXPECT_EQ(scenes->StepPlayScene(), CTaviskSTGPlayScene::BackToMenu) << "no scene: back to the menu";
}

} // namespace

namespace {

// Added, not copied: the field shows through. Both colours keep their top bits in 16 bits, so
// their sum does too.
TEST_F(PlaySceneTest, PausePictureIsAddedInTheMiddleOfTheField) {
    constexpr std::uint32_t Colour = 0x403020;
    constexpr std::uint32_t Field = 0x102040;
    const std::vector<std::uint8_t> pause = MakeBmp24(100, 50, std::vector<std::uint32_t>(100 * 50, Colour));
    folder.Write("GameData/basic/pause.bmp", std::string(pause.begin(), pause.end()));
    const std::vector<std::uint8_t> field = MakeBmp24(640, 384, std::vector<std::uint32_t>(640 * 384, Field));
    folder.Write("GameData/Stage01/back.bmp", std::string(field.begin(), field.end()));
    folder.Write("GameData/Stage01/stage.txt", "#BACKGROUND back.bmp\r\n");
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    Keys({{1, 1, {dik::Tab}, {}}});
    world.Frame(scene);
    world.Frame(scene);
    ASSERT_TRUE(PauseFlag);
    const CFastPlane& back = *world.main.GetBackPlane();
    auto at = [&](int x, int y) { return platform::pixel::ToRgb32(back.GetPixel(x, y)) & 0xF8F8F8; };
    EXPECT_EQ(at(270, 167), Colour + Field);
    EXPECT_EQ(at(369, 216), Colour + Field);
    EXPECT_EQ(at(269, 167), Field);
    EXPECT_EQ(at(370, 216), Field);
}

TEST_F(PlaySceneTest, TheFlashOfTheFrameThatStartsTheGameOverIsStillApplied) {
    PlayWorld world;
    CTaviskSTGPlayScene scene;
    scene.LoadStage(1);
    world.Frame(scene);
    scene.Stage->TimeOver = true;
    scene.FlashColour = 0xFFFFFF;
    world.Frame(scene);
    EXPECT_EQ(scene.GameOverCounter, 1);
    EXPECT_EQ(platform::pixel::ToRgb32(world.main.GetBackPlane()->GetPixel(5, 5)) & 0xF8F8F8, 0xF8F8F8u);
}

} // namespace
