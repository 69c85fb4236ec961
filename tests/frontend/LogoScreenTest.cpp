/*
 * Drives the logo screen through its states by calling Step with chosen frame lengths, then checks
 * the returned state, the elapsed time and single pixels of a 640 x 480 back plane. The fixture
 * works in a temporary folder, where the tests that need pictures and the jingle write them before
 * building the screen. Drawing and sound also depend on the globals SkipDrawFlag and
 * SoundOffLevel, which the fixture resets around each test. Time comes only from the milliseconds
 * passed to Step, so the tests never wait on a clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "frontend/LogoScreen.h"
#include "resources/File.h"
#include "support/SoundFixtures.h"
#include "support/TempFolder.h"
#include "support/TestBitmaps.h"

namespace {

// Pixels are 16 bits, five red, six green and five blue, while the bitmaps are written in 24-bit
// colour: a logo of 0xFF0000 reads back as 0xF800.
constexpr CPlaneBase::Pixel Black = 0x0000;
constexpr CPlaneBase::Pixel White = 0xFFFF;
constexpr CPlaneBase::Pixel Red = 0xF800;  // the logo
constexpr CPlaneBase::Pixel Blue = 0x001F; // the caution page
constexpr CPlaneBase::Pixel Grey = 0x8410; // what the back plane held before

// The logo 32 x 16 at (304, 232); the caution page a small picture at (0, 0).
constexpr int LogoX = 304, LogoY = 232;

std::string Bmp(int width, int height, std::uint32_t colour) {
    auto bytes = MakeBmp24(width, height, std::vector<std::uint32_t>(width * height, colour));
    return {bytes.begin(), bytes.end()};
}

class LogoScreenTest : public testing::Test {
  protected:
    // The old folder and base directory are read before either is changed, so that TearDown can
    // put both back.
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        previousBase = GetBaseDirectory();
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string() + "/");
        back.CreateBlank(640, 480);
        Paint(Grey);
        SkipDrawFlag = nullptr;
        SoundOffLevel = 0;
    }
    void TearDown() override {
        SkipDrawFlag = nullptr;
        SoundOffLevel = 0;
        // The fixture's members outlive TearDown, so the process has left the temporary folder
        // before its TempFolder object is destroyed.
        std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
    }
    void WritePictures() {
        folder.Write("GameData/title/logo.bmp", Bmp(32, 16, 0xFF0000));
        folder.Write("GameData/NowLoading/caution.bmp", Bmp(8, 8, 0x0000FF));
        folder.Write("GameData/title/mossgate.wav", RampWav(48000));
    }
    void Paint(CPlaneBase::Pixel pixel) {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) back.SetPixel(x, y, pixel);
    }
    // Frames at `frameMs` until 9999, counted by the state each frame began in.
    std::map<int, int> FramesPerState(CTaviskSTGLogoScreen& logo, int frameMs) {
        // The state is read before Step, so the frame that ends a state counts towards that state,
        // and the finishing frame towards state 5. A state that is never entered has no entry in
        // the map.
        std::map<int, int> frames;
        for (int guard = 0; guard < 100000; ++guard) {
            int state = logo.LogoState;
            ++frames[state];
            if (logo.Step(back, frameMs, false) == CTaviskSTGLogoScreen::Finished) break;
        }
        return frames;
    }
    // Steps until the logo enters `state`.
    void StepTo(CTaviskSTGLogoScreen& logo, int state, int frameMs = 100) {
        // Entering a state resets its time, so the next Step draws that state from 0 ms. To get
        // past state 1, LoadingDone must be set first; otherwise the loop stops at its guard with
        // state 1 still current.
        for (int guard = 0; guard < 10000 && logo.LogoState < state; ++guard) logo.Step(back, frameMs, false);
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::string previousBase;
    CFastPlane back;
};

TEST_F(LogoScreenTest, EachStateLastsItsMillisecondsWhateverTheFrameLength) {
    WritePictures();
    struct Case {
        int frameMs;
        std::map<int, int> frames;
    };
    // The states last 500, 30000, 500, 1000, 1000 and 1000 ms, and frames are rounded up: at 16
    // ms, 500 / 16 = 31.25 gives 32 frames. The 12 ms left over are dropped, not carried into the
    // next state; carried along, they would shorten state 2 to 31 frames.
    const Case cases[] = {
        {100, {{0, 5}, {1, 300}, {2, 5}, {3, 10}, {4, 10}, {5, 10}}},
        // A stall of a whole second ends each short state after one frame.
        {1000, {{0, 1}, {1, 30}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {16, {{0, 32}, {1, 1875}, {2, 32}, {3, 63}, {4, 63}, {5, 63}}},
    };
    for (const Case& c : cases) {
        CTaviskSTGLogoScreen logo(0);
        logo.LoadingDone = true;
        EXPECT_EQ(FramesPerState(logo, c.frameMs), c.frames) << c.frameMs << " ms frames";
        EXPECT_EQ(logo.LogoState, 5) << "the end is not a state of its own";
    }
}

TEST_F(LogoScreenTest, AdvancingReturnsTheNewStateAtOnce) {
    WritePictures();
    CTaviskSTGLogoScreen logo(0);
    EXPECT_EQ(logo.Step(back, 499, false), 0);
    EXPECT_EQ(logo.Step(back, 1, false), 1);
    EXPECT_EQ(logo.LogoElapsedMs, 0);
}

TEST_F(LogoScreenTest, TheCautionPageWaitsForLoadingThenForASkipOrThirtySeconds) {
    WritePictures();
    {
        CTaviskSTGLogoScreen logo(0);
        StepTo(logo, 1);
        // The skip is held on all 400 frames, which shows that neither a skip nor the 30 s limit
        // gets past unfinished loading.
        for (int i = 0; i < 400; ++i) EXPECT_EQ(logo.Step(back, 100, true), 1) << "loading is not done";
        EXPECT_EQ(logo.LogoElapsedMs, 40000) << "the time runs on while it waits";
        logo.LoadingDone = true;
        EXPECT_EQ(logo.Step(back, 100, false), 2) << "past 30 s it ends on the first frame after loading";
    }
    {
        CTaviskSTGLogoScreen logo(0);
        StepTo(logo, 1);
        logo.LoadingDone = true;
        for (int i = 0; i < 9; ++i) EXPECT_EQ(logo.Step(back, 100, true), 1) << "not yet a second";
        EXPECT_EQ(logo.Step(back, 100, true), 2) << "a skip at 1000 ms ends it on that frame";
    }
}

TEST_F(LogoScreenTest, CautionFramesCountOnlyDrawnFramesWhileSkippedFramesKeepTheTime) {
    WritePictures();
    CTaviskSTGLogoScreen logo(0);
    StepTo(logo, 1);
    Paint(Grey);
    // Any non-null pointer marks the frame as skipped; the rectangle only supplies an address.
    SkipDrawFlag = &EmptyClipRect;
    for (int i = 0; i < 3; ++i) logo.Step(back, 100, false);
    EXPECT_EQ(logo.CautionFrameCount, 0);
    EXPECT_EQ(logo.LogoElapsedMs, 300);
    EXPECT_EQ(back.GetPixel(0, 0), Grey);
    SkipDrawFlag = nullptr;
    logo.Step(back, 100, false);
    EXPECT_EQ(logo.CautionFrameCount, 1);
    EXPECT_EQ(back.GetPixel(0, 0), Blue);

    // Every other state draws nothing on a skipped frame but still reaches its end.
    logo.LoadingDone = true;
    SkipDrawFlag = &EmptyClipRect;
    Paint(Grey);
    int result = 0;
    // 400 ms of state 1 have passed, so 296 frames remain there, then 5 + 10 + 10 + 10: 331 in
    // all, well inside the guard.
    for (int i = 0; i < 1000 && result != CTaviskSTGLogoScreen::Finished; ++i)
        result = logo.Step(back, 100, false);
    EXPECT_EQ(result, CTaviskSTGLogoScreen::Finished);
    EXPECT_EQ(back.GetPixel(0, 0), Grey);
    EXPECT_EQ(back.GetPixel(LogoX, LogoY), Grey);
}

TEST_F(LogoScreenTest, WhatEachStateDraws) {
    WritePictures();
    CTaviskSTGLogoScreen logo(0);
    logo.LoadingDone = true;
    // A frame is drawn with the time from before its own milliseconds are added: this one draws at
    // 0 ms, the next at 250 of 500.
    logo.Step(back, 250, false);
    EXPECT_EQ(back.GetPixel(0, 0), Black) << "the fade-in begins at opacity 0";
    EXPECT_EQ(back.GetPixel(100, 100), Black);
    logo.Step(back, 250, false);
    EXPECT_NE(back.GetPixel(0, 0), Black) << "half way in";
    EXPECT_NE(back.GetPixel(0, 0), Blue);

    StepTo(logo, 2);
    logo.Step(back, 100, false);
    EXPECT_EQ(back.GetPixel(0, 0), Blue) << "the fade to white begins at full opacity";
    EXPECT_EQ(back.GetPixel(100, 100), White);

    StepTo(logo, 3);
    // This draws at 0 ms and moves the time to 990, so the following short step is the one that
    // shows the wipe near its end.
    logo.Step(back, 990, false);
    EXPECT_EQ(back.GetPixel(LogoX, LogoY), White) << "the wipe-in begins at phase 0";
    // Near its end the wipe has not reached the strips' far edges: it stops at 192 of 256.
    logo.Step(back, 9, false);
    // The logo is two strips of 16 pixels that fill from opposite sides, the first from its left
    // edge and the second from its right, so the last columns to fill meet at 15 and 16.
    EXPECT_EQ(back.GetPixel(LogoX, LogoY), Red);
    EXPECT_EQ(back.GetPixel(LogoX + 15, LogoY), White);
    EXPECT_EQ(back.GetPixel(LogoX + 31, LogoY), Red);
    EXPECT_EQ(back.GetPixel(LogoX + 16, LogoY), White);

    // 990 + 9 + 1 makes exactly 1000 ms, so state 4 begins here with its time at 0.
    logo.Step(back, 1, false);
    ASSERT_EQ(logo.LogoState, 4);
    logo.Step(back, 100, false);
    EXPECT_EQ(back.GetPixel(LogoX + 15, LogoY), Red) << "the plain logo, whole";
    EXPECT_EQ(back.GetPixel(LogoX + 31, LogoY + 15), Red);
    EXPECT_EQ(back.GetPixel(LogoX - 1, LogoY), White);
    EXPECT_EQ(back.GetPixel(LogoX + 32, LogoY + 16), White);

    StepTo(logo, 5);
    logo.Step(back, 1, false);
    EXPECT_EQ(back.GetPixel(LogoX + 15, LogoY), White) << "the wipe-out starts at phase 191";
    EXPECT_EQ(back.GetPixel(LogoX, LogoY), Red);
    Paint(Grey);
    // 1 + 999 ms ends state 5. The fresh grey tells an undrawn frame from one that repaints the
    // white fill.
    EXPECT_EQ(logo.Step(back, 999, false), CTaviskSTGLogoScreen::Finished);
    EXPECT_EQ(back.GetPixel(0, 0), Grey) << "the last frame draws nothing";
}

TEST_F(LogoScreenTest, MissingPicturesLeaveTheFillColour) {
    CTaviskSTGLogoScreen logo(0);
    logo.LoadingDone = true;
    logo.Step(back, 499, false);
    EXPECT_EQ(back.GetPixel(0, 0), Black);
    StepTo(logo, 1);
    Paint(Grey);
    logo.Step(back, 100, false);
    EXPECT_EQ(back.GetPixel(0, 0), Grey) << "state 1 only copies the page";
    EXPECT_EQ(logo.CautionFrameCount, 1);
    StepTo(logo, 4);
    logo.Step(back, 100, false);
    // This point lies inside the logo's rectangle, so white here means no logo was drawn.
    EXPECT_EQ(back.GetPixel(320, 240), White);
    EXPECT_EQ(back.GetPixel(0, 0), White);
}

TEST_F(LogoScreenTest, WithoutTheCautionPageTheLogoAloneTakesThreeSeconds) {
    WritePictures();
    CTaviskSTGLogoScreen logo(CTaviskSTGLogoScreen::NoCautionFlag);
    logo.Step(back, 100, false);
    EXPECT_EQ(back.GetPixel(0, 0), Black) << "no caution page was loaded";
    CTaviskSTGLogoScreen again(CTaviskSTGLogoScreen::NoCautionFlag);
    // Setting the state by hand on a new screen leaves its time at 0, and as state 1 is never
    // passed, LoadingDone is not needed.
    again.LogoState = 3;
    EXPECT_EQ(FramesPerState(again, 100), (std::map<int, int>{{3, 10}, {4, 10}, {5, 10}}));
}

TEST_F(LogoScreenTest, TheJingleStartsAfterTheWipeInUnlessSoundIsOff) {
    WritePictures();
    for (int level : {0, 1, 2}) {
        // Each level gets a new screen, so a jingle started at one level cannot count for the
        // next. Levels 0 and 1 play it, 2 does not.
        SoundOffLevel = level;
        CTaviskSTGLogoScreen logo(CTaviskSTGLogoScreen::NoCautionFlag);
        logo.LogoState = 3;
        logo.Step(back, 999, false);
        EXPECT_FALSE(logo.JinglePlaying());
        EXPECT_EQ(logo.Step(back, 1, false), 4) << "the timing is the same at every level";
        EXPECT_EQ(logo.JinglePlaying(), level < 2) << "sound off level " << level;
    }
}

} // namespace
