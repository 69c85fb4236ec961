#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "input/Input.h"
#include "platform/app/AppBase.h"
#include "platform/gfx/Plane.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "player/Player.h"
#include "resources/File.h"
#include "stage/PlayScene.h"
#include "stage/PlayTestSupport.h"
#include "stage/Stage.h"
#include "support/TempFolder.h"

namespace {

namespace dik = platform::dik;
using platform::input::KeyScriptRange;

constexpr std::size_t SystemFileSize = 2834;
constexpr std::size_t StageBlocksAt = 4, StageBlockSize = 26, TwoMinuteListAt = 2604;

// Through the title's keys: the caution page skipped, "game start", the first heroine, and
// six steps down the stage column to the last stage.
constexpr const char* ToTheLastStage =
    "120 Z\n450 Z\n600 Z\n720 Down\n750 Down\n780 Down\n810 Down\n840 Down\n870 Down\n930 Z\n";

// The whole game in its main loop on the sample data, steered by keys and by a look at the
// main frame after every frame; system.dat lives in the test's folder.
class FrontEndLoopTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(LARKWIND_SAMPLE_DATA_DIR) + "/GameData/title/logo.bmp"))
            GTEST_SKIP() << "no sample data";
        platform::headless::ResetWindows();
        previousFolder = std::filesystem::current_path();
        previousBase = GetBaseDirectory();
        LinkSampleData(folder.Path());
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string() + "/");
        ScreenModeChoice = 1;
        systemFile.assign(SystemFileSize, 0);
    }
    void TearDown() override {
        platform::input::ClearKeyScript();
        platform::headless::ResetWindows();
        if (!previousFolder.empty()) std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
    }

    void ClearStages(std::initializer_list<int> stages) {
        for (int stage : stages) systemFile[StageBlocksAt + StageBlockSize * stage] = 1;
    }
    void WriteSystemFile() {
        std::ofstream(folder.Path() / "system.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(systemFile.data()), std::streamsize(systemFile.size()));
    }
    std::vector<unsigned char> ReadSystemFile() const {
        std::ifstream in(folder.Path() / "system.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the game with the key script; `look` sees the main frame after every frame (a
    // pump) and may change the keys. The scene states the loop went through, each once per run
    // of frames in it.
    std::vector<int> Run(const std::string& script, std::function<void(CTaviskSTGMain&)> look) {
        std::vector<KeyScriptRange> ranges;
        std::string error;
        EXPECT_TRUE(platform::input::ParseKeyScript(script, ranges, error)) << error;
        std::vector<int> states;
        platform::headless::SetMainWindowPumpListener([&](int) {
            if (!MainFrame) return;
            if (states.empty() || states.back() != MainFrame->MainSceneState) states.push_back(MainFrame->MainSceneState);
            look(*MainFrame);
        });
        platform::headless::CloseMainWindowAtPump(20000); // should a run lose its way
        struct App : CAppBase {
            std::vector<KeyScriptRange> ranges;
            void MainBody() override {
                auto main = std::make_unique<CTaviskSTGMain>();
                main->OwnerApp = this;
                platform::input::SetKeyScript(ranges);
                main->Run();
            }
        } app;
        app.ranges = ranges;
        EXPECT_EQ(app.Run(), 0);
        platform::headless::SetMainWindowPumpListener(nullptr);
        return states;
    }
    // From the next frame on, these keys pressed once.
    static void Press(int key) { platform::input::SetKeyScript({{1, 1, {key}, {}}}); }
    static void PressEscape() { platform::input::SetKeyScript({{1, KeyScriptRange::Forever, {dik::Escape}, {}}}); }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::string previousBase;
    std::vector<unsigned char> systemFile;
};

// Stage 99 is chosen on the title once five stages are cleared. It is flown from its last
// measures, where its script clears it, with the heroine unhurt; the ending follows, the
// player skips it, and the title menu comes back.
TEST_F(FrontEndLoopTest, TheLastStageLeadsToTheEndingAndTheEndingBackToTheTitle) {
    ClearStages({1, 2, 3, 4, 5});
    WriteSystemFile();
    bool jumped = false;
    int endingFrames = 0, skippedAt = 0, titleFrames = 0;
    const std::vector<int> states = Run(ToTheLastStage, [&](CTaviskSTGMain& main) {
        if (main.MainSceneState == 3 && main.PlayScene && main.PlayScene->Stage) {
            CTaviskSTGStage& stage = *main.PlayScene->Stage;
            if (!jumped) {
                jumped = true;
                stage.CurrentMeasure = stage.LastSceneryMeasure = 22;
                stage.MeasureX = 0;
                stage.LastBeatSlot = -1;
            }
            if (main.Player) main.Player->SetInvincible(600);
        }
        if (main.MainSceneState == 4 && ++endingFrames == 300) {
            skippedAt = endingFrames;
            Press(dik::Z);
        }
        // The title stays until Escape.
        if (endingFrames > 0 && main.MainSceneState == 1 && ++titleFrames == 120) PressEscape();
    });
    ASSERT_TRUE(jumped) << "no stage was played";
    const std::vector<int> tail(std::find(states.begin(), states.end(), 3), states.end());
    EXPECT_EQ(tail, (std::vector<int>{3, 6, 7, 8, 4, 1})) << "play, leaving it, the ending, the title";
    EXPECT_EQ(endingFrames, skippedAt + 1 + 180) << "the skip fades to white for 180 frames";

    const std::vector<unsigned char> saved = ReadSystemFile();
    ASSERT_EQ(saved.size(), SystemFileSize);
    EXPECT_EQ(saved[0] & 2, 2) << "the ending has been seen";
    EXPECT_EQ(saved[StageBlocksAt + StageBlockSize * 99], 1) << "stage 99 is cleared";
}

// The title's second item opens the ranking, decide turns its page, cancel comes back.
TEST_F(FrontEndLoopTest, TheTitlesRankingItemShowsTheRankingUntilCancel) {
    systemFile[TwoMinuteListAt] = 0x39; // 12345
    systemFile[TwoMinuteListAt + 1] = 0x30;
    WriteSystemFile();
    CFastPlane background;
    ASSERT_EQ(background.LoadImageFile("GameData/title/ScoreRankingBack.bmp"), 0);
    auto showsRanking = [&](CFastPlane& back) {
        for (auto [x, y] : {std::pair{5, 5}, std::pair{630, 470}, std::pair{5, 470}})
            if (back.GetPixel(x, y) != background.GetPixel(x, y)) return false;
        return true;
    };
    std::vector<int> shown;
    int frame = 0;
    Run("120 Z\n450 Down\n480 Z\n600 Z\n700 X\n", [&](CTaviskSTGMain& main) {
        ++frame;
        if (frame % 50 == 0) shown.push_back(showsRanking(*main.GetBackPlane()) ? frame : -frame);
        if (frame == 800) PressEscape();
    });
    // Frames 500 to 700 show the ranking (the page turns at 600), the title before and after.
    const std::vector<int> expected = {-50,  -100, -150, -200, -250, -300, -350, -400, -450,
                                       500,  550,  600,  650,  700,  -750, -800};
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + std::min(shown.size(), expected.size())), expected);
}

