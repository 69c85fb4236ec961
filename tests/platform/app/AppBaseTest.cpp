/*
 * Runs small applications on the headless window and checks how the message pump handles closing
 * and a second start. The window record is shared by the tests, so each one resets it before its
 * app runs. The expectations inside MainBody look at the window while the app is alive, those
 * after Run at what is left.
 */
#include <gtest/gtest.h>

#include "platform/app/AppBase.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

namespace headless = platform::headless;

// Counts the pumps that ask it to go on, and notes the window's state before Run takes it down.
class CountingApp : public CAppBase {
  public:
    int WindowOptions(platform::WindowOptions& options) override {
        options.caption = "caption";
        options.className = "CLASS";
        return 0;
    }
    void MainBody() override {
        EXPECT_EQ(CAppManager::FindAppOfThread(), this);
        EXPECT_TRUE(headless::MainWindowRecord().open);
        while (PumpMessages())
            ++frames;
        // The close was asked for, but the window stays until the body returns.
        windowOpenAfterClose = headless::MainWindowRecord().open;
    }
    int frames = 0;
    bool windowOpenAfterClose = false;
};

TEST(AppBaseTest, CloseStopsTheLoopAndTheWindowGoesAfterTheBody) {
    headless::ResetWindows();
    headless::CloseMainWindowAtPump(5);
    CountingApp app;
    EXPECT_EQ(app.Run(), 0);
    // The close arrives at the fifth pump, which returns false and is not counted.
    EXPECT_EQ(app.frames, 4);
    EXPECT_TRUE(app.windowOpenAfterClose);
    EXPECT_FALSE(app.IsValid());
    const auto& record = headless::MainWindowRecord();
    EXPECT_FALSE(record.open);
    EXPECT_EQ(record.options.caption, "caption");
    EXPECT_EQ(record.options.className, "CLASS");
    EXPECT_EQ(CAppManager::FindAppOfThread(), nullptr);
}

} // namespace

#include "platform/instance/InstanceLock.h"
#include "support/TempFolder.h"

namespace {

TEST(AppBaseTest, ASecondStartRaisesTheRunningWindowAtTheNextPump) {
    headless::ResetWindows();
    TempFolder folder;
    const std::string key = folder.Path().string() + "/larkwind";
    InstanceLock running(key, folder.Path().string());
    struct App : CAppBase {
        std::string key, folder;
        void MainBody() override {
            PumpMessages();
            // The first pump comes before the second lock, so a raise counted here would have
            // another cause.
            EXPECT_EQ(headless::MainWindowRecord().raises, 0);
            { InstanceLock second(key, folder); }
            PumpMessages();
            EXPECT_EQ(headless::MainWindowRecord().raises, 1);
        }
    } app;
    app.key = key;
    app.folder = folder.Path().string();
    EXPECT_EQ(app.Run(), 0);
}

} // namespace
