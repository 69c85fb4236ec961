#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/MainFrame.h"
#include "platform/app/AppBase.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/input/KeyScript.h"
#include "resources/File.h"
#include "support/TempFolder.h"

namespace {

// The main frame with the game's own scenes on the sample data: the real logo paces the
// start-up loading, then hands over to the title state.
class StartUpLogoTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(LARKWIND_SAMPLE_DATA_DIR) + "/GameData/title/logo.bmp"))
            GTEST_SKIP() << "no sample data";
        platform::headless::ResetWindows();
        previousFolder = std::filesystem::current_path();
        previousBase = GetBaseDirectory();
        // system.dat and the ranking go to the working folder, the pictures come from the data.
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(std::string(LARKWIND_SAMPLE_DATA_DIR) + "/");
        ScreenModeChoice = 1;
    }
    void TearDown() override {
        platform::input::ClearKeyScript();
        if (!previousFolder.empty()) std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
    }

    // Runs the game with the key script until it ends (Escape); the scene state it ended in.
    int RunWithKeys(const std::string& script) {
        std::vector<platform::input::KeyScriptRange> ranges;
        std::string error;
        EXPECT_TRUE(platform::input::ParseKeyScript(script, ranges, error)) << error;
        struct App : CAppBase {
            std::vector<platform::input::KeyScriptRange> ranges;
            int finalState = 0;
            void MainBody() override {
                auto main = std::make_unique<CTaviskSTGMain>();
                main->OwnerApp = this;
                platform::input::SetKeyScript(ranges);
                main->Run();
                finalState = main->MainSceneState;
            }
        } app;
        app.ranges = ranges;
        EXPECT_EQ(app.Run(), 0);
        return app.finalState;
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::string previousBase;
};

TEST_F(StartUpLogoTest, ASkipAfterLoadingLeadsThroughTheLogoToTheTitle) {
    struct Case {
        const char* script;
        int state;
    };
    const Case cases[] = {
        // Caution from frame 30, loading done at 48; the skip at 100 ends it, the logo takes
        // 3.5 s more: the title state from about frame 310.
        {"100 Z\n330 Esc", 1},
        // Without a key the caution page stays its 30 seconds.
        {"330 Esc", 0},
        // A skip before loading is done does nothing.
        {"40 Z\n330 Esc", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RunWithKeys(c.script), c.state) << c.script;
}

} // namespace