// The title's third item opens the config screen: sound off, frame skip on and joystick layout
// B; in the sound test a track plays with sound on; exit, and the game ends. The next start
// finds the settings in system.dat.
TEST_F(FrontEndLoopTest, SettingsChangedOnTheConfigScreenSurviveARestart) {
    WriteSystemFile();
    std::string soundTestMusic;
    int soundTestLevel = -1, frame = 0;
    Run("120 Z\n450 Down\n470 Down\n490 Z\n"                 // the config screen
        "520 Right\n540 Down\n560 Right\n580 Down\n600 Down\n620 Right\n" // sound, frame skip, layout
        "640 Up\n660 Z\n680 Down\n700 Z\n760 X\n"                // the sound test's second row
        "780 Down\n800 Down\n820 Z\n900 Esc\n",                // exit, then the game ends
        [&](CTaviskSTGMain& main) {
            if (++frame != 740) return;
            soundTestMusic = main.GetMusicName(main.GetCurrentMusic());
            soundTestLevel = SoundOffLevel;
        });
    EXPECT_EQ(soundTestMusic, "sound/Pomvale02/Pomvale02");
    EXPECT_EQ(soundTestLevel, 0) << "the sound test plays with sound on";
    const std::vector<unsigned char> saved = ReadSystemFile();
    ASSERT_EQ(saved.size(), SystemFileSize);
    EXPECT_EQ(saved[0], 0x04 | 0x08 | 1 << 4) << "sound off, frame skip, layout B";

    int frameSkip = -1, sound = -1, layout = -1;
    Run("", [&](CTaviskSTGMain& main) {
        if (frameSkip >= 0) return;
        frameSkip = main.FrameSkipMode;
        sound = SoundOffLevel;
        layout = main.Input->GetLayout();
        PressEscape();
    });
    EXPECT_EQ(frameSkip, 2);
    EXPECT_EQ(sound, 2);
    EXPECT_EQ(layout, 1);
}

// Sound is on while the sound test runs; a game ended there still saves the player's "off".
TEST_F(FrontEndLoopTest, AGameEndedDuringTheSoundTestKeepsSoundOff) {
    systemFile[0] = 0x04;
    WriteSystemFile();
    int soundDuringTheTest = -1, frame = 0;
    Run("120 Z\n450 Down\n470 Down\n490 Z\n520 Down\n540 Down\n560 Z\n620 Esc\n", [&](CTaviskSTGMain&) {
        if (++frame == 600) soundDuringTheTest = SoundOffLevel;
    });
    EXPECT_EQ(soundDuringTheTest, 0);
    const std::vector<unsigned char> saved = ReadSystemFile();
    ASSERT_EQ(saved.size(), SystemFileSize);
    EXPECT_EQ(saved[0] & 0x04, 0x04);
}

} // namespace
