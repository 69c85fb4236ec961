/*
 * Runs the whole main loop against a scripted scene double, a headless window and a virtual clock,
 * then checks the double's call log, the saved files and the frame state. A test first sets the
 * double's answers and hooks, then calls RunGame, which moves the double into a new main frame and
 * keeps only its shared log. The hooks run inside the loop, where they sample state, stall the
 * clock or script keys. The double therefore has to be set up before RunGame, and a test that runs
 * the game again needs a new one. Settings go in and come out through system.dat in the working
 * folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/FPSLayer.h"
#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "input/Input.h"
#include "platform/clock/Clock.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "resources/File.h"
#include "SceneDouble.h"
#include "support/TempFolder.h"

namespace {

namespace headless = platform::headless;
using platform::input::KeyScriptRange;
using Log = std::vector<std::string>;

// One frame at 60 frames a second, in whole microseconds. Stalls are written as this period plus
// the lateness wanted, so PeriodMicroseconds + 60000 ends about 60 ms after the frame's deadline.
constexpr std::uint64_t PeriodMicroseconds = 16667;

// Runs the main frame as the game does, inside the headless main window, in a fresh working
// folder, with the scene double in place of the game's scenes.
class MainFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        headless::ResetWindows();
        platform::input::ClearKeyScript();
        // Read before the folder changes, since TearDown needs the old one to go back to.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        // The working folder is the file layer's base too, as the program entry makes it.
        previousBase = GetBaseDirectory();
        SetBaseDirectory(folder.Path().string() + "/");
        ScreenModeChoice = 1;
    }
    void TearDown() override {
        // Leaves the temporary folder while it still exists: the fixture's members are destroyed
        // only after TearDown.
        std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
        platform::input::ClearKeyScript();
    }

    // `during` runs before Run, `after` after it returns (the main frame still exists).
    void RunGame(std::function<void(CTaviskSTGMain&)> during = {},
                 std::function<void(CTaviskSTGMain&)> after = {}) {
        // The main frame is made, run and destroyed inside MainBody, so its destructor finishes
        // before app.Run returns. Tests can then check what the destructor did, such as late log
        // entries and deleted objects, as soon as RunGame is back.
        struct App : CAppBase {
            MainFrameTest* test;
            std::function<void(CTaviskSTGMain&)> during, after;
            void MainBody() override {
                auto main = std::make_unique<CTaviskSTGMain>();
                main->OwnerApp = this;
                main->SetScenes(std::move(test->scenes));
                if (during) during(*main);
                main->Run();
                if (after) after(*main);
                main.reset();
            }
        } app;
        app.test = this;
        app.during = std::move(during);
        app.after = std::move(after);
        // Taken before app.Run, because MainBody moves the double away and `scenes` is null from
        // then on.
        log = scenes->log;
        // A failed ASSERT here leaves only RunGame; the calling test carries on with its own
        // checks.
        ASSERT_EQ(app.Run(), 0);
    }

    // Stores the word as four bytes, lowest first: 1u << 3 becomes 08 00 00 00. The stream closes
    // at the end of the function, so the bytes are in the file before the game starts.
    void WriteSettings(std::uint32_t settings) {
        std::ofstream out("system.dat", std::ios::binary);
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((settings >> (8 * i)) & 0xFF));
    }
    // Mirrors WriteSettings. At the end of the file get() gives -1, which masks to 0xFF, so a
    // missing file reads as 0xFFFFFFFF and not as zero.
    std::uint32_t ReadSettings() {
        std::ifstream in("system.dat", std::ios::binary);
        std::uint32_t settings = 0;
        for (int i = 0; i < 4; ++i)
            settings |= static_cast<std::uint32_t>(in.get() & 0xFF) << (8 * i);
        return settings;
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::string previousBase;
    std::unique_ptr<SceneDouble> scenes = std::make_unique<SceneDouble>();
    // What the scenes were asked, kept after the main frame deleted them.
    std::shared_ptr<Log> log;
};

// The numbers in brackets are the same whether or not frames are skipped; the frame skip test
// below compares against this same list.
const Log LoadingSteps = {"PreloadImages(3)",        "SetUpSoundEffects(6)", "PreloadPlayerEffects(9)",
                          "LoadStageSelectList(12)", "CreateTitleMenu(15)",  "LoadingDone(18)"};

// Keeps the loading entries in the order they were logged, numbers included, and drops what lies
// between them, such as the logo calls.
Log LoadingOf(const Log& log) {
    Log kept;
    for (const std::string& entry : log) {
        for (const char* step : {"PreloadImages", "SetUpSoundEffects", "PreloadPlayerEffects",
                                 "LoadStageSelectList", "CreateTitleMenu", "LoadingDone"}) {
            // With a start position of 0, rfind tries only the front of the entry, so this is a
            // prefix test: "PreloadImages(3)" matches "PreloadImages".
            if (entry.rfind(step, 0) == 0) kept.push_back(entry);
        }
    }
    return kept;
}

TEST_F(MainFrameTest, StartUpLoadsOnDrawnCautionFramesThenOpensTheTitle) {
    int frames = 0;
    scenes->onUpdate = [&](CTaviskSTGMain&) { ++frames; };
    RunGame();
    EXPECT_EQ(LoadingOf(*log), LoadingSteps);
    // The logo finishes, goes, and the title music starts; then the title runs until it quits.
    Log expectedTail = {"LoadingDone(18)",       "ReleaseNowLoading", "DeleteLogo",
                        "PlayTitleBgm",          "Title(2)",          "ReleaseNowLoading",
                        "TakeHeroinePicture(2)", "ClearHeroineList",  "DeleteTitleMenu"};
    // Guards the iterator arithmetic below, which would step before the start of a shorter log.
    ASSERT_GE(log->size(), expectedTail.size());
    EXPECT_EQ(Log(log->end() - static_cast<long>(expectedTail.size()), log->end()), expectedTail);
    EXPECT_EQ(log->front(), "CreateLogo(0)");
}

TEST_F(MainFrameTest, FrameSkipTakesMoreFramesButLoadsOnTheSameDrawnFrames) {
    // Every third frame stalls 60 ms past its deadline, so in mode 2 the frame after it is skipped.
    WriteSettings(1u << 3);
    int updates = 0, skipped = 0;
    scenes->onUpdate = [&](CTaviskSTGMain& main) {
        // Bit 3 of the settings word, written above, arrives as FrameSkipMode 2.
        EXPECT_EQ(main.FrameSkipMode, 2);
        if (SkipDrawFlag) ++skipped;
        if (++updates % 3 == 0) platform::AdvanceVirtualClock(PeriodMicroseconds + 60000);
    };
    RunGame();
    EXPECT_EQ(LoadingOf(*log), LoadingSteps);
    EXPECT_GT(skipped, 5);
}

TEST_F(MainFrameTest, ModeTwoSkipsExactlyTheFrameAfterALateOne) {
    struct Case {
        bool frameSkip;
        std::uint64_t stallMicroseconds;
        bool nextSkipped;
    };
    // Together the cases bracket the rule: 60 ms late skips the next frame, while 20 ms is too
    // little and 300 ms too much. The last case repeats the 60 ms stall with frame skip off and
    // expects no skip.
    for (Case c :
         {Case{true, PeriodMicroseconds + 60000, true}, Case{true, PeriodMicroseconds + 300000, false},
          Case{true, PeriodMicroseconds + 20000, false}, Case{false, PeriodMicroseconds + 60000, false}}) {
        SCOPED_TRACE(testing::Message() << "frame skip " << c.frameSkip << " stall " << c.stallMicroseconds);
        headless::ResetWindows();
        scenes = std::make_unique<SceneDouble>();
        WriteSettings(c.frameSkip ? 1u << 3 : 0);
        // Eight zero answers keep the title running long enough to see the frames after the stall;
        // the title quits once they are used up.
        scenes->titleResults = std::deque<int>(8, 0);
        std::vector<bool> skipped;
        std::vector<int> presents;
        scenes->onUpdate = [&](CTaviskSTGMain& main) {
            if (main.MainSceneState != 1) return;
            // SkipDrawFlag is a pointer, and being non-null is what marks the current frame as
            // skipped.
            skipped.push_back(SkipDrawFlag != nullptr);
            // Sampled on each title update, so the difference between two neighbouring entries is
            // what the earlier frame presented: presents[4] - presents[3] belongs to the frame at
            // index 3.
            presents.push_back(main.Display.PresentCount());
            // The push above has already counted this frame, so the stall falls in the third title
            // frame, index 2, and the frame that may be skipped is index 3.
            if (skipped.size() == 3) platform::AdvanceVirtualClock(c.stallMicroseconds);
        };
        RunGame();
        std::vector<bool> expected(skipped.size(), false);
        ASSERT_GT(expected.size(), 5u);
        if (c.nextSkipped) expected[3] = true;
        EXPECT_EQ(skipped, expected);
        // A skipped frame presents nothing.
        EXPECT_EQ(presents[4] - presents[3], c.nextSkipped ? 0 : 1);
    }
}

// The calls from the title's answer to the title's next update, for the ways a game ends.
struct GameCase {
    const char* name;
    std::deque<int> titleResults;
    // The entry {4, 7, 3, 9} is expected back as CreatePlayer(4), CreatePlayScene(7) and
    // ForcedLevel(9); the 3 shows in none of the expected calls.
    std::deque<SceneDouble::Demo> demos;
    // One answer for each play update. Zeros leave no entry in the expected log: {0, 0, 1} appears
    // there only as Play(1).
    std::deque<int> playResults;
    bool endingNext;
    Log expected;
};

const Log StartGame = {"Title(1)",
                       "ReleaseNowLoading",
                       "TakeHeroinePicture(2)",
                       "ClearHeroineList",
                       "NowLoading",
                       "NowLoading",
                       "NowLoading",
                       "NowLoading",
                       "CreatePlayer(2)",
                       "UnloadSelectPictures",
                       "PowerUpSequence(-1)",
                       "CreateShootingStar",
                       "CreatePlayScene(5)",
                       "HeroinePicture",
                       "NowLoading",
                       "NowLoading",
                       "ReleaseNowLoading"};
// Differs from a player's game in that no heroine picture is taken or shown, and the level is
// forced, the refill done and the playback started before the last loading frames.
const Log StartDemo = {"Title(3)",
                       "ClearHeroineList",
                       "NowLoading",
                       "NowLoading",
                       "NowLoading",
                       "NowLoading",
                       "CreatePlayer(4)",
                       "UnloadSelectPictures",
                       "PowerUpSequence(-1)",
                       "CreateShootingStar",
                       "CreatePlayScene(7)",
                       "NoPicture",
                       "ForcedLevel(9)",
                       "Refill",
                       "StartDemoPlayback",
                       "NowLoading",
                       "NowLoading",
                       "ReleaseNowLoading"};
// Shared by every way out of play back to the menu, for games and demos alike. The player is
// deleted before the play scene.
const Log LeavePlay = {"NowLoading", "NowLoading", "NowLoading", "DeletePlayer", "DeletePlayScene"};
// The way back to the title after a demo, or when there is no demo to show. The logo is made with
// 1 here, where start-up makes it with 0, and begins at its wipe-in.
const Log RebuildLogo = {"NowLoading", "NowLoading",        "CreateLogo(1)", "StartLogoAtWipeIn",
                         "NowLoading", "ReleaseNowLoading", "DeleteLogo",    "PlayTitleBgm"};

Log Join(std::initializer_list<Log> parts) {
    Log joined;
    for (const Log& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

class MainFrameGameTest : public MainFrameTest, public testing::WithParamInterface<GameCase> {};

TEST_P(MainFrameGameTest, CallsInOrder) {
    const GameCase& c = GetParam();
    // Start-up first; the case's title answers come once the title runs.
    scenes->titleResults = c.titleResults;
    scenes->demos = c.demos;
    scenes->playResults = c.playResults;
    scenes->endingNext = c.endingNext;
    RunGame();
    // Finds the first match, which is start-up's. The demo cases log PlayTitleBgm again in
    // RebuildLogo, and that later entry has to stay inside the compared part.
    auto titleStart = std::find(log->begin(), log->end(), "PlayTitleBgm");
    ASSERT_NE(titleStart, log->end());
    Log afterTitle(titleStart + 1, log->end());
    // The menu quits once its answers run out.
    Log quit = {"Title(2)", "ReleaseNowLoading", "TakeHeroinePicture(2)", "ClearHeroineList",
                "DeleteTitleMenu"};
    // Compares everything up to the end of the log, so an extra call fails the case just as a
    // missing or misplaced one does.
    EXPECT_EQ(afterTitle, Join({c.expected, quit}));
}

// Play result 1 returns to the menu in state 1. Result 2 returns in state 10, or plays the ending
// first and then returns in state 1 when endingNext is set. A demo returns in state 0 on either
// result and rebuilds the logo. The names become test name suffixes, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainFrameGameTest,
    testing::Values(
        GameCase{"QuitInPlay",
                 {1},
                 {},
                 {0, 0, 1},
                 false,
                 Join({StartGame,
                       {"Play(1)"},
                       LeavePlay,
                       {"BuildHeroineList", "MenuState(1)", "ReleaseNowLoading"}})},
        GameCase{"StageOver",
                 {1},
                 {},
                 {0, 2},
                 false,
                 Join({StartGame,
                       {"Play(2)"},
                       LeavePlay,
                       {"BuildHeroineList", "MenuState(10)", "ReleaseNowLoading"}})},
        GameCase{"StageOverWithEnding",
                 {1},
                 {},
                 {2},
                 true,
                 Join({StartGame,
                       {"Play(2)"},
                       LeavePlay,
                       {"ReleaseNowLoading", "CreateEnding(Oskra)", "DeleteEnding", "BuildHeroineList",
                        "MenuState(1)"}})},
        GameCase{"ResultsOtherThanOneAndTwoKeepPlaying",
                 {1},
                 {},
                 {0, 5, -1, 1},
                 false,
                 Join({StartGame,
                       {"Play(5)", "Play(-1)", "Play(1)"},
                       LeavePlay,
                       {"BuildHeroineList", "MenuState(1)", "ReleaseNowLoading"}})},
        GameCase{
            "AttractDemo",
            {3},
            {{4, 7, 3, 9}},
            {0, 1},
            false,
            Join({StartDemo, {"Play(1)"}, LeavePlay, {"BuildHeroineList", "MenuState(0)"}, RebuildLogo})},
        // A demo never plays the ending, even on a stage whose script marks it.
        GameCase{
            "AttractDemoReachingAnEnding",
            {3},
            {{4, 7, 3, 9}},
            {2},
            true,
            Join({StartDemo, {"Play(2)"}, LeavePlay, {"BuildHeroineList", "MenuState(0)"}, RebuildLogo})},
        GameCase{"EmptyDemoList", {3}, {}, {}, false, Join({{"Title(3)", "MenuState(0)"}, RebuildLogo})}),
    [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, ScoreAttackStageFixesTheLevel) {
    scenes->titleResults = {1};
    scenes->playResults = {1};
    scenes->scoreAttack = true;
    scenes->manualPowerUp = false;
    RunGame();
    auto at = std::find(log->begin(), log->end(), "HeroinePicture");
    ASSERT_NE(at, log->end());
    // The two entries straight after the picture, where a normal game goes on directly to its last
    // loading frames.
    EXPECT_EQ(Log(at + 1, at + 3), (Log{"FixedLevel", "Refill"}));
    // With manualPowerUp off the sequence is 0, where the other games here expect -1.
    EXPECT_NE(std::find(log->begin(), log->end(), "PowerUpSequence(0)"), log->end());
}

TEST_F(MainFrameTest, SettingsWordKeepsItsUnknownBitsAndMendsTheLayout) {
    struct Case {
        std::uint32_t stored;
        int soundOff;
        int frameSkip;
        int layout;
        std::uint32_t saved;
    };
    // Bits 4 to 6 hold the layout. All ones give 7, which is taken as layout 0 and saved as such:
    // clearing 0x70 from 0xFF leaves 0x8F, and the other bits stay set. Layouts 3 and 5 come back
    // unchanged, as do the high bytes 0x123456. Bit 2 alone is enough for sound-off level 2.
    for (Case c : {Case{0xFFFFFFFFu, 2, 2, 0, 0xFFFFFF8Fu},
                   Case{0x12345600u | (3u << 4), 0, 0, 3, 0x12345600u | (3u << 4)},
                   Case{(1u << 2) | (5u << 4), 2, 0, 5, (1u << 2) | (5u << 4)}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.stored);
        scenes = std::make_unique<SceneDouble>();
        WriteSettings(c.stored);
        RunGame({}, [&](CTaviskSTGMain& main) {
            EXPECT_EQ(SoundOffLevel, c.soundOff);
            EXPECT_EQ(main.FrameSkipMode, c.frameSkip);
            EXPECT_EQ(main.Input->GetLayout(), c.layout);
        });
        EXPECT_EQ(ReadSettings(), c.saved);
    }
    // A global that the last case leaves at 2; put back so that later tests in the same process
    // start with 0.
    SoundOffLevel = 0;
}

TEST_F(MainFrameTest, EscapeEndsTheGameDuringPlayAndTheSceneGoesAfterSaving) {
    scenes->titleResults = {1};
    // Enough zero answers that play does not end by itself before the key does it.
    scenes->playResults = std::deque<int>(100, 0);
    bool savedBeforeSceneWent = false;
    // Nothing in this test writes system.dat and the folder is fresh, so the file can exist at
    // this moment only if the game has already saved.
    scenes->onDeletePlayScene = [&] { savedBeforeSceneWent = std::filesystem::exists("system.dat"); };
    int escapeAt = 0;
    scenes->onUpdate = [&](CTaviskSTGMain& main) {
        // Once escapeAt is set the condition fails, so later play frames do not set the script
        // again.
        if (main.MainSceneState == 3 && escapeAt == 0) {
            escapeAt = platform::input::KeyScriptFrame() + 3;
            platform::input::SetKeyScript(
                {KeyScriptRange{3, KeyScriptRange::Forever, {platform::dik::Escape}, {}}});
        }
    };
    RunGame({}, [&](CTaviskSTGMain& main) {
        EXPECT_EQ(main.Player, nullptr) << "the player goes right after the loop";
        EXPECT_NE(main.PlayScene, nullptr) << "the play scene stays for the destructor";
    });
    // DeletePlayScene comes last because the main frame's destructor does it, after Run and the
    // `after` hook have returned.
    Log tail(log->end() - 3, log->end());
    EXPECT_EQ(tail, (Log{"DeletePlayer", "DeleteTitleMenu", "DeletePlayScene"}));
    EXPECT_TRUE(savedBeforeSceneWent);
}

TEST_F(MainFrameTest, ClosingTheWindowFinishesTheFrameThenSavesBeforeTheWindowGoes) {
    scenes->titleResults = std::deque<int>(1000, 0);
    int pumpsAtLastUpdate = 0;
    // Overwritten on each update, so the value left at the end is that of the last one. With the
    // close at pump 60, a last value of 59 means that no update followed the closing pump.
    scenes->onUpdate = [&](CTaviskSTGMain&) { pumpsAtLastUpdate = headless::MainWindowRecord().pumps; };
    headless::CloseMainWindowAtPump(60);
    bool windowOpenWhenSaving = false;
    // Read between Run's return and the destruction of the main frame; the last check below, made
    // after the whole application has ended, expects the window closed.
    RunGame({}, [&](CTaviskSTGMain&) { windowOpenWhenSaving = headless::MainWindowRecord().open; });
    EXPECT_TRUE(std::filesystem::exists("InternetRanking.txt"));
    EXPECT_EQ(pumpsAtLastUpdate, 59) << "the frame before the closing pump ran to its end";
    EXPECT_TRUE(windowOpenWhenSaving);
    EXPECT_TRUE(std::filesystem::exists("system.dat"));
    EXPECT_FALSE(headless::MainWindowRecord().open);
}

TEST_F(MainFrameTest, FrameMillisecondsAndTheFpsKey) {
    scenes->titleResults = std::deque<int>(200, 0);
    std::vector<int> milliseconds;
    std::vector<bool> visible;
    int titleFrames = 0;
    scenes->onUpdate = [&](CTaviskSTGMain& main) {
        // Recorded in every state, while `visible` holds title frames only. The two lists
        // therefore have different lengths and line up at their ends.
        milliseconds.push_back(main.FrameMilliseconds);
        if (main.MainSceneState != 1) return;
        visible.push_back(main.FpsLayer->Visible);
        if (++titleFrames == 1) {
            // F held for three frames, released, pressed again; a 2-second stall after that.
            int now = platform::input::KeyScriptFrame();
            platform::input::SetKeyScript(
                {KeyScriptRange{1, 3, {platform::dik::F}, {}}, KeyScriptRange{6, 6, {platform::dik::F}, {}}});
            (void)now;
        }
        // The stall happens in the tenth title frame, so it shows in the time measured at the
        // eleventh, index 10.
        if (titleFrames == 10) platform::AdvanceVirtualClock(2000 * 1000);
    };
    RunGame();
    ASSERT_GT(milliseconds.size(), 20u);
    // The first frame has no earlier one to be measured from.
    EXPECT_EQ(milliseconds[0], 0);
    for (std::size_t i = 1; i < 10; ++i)
        EXPECT_TRUE(milliseconds[i] == 16 || milliseconds[i] == 17) << i;
    // A press at script frame 1 shows from index 2, and the one at frame 6 from index 7. The layer
    // stays on while F is held through frames 2 and 3, so only a new press switches it, not a held
    // key.
    std::vector<bool> expected = {false, false, true, true, true, true, true, false, false, false};
    EXPECT_EQ(std::vector<bool>(visible.begin(), visible.begin() + 10), expected);
    // Title frames are the last updates of the run, so stepping back by their count reaches the
    // first of them, and adding 10 gives the eleventh. For example, with 250 updates and 201 title
    // frames this is index 59.
    auto stalled = milliseconds.end() - static_cast<long>(visible.size()) + 10;
    // The lower bound is the stall alone; the upper one adds a single frame, rounded up to 17 ms.
    EXPECT_GE(*stalled, 2000);
    EXPECT_LE(*stalled, 2017);
}

TEST_F(MainFrameTest, TheWhiteFlashLastsOneFrameAndIsNotDrawnOnASkippedFrame) {
    WriteSettings(1u << 3);
    scenes->titleResults = std::deque<int>(10, 0);
    int titleFrames = 0;
    std::vector<int> alphaAtStart;
    std::vector<std::uint16_t> cornerAtStart;
    scenes->onUpdate = [&](CTaviskSTGMain& main) {
        if (main.MainSceneState != 1) return;
        alphaAtStart.push_back(main.FlashAlpha);
        // Read at the start of an update, the pixel still shows what the frame before left there.
        // A flash set in one title frame is therefore checked at the next index.
        cornerAtStart.push_back(main.GetBackPlane()->GetPixel(0, 0));
        ++titleFrames;
        // Makes title frame 3 the skipped one. The flash set there must be back to 0 at index 3
        // although it was never drawn, while the one set in frame 5 has to show as white, 0xFFFF,
        // at index 5.
        if (titleFrames == 2) platform::AdvanceVirtualClock(PeriodMicroseconds + 60000);
        if (titleFrames == 3) {
            EXPECT_NE(SkipDrawFlag, nullptr);
            main.FlashAlpha = 200;
        }
        if (titleFrames == 5) main.FlashAlpha = 255;
    };
    RunGame();
    EXPECT_EQ(alphaAtStart[3], 0);
    EXPECT_EQ(cornerAtStart[3], 0x0000) << "no flash on the skipped frame";
    EXPECT_EQ(cornerAtStart[5], 0xFFFF) << "a full flash on a drawn one";
}

// What a game object sees of the main frame when the teardown deletes it.
struct TeardownWitness : CGameObjectBase {
    // Kept outside the witness, in the test's own frame, because the results are read after the
    // witness has been deleted.
    struct Seen {
        bool deleted = false, mainFrame = false, playScene = false, player = false, imageCache = false,
             soundTable = false;
    };
    explicit TeardownWitness(Seen& seen) : seen(seen) {}
    // Notes the deletion first, so that it is recorded even when there is no main frame to look
    // into.
    ~TeardownWitness() override {
        seen.deleted = true;
        seen.mainFrame = MainFrame != nullptr;
        if (!MainFrame) return;
        seen.playScene = MainFrame->PlayScene != nullptr;
        seen.player = MainFrame->Player != nullptr;
        seen.imageCache = MainFrame->ImageCache != nullptr;
        seen.soundTable = MainFrame->SoundTable != nullptr;
    }
    Seen& seen;
};

TEST_F(MainFrameTest, TeardownDeletesTheObjectsAfterTheSceneAndTheSoundsAndBeforeThePictures) {
    scenes->titleResults = {1};
    scenes->playResults = std::deque<int>(100, 0);
    TeardownWitness::Seen seen;
    bool made = false;
    scenes->onUpdate = [&](CTaviskSTGMain& main) {
        if (main.MainSceneState == 3 && !made) {
            made = true;
            // The test keeps no pointer and never deletes it: the main frame's teardown has to do
            // that, and the final count of zero registered objects confirms it.
            new TeardownWitness(seen);
            platform::input::SetKeyScript(
                {KeyScriptRange{0, KeyScriptRange::Forever, {platform::dik::Escape}, {}}});
        }
    };
    RunGame();
    // Has to stop the test, since the flags start as false and the EXPECT_FALSE checks below would
    // pass on a witness that was never deleted.
    ASSERT_TRUE(seen.deleted);
    EXPECT_TRUE(seen.mainFrame);
    EXPECT_FALSE(seen.playScene);
    EXPECT_FALSE(seen.player);
    EXPECT_FALSE(seen.soundTable);
    EXPECT_TRUE(seen.imageCache) << "pictures outlive the objects that draw them";
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
}

} // namespace
