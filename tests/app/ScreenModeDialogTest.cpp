/*
 * Drives the dialog in two ways: RunScreenModeDialog works through a queue of events in a headless
 * window and is judged by its answer, while ScreenModeDialogProc gets single events and is judged
 * by the pixels it shows. The answers are 0 for full screen, 1 for window, 2 for cancel and -1
 * when no window opens. Window record, pictures and button state are global, so the tests reset
 * what they use before they start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ScreenModeDialog.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

namespace headless = platform::headless;
using Event = platform::DialogEvent;
using Kind = platform::DialogEvent::Kind;

Event Mouse(Kind kind, int x, int y) {
    Event event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}
// The dialog is given keys as KeyUp events, so it is the release of a key that answers.
Event Key(platform::DialogKey key) {
    Event event;
    event.kind = Kind::KeyUp;
    event.key = key;
    return event;
}

// The last row and column belong to a button: x 310 still hits and 311 misses, y 230 hits and 231
// misses. Y 165 lies in the gap between the two buttons.
TEST(ScreenModeDialogTest, ButtonAreasIncludeTheirBounds) {
    struct Case {
        int x, y;
        bool fullScreen, window;
    };
    for (Case c : {Case{150, 100, true, false}, Case{310, 160, true, false}, Case{311, 160, false, false},
                   Case{150, 165, false, false}, Case{150, 170, false, true}, Case{310, 230, false, true},
                   Case{230, 231, false, false}, Case{149, 200, false, false}}) {
        // Both start as true, so a miss passes only if the function writes false itself.
        bool fullScreen = true, window = true;
        HitTestScreenModeButtons(c.x, c.y, fullScreen, window);
        EXPECT_EQ(fullScreen, c.fullScreen) << c.x << "," << c.y;
        EXPECT_EQ(window, c.window) << c.x << "," << c.y;
    }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct DialogCase {
    const char* name;
    std::vector<Event> events;
    int result;
};

class ScreenModeDialogRunTest : public testing::TestWithParam<DialogCase> {
  protected:
    void SetUp() override {
        headless::ResetWindows();
        FreeScreenModeDialogImages();
    }
};

TEST_P(ScreenModeDialogRunTest, Answers) {
    // The events must be queued before the call, because RunScreenModeDialog returns only when the
    // dialog has ended. Cases whose events choose nothing expect 2.
    headless::QueueDialogEvents(GetParam().events);
    EXPECT_EQ(RunScreenModeDialog(), GetParam().result);
    EXPECT_FALSE(headless::DialogWindowRecord().captured) << "the mouse is let go";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenModeDialogRunTest,
    testing::Values(
        DialogCase{"PressAndReleaseOnFullScreen",
                   {Mouse(Kind::ButtonDown, 200, 120), Mouse(Kind::ButtonUp, 200, 130)},
                   0},
        DialogCase{"PressAndReleaseOnWindow",
                   {Mouse(Kind::ButtonDown, 200, 200), Mouse(Kind::ButtonUp, 300, 230)},
                   1},
        // Dragging from one button to the other ends nothing; the close box then cancels.
        DialogCase{
            "DragToTheOtherButton", {Mouse(Kind::ButtonDown, 200, 120), Mouse(Kind::ButtonUp, 200, 200)}, 2},
        // A press outside both buttons changes nothing, so a release on a button does not count.
        DialogCase{"PressOutside", {Mouse(Kind::ButtonDown, 10, 10), Mouse(Kind::ButtonUp, 200, 200)}, 2},
        // A mouse captured left of the dialog reports a coordinate that wraps to 16 bits.
        DialogCase{"ReleaseLeftOfTheDialog",
                   {Mouse(Kind::ButtonDown, 200, 200), Mouse(Kind::ButtonUp, -50, 200)},
                   2},
        DialogCase{"Enter", {Key(platform::DialogKey::Enter)}, 0},
        DialogCase{"Escape", {Key(platform::DialogKey::Escape)}, 2},
        DialogCase{
            "OtherKeysDoNothing", {Key(platform::DialogKey::Other), Key(platform::DialogKey::Enter)}, 0},
        DialogCase{"CloseBox", {Event{Kind::Close}}, 2}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST(ScreenModeDialogTest, ADialogThatCannotOpenAnswersMinusOne) {
    headless::ResetWindows();
    // The forced failure must not outlast this test, hence the second reset.
    headless::FailDialogWindow(true);
    EXPECT_EQ(RunScreenModeDialog(), -1);
    headless::ResetWindows();
}

// Pictures of one colour each, so the shown picture tells which were drawn where.
void GivePictures() {
    // Index 0 is the background, 2 the pressed full-screen button and 3 the lit window button, as
    // the pixel checks below read them back.
    const std::uint32_t colours[ScreenModePictureCount] = {0x101010, 0x200000, 0x300000, 0x002000, 0x003000};
    for (int i = 0; i < ScreenModePictureCount; ++i) {
        ScreenModeDialogPictures[i] = std::make_unique<CDIBitmap2>();
        // The background fills the whole 460 x 250 client area. A button picture drawn at (140,
        // 90) covers x 140 to 319 and y 90 to 239, so it reaches over both buttons and the single
        // point (150, 100) tells which picture is on top.
        int width = i == 0 ? 460 : 180, height = i == 0 ? 250 : 150;
        ASSERT_EQ(ScreenModeDialogPictures[i]->Create(width, height, 24), 0);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, colours[i]);
        ScreenModeDialogPictures[i]->SetPixels(pixels);
    }
}

std::uint32_t ShownAt(int x, int y) {
    // Rows follow each other without padding, so (150, 100) is entry 100 * 460 + 150 = 46150.
    return headless::DialogWindowRecord().lastPicture.at(static_cast<std::size_t>(y) * 460 + x);
}

TEST(ScreenModeDialogTest, ButtonsLightUnderTheMouseLookPressedAndGoDarkWhenTheCursorLeaves) {
    headless::ResetWindows();
    GivePictures();
    // Hover the window button, then leave the dialog without a move inside it (the timer sees
    // the cursor outside), then press on full screen; the close box ends it.
    std::unique_ptr<platform::DialogWindow> window = platform::OpenDialogWindow(460, 250, "", "");
    // No answer of the dialog is -5, so the value shows whether the procedure has written a
    // result.
    int result = -5;
    // The procedure is called directly here, so the global button state has to be put back to its
    // defaults by hand.
    ScreenModeButtonState = ScreenModeButtons{};
    // False means the dialog goes on; true comes only with the event that ends it, together with
    // the result.
    EXPECT_FALSE(ScreenModeDialogProc(*window, Mouse(Kind::MouseMove, 200, 200), result));
    EXPECT_EQ(ShownAt(0, 0), 0x101010u);
    EXPECT_EQ(ShownAt(150, 100), 0x002000u) << "lit window button picture at (140, 90)";
    int showsBefore = headless::DialogWindowRecord().shows;
    EXPECT_FALSE(ScreenModeDialogProc(*window, Mouse(Kind::MouseMove, 201, 201), result));
    EXPECT_EQ(headless::DialogWindowRecord().shows, showsBefore) << "no repaint without a change";

    // (600, 600) lies outside the 460 x 250 dialog. The timer event carries no position, so the
    // procedure has to ask the window for the cursor.
    headless::SetDialogCursor(600, 600);
    EXPECT_FALSE(ScreenModeDialogProc(*window, Event{Kind::Timer}, result));
    EXPECT_EQ(ShownAt(150, 100), 0x101010u) << "unlit once the cursor is gone";

    EXPECT_FALSE(ScreenModeDialogProc(*window, Mouse(Kind::ButtonDown, 200, 120), result));
    EXPECT_TRUE(headless::DialogWindowRecord().captured);
    EXPECT_EQ(ShownAt(150, 100), 0x300000u) << "pressed full-screen picture";
    EXPECT_TRUE(ScreenModeDialogProc(*window, Mouse(Kind::ButtonUp, 200, 120), result));
    EXPECT_EQ(result, 0);
    FreeScreenModeDialogImages();
}

// A release away from the pressed button leaves nothing looking pressed.
TEST(ScreenModeDialogTest, ReleaseOffThePressedButtonShowsItUnpressed) {
    headless::ResetWindows();
    GivePictures();
    std::unique_ptr<platform::DialogWindow> window = platform::OpenDialogWindow(460, 250, "", "");
    int result = -5;
    ScreenModeButtonState = ScreenModeButtons{};
    EXPECT_FALSE(ScreenModeDialogProc(*window, Mouse(Kind::ButtonDown, 200, 120), result));
    EXPECT_EQ(ShownAt(150, 100), 0x300000u) << "pressed full-screen picture";
    // (20, 20) is on neither button, so the release drops the press without an answer and the
    // result stays -5.
    EXPECT_FALSE(ScreenModeDialogProc(*window, Mouse(Kind::ButtonUp, 20, 20), result));
    EXPECT_EQ(result, -5);
    EXPECT_FALSE(ScreenModeButtonState.pressedFullScreen);
    EXPECT_EQ(ShownAt(150, 100), 0x101010u) << "the background again";
    FreeScreenModeDialogImages();
}

TEST(ScreenModeDialogTest, PicturesLoadThroughTheGameFilesAndMissingOnesAreNotDrawn) {
    CDIBitmap2 picture;
    int width = 0, height = 0;
    // These calls report failure as 1, where a successful Create gives 0.
    EXPECT_EQ(picture.GetSize(width, height), 1);
    EXPECT_EQ(picture.Load("no/such/file.bmp", 24), 1);
    EXPECT_FALSE(picture.HasBitmap());
    // Filled with 7, so a single pixel written by either draw would break the comparison below.
    std::vector<std::uint32_t> client(4, 7);
    DrawDialogBitmap(client, 2, 2, 0, 0, &picture);
    DrawDialogBitmap(client, 2, 2, 0, 0, nullptr);
    EXPECT_EQ(client, std::vector<std::uint32_t>(4, 7));
}

} // namespace
