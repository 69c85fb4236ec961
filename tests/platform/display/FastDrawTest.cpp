/*
 * Checks how CFastDraw composes layers and shows the picture, using the headless window's record
 * in place of a screen. RunInApp runs a test body inside an application so that a main window
 * exists; Present then draws the layers into the back plane, and the record tells how often and
 * what was shown. Display mode changes and the vertical blank setting are checked through their
 * results.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/AppBase.h"
#include "platform/display/FastDraw.h"
#include "platform/display/HDCLayer.h"
#include "platform/gfx/Plane.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"

namespace {

namespace headless = platform::headless;

// Marks a pixel so the test sees that it drew, and when (before the picture was shown).
class MarkLayer : public CHDCLayer {
  public:
    // Constructing a layer is enough for Present to draw it; no call hands it to the display.
    explicit MarkLayer(std::uint16_t colour) : colour(colour) {}
    void Draw(CFastPlane& target) override {
        ++draws;
        // Every layer marks the same pixel, so the colour that remains belongs to the one drawn
        // last.
        target.SetPixel(0, 0, colour);
    }
    std::uint16_t colour;
    int draws = 0;
};

// Runs `body` as an application's main body, with the headless main window open.
template <typename Body> void RunInApp(Body body) {
    struct App : CAppBase {
        // The body is held by reference, which is sound because RunInApp's parameter outlives the
        // run.
        explicit App(Body& body) : body(body) {}
        void MainBody() override { body(*this); }
        Body& body;
    } app(body);
    // A failed ASSERT inside the body returns from the body only, so the run still ends normally
    // and is checked here.
    ASSERT_EQ(app.Run(), 0);
}

class FastDrawTest : public testing::Test {
  protected:
    // The window record outlives a single test, so it is reset for the present counts to start
    // from zero.
    void SetUp() override { headless::ResetWindows(); }
};

TEST_F(FastDrawTest, PresentDrawsTheLayersIntoTheBackPlaneThenShowsIt) {
    RunInApp([](CAppBase&) {
        CFastDraw display;
        ASSERT_NE(display.GetBackPlane(), nullptr);
        EXPECT_EQ(display.GetBackPlane()->Width(), 640);
        EXPECT_EQ(display.GetBackPlane()->Height(), 480);
        MarkLayer first(0x1111), second(0x2222);
        display.Present();
        EXPECT_EQ(first.draws, 1);
        EXPECT_EQ(second.draws, 1);
        const auto& record = headless::MainWindowRecord();
        EXPECT_EQ(record.presents, 1);
        ASSERT_EQ(record.lastPicture.size(), 640u * 480u);
        EXPECT_EQ(record.lastPicture[0], 0x2222) << "layers draw in the order they were made";
    });
}

TEST_F(FastDrawTest, NothingIsShownWhileMinimised) {
    RunInApp([](CAppBase&) {
        CFastDraw display;
        MarkLayer layer(0x1234);
        headless::SetMainWindowMinimised(true);
        display.Present();
        // Minimised, Present skips the drawing as well as the showing.
        EXPECT_EQ(layer.draws, 0);
        EXPECT_EQ(headless::MainWindowRecord().presents, 0);
        headless::SetMainWindowMinimised(false);
        display.Present();
        // A count of 1 rather than 2 shows that the minimised Present was dropped, not held back
        // until later.
        EXPECT_EQ(headless::MainWindowRecord().presents, 1);
    });
}

TEST_F(FastDrawTest, ALayerThatGoesLeavesTheList) {
    RunInApp([](CAppBase&) {
        CFastDraw display;
        auto layer = std::make_unique<MarkLayer>(0x4321);
        layer.reset();
        display.Present(); // would touch the deleted layer
        // The pixel is still 0, so the deleted layer's colour never reached the plane.
        EXPECT_EQ(headless::MainWindowRecord().lastPicture[0], 0);
    });
}

TEST_F(FastDrawTest, FullScreenFallsBackToAWindow) {
    struct Case {
        bool refuse;
        bool fullScreen;
        int result;
        bool endsFullScreen;
    };
    // The result is 0 when the mode is set as asked, 1 when full screen is refused and a window is
    // used instead, and 2 when there is no main window.
    for (Case c : {Case{false, true, 0, true}, Case{false, false, 0, false}, Case{true, true, 1, false}}) {
        // SetUp runs once for the whole test, so each case has to reset the record itself.
        headless::ResetWindows();
        headless::RefuseFullScreen(c.refuse);
        RunInApp([&](CAppBase&) {
            CFastDraw display;
            EXPECT_EQ(display.ChangeDisplayMode(640, 480, 16, c.fullScreen), c.result);
            EXPECT_EQ(display.IsFullScreen(), c.endsFullScreen);
            EXPECT_EQ(headless::MainWindowRecord().fullScreen, c.endsFullScreen);
        });
    }
    // No application is running here, so there is no main window to change.
    CFastDraw withoutWindow;
    EXPECT_EQ(withoutWindow.ChangeDisplayMode(640, 480, 16, false), 2);
}

// The frame pacer alone keeps the time: waiting for the vertical blank is asked for, never
// assumed, since a display that is not 60 Hz would fight the pacer.
TEST(VsyncSettingTest, OnlyAnExplicitOneWaitsForTheVerticalBlank) {
    const char* kept = std::getenv("LARKWIND_VSYNC");
    // The value is copied because setenv and unsetenv may invalidate the pointer from getenv;
    // afterwards that pointer only tells whether the variable was set.
    std::string previous = kept ? kept : "";
    struct Case {
        const char* setting; // null: unset
        bool wait;
    };
    for (Case c : {Case{nullptr, false}, Case{"", false}, Case{"0", false}, Case{"1", true}}) {
        // Unset and empty are separate cases, and both must mean no waiting.
        if (c.setting)
            setenv("LARKWIND_VSYNC", c.setting, 1);
        else
            unsetenv("LARKWIND_VSYNC");
        EXPECT_EQ(platform::sdl::WantVsync(), c.wait) << (c.setting ? c.setting : "unset");
    }
    // The environment belongs to the whole process, so the earlier state is put back for later
    // tests, including having been unset.
    if (kept)
        setenv("LARKWIND_VSYNC", previous.c_str(), 1);
    else
        unsetenv("LARKWIND_VSYNC");
}

} // namespace
