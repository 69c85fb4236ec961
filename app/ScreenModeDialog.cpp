/*
 * Asks for the screen mode in a small window made wholly of pictures, and holds the bitmap class
 * and the program icon it needs. RunScreenModeDialog waits for events and passes each to
 * ScreenModeDialogProc, which changes the shared ScreenModeButtonState and has Paint redraw the
 * client from it. LoadScreenModeDialogImages must run first, as the background also gives the
 * window its size; the pictures may be freed once the dialog has returned. The icon outlives them
 * for later windows.
 */
#include "app/ScreenModeDialog.h"

#include "app/MainWindow.h"
#include "platform/files/GameFileSource.h"
#include "platform/gfx/BmpReader.h"
#include "platform/instance/InstanceLock.h"

namespace {

// The order is fixed: Paint picks these by number, lit before pressed for each button.
constexpr const char* PictureFiles[ScreenModePictureCount] = {
    "GameData/Dialog/Back.bmp",    "GameData/Dialog/FullScreen1.bmp", "GameData/Dialog/FullScreen2.bmp",
    "GameData/Dialog/Window1.bmp", "GameData/Dialog/Window2.bmp",
};
static_assert(sizeof(PictureFiles) / sizeof(PictureFiles[0]) == ScreenModePictureCount);
// There is no icon resource: the icon is a picture beside the dialog's.
constexpr const char* IconFile = "GameData/Dialog/MAIN.bmp";

// Every button picture covers both buttons' area and is drawn at this point.
constexpr int ButtonPictureX = 140;
// The hit areas start ten pixels further in, at (150, 100).
constexpr int ButtonPictureY = 90;
// Handed to WaitEvent; the timer events are what lets a button go dark after the mouse has left
// the window.
constexpr int TimerMilliseconds = 100;
constexpr const char* Caption = "Larkwind お試し版　[画面モード選択]";

bool Inside(int x, int y, int left, int top, int right, int bottom) {
    // Both edges count, so 150 to 310 is 161 pixels wide.
    return x >= left && x <= right && y >= top && y <= bottom;
}

// Builds the whole client anew from the button state on every call, so nothing of an earlier look
// remains. Without a background the client is 0 by 0 and every later copy is clipped away.
void Paint(platform::DialogWindow& window) {
    const CDIBitmap2* back = ScreenModeDialogPictures[0].get();
    int width = back ? back->Width() : 0;
    int height = back ? back->Height() : 0;
    std::vector<std::uint32_t> client(static_cast<std::size_t>(width) * height, 0);
    DrawDialogBitmap(client, width, height, 0, 0, back);
    const ScreenModeButtons& state = ScreenModeButtonState;
    // Pressed wins over hover, and -1 draws nothing. With full screen held and the mouse over the
    // window button, pictures 2 and 3 are both drawn, and the later one, 3, shows where they
    // overlap.
    int fullScreenPicture = state.pressedFullScreen ? 2 : state.hoverFullScreen ? 1 : -1;
    int windowPicture = state.pressedWindow ? 4 : state.hoverWindow ? 3 : -1;
    for (int picture : {fullScreenPicture, windowPicture}) {
        if (picture >= 0)
            DrawDialogBitmap(client, width, height, ButtonPictureX, ButtonPictureY,
                             ScreenModeDialogPictures[picture].get());
    }
    window.Show(client.data(), width, height);
}

// Mouse messages carry their coordinates as 16-bit unsigned numbers, so a captured mouse left
// or above the dialog reads as a large coordinate, outside both buttons.
int MessageCoordinate(int value) {
    // For example, -5 becomes 65531, far to the right of both buttons.
    return value & 0xFFFF;
}

} // namespace

std::unique_ptr<CDIBitmap2> ScreenModeDialogPictures[ScreenModePictureCount];
std::unique_ptr<CDIBitmap2> ScreenModeDialogIcon;
// Shared by the event handler, the hover update and Paint; RunScreenModeDialog resets it at each
// start.
ScreenModeButtons ScreenModeButtonState;

int CDIBitmap2::Create(int newWidth, int newHeight, int newBits) {
    // The old picture goes before the size is checked, so a refused size leaves an empty bitmap,
    // not the old one.
    pixels.clear();
    width = height = bits = 0;
    if (newWidth <= 0 || newHeight <= 0 || newWidth > 16384 || newHeight > 16384) return 1;
    // The width is widened before multiplying. Pixels are stored as 32 bits each whatever newBits
    // says; that number is only recorded.
    pixels.assign(static_cast<std::size_t>(newWidth) * newHeight, 0);
    width = newWidth;
    height = newHeight;
    bits = newBits;
    return 0;
}

int CDIBitmap2::GetSize(int& outWidth, int& outHeight) const {
    // On failure the outputs keep the caller's values, which is how RunScreenModeDialog ends up
    // with 0 by 0.
    if (!HasBitmap()) return 1;
    outWidth = width;
    outHeight = height;
    return 0;
}

int CDIBitmap2::Load(const std::string& name, int newBits) {
    std::vector<std::uint8_t> content;
    platform::gfx::Picture picture;
    // Results 1 and 2 come before Create and leave the picture held so far untouched; only 3 loses
    // it.
    if (!platform::ReadGameFile(name, content) ||
        !platform::gfx::DecodeBmp(content.data(), content.size(), picture))
        return 1;
    if (picture.width <= 0 || picture.height <= 0) return 2;
    if (Create(picture.width, picture.height, newBits) != 0) return 3;
    // Replaces Create's black pixels. The decoder must deliver width times height of them, because
    // drawing and the icon copy index by that size.
    pixels = std::move(picture.pixels);
    return 0;
}

void LoadScreenModeDialogImages() {
    for (int i = 0; i < ScreenModePictureCount; ++i) {
        ScreenModeDialogPictures[i] = std::make_unique<CDIBitmap2>();
        // The result is not checked: a file that fails to load leaves an object without a bitmap,
        // which DrawDialogBitmap skips.
        ScreenModeDialogPictures[i]->Load(PictureFiles[i], 24);
    }
    // Tests for a bitmap and not just an object, so an icon that failed to load is tried again at
    // the next call.
    if (ScreenModeDialogIcon && ScreenModeDialogIcon->HasBitmap()) return;
    ScreenModeDialogIcon = std::make_unique<CDIBitmap2>();
    ScreenModeDialogIcon->Load(IconFile, 24);
}

platform::WindowIcon ProgramIcon() {
    platform::WindowIcon icon;
    if (!ScreenModeDialogIcon || !ScreenModeDialogIcon->HasBitmap()) return icon;
    icon.width = ScreenModeDialogIcon->Width();
    icon.height = ScreenModeDialogIcon->Height();
    // The pixels are copied, so the returned icon does not depend on the stored bitmap.
    icon.pixels.assign(ScreenModeDialogIcon->Pixels(),
                       ScreenModeDialogIcon->Pixels() + static_cast<std::size_t>(icon.width) * icon.height);
    return icon;
}

void FreeScreenModeDialogImages() {
    for (auto& picture : ScreenModeDialogPictures)
        picture.reset();
}

void HitTestScreenModeButtons(int x, int y, bool& fullScreen, bool& window) {
    // The areas never overlap: rows 161 to 169 belong to neither button, so at most one flag is
    // set.
    fullScreen = Inside(x, y, 150, 100, 310, 160);
    window = Inside(x, y, 150, 170, 310, 230);
}

void UpdateScreenModeHover(int x, int y, platform::DialogWindow& window) {
    bool fullScreen = false, windowButton = false;
    HitTestScreenModeButtons(x, y, fullScreen, windowButton);
    ScreenModeButtons& state = ScreenModeButtonState;
    // Mouse moves inside the same button change nothing and cost no repaint.
    if (fullScreen == state.hoverFullScreen && windowButton == state.hoverWindow) return;
    state.hoverFullScreen = fullScreen;
    state.hoverWindow = windowButton;
    Paint(window);
}

void DrawDialogBitmap(std::vector<std::uint32_t>& client, int clientWidth, int clientHeight, int x, int y,
                      const CDIBitmap2* picture) {
    if (!picture || !picture->HasBitmap()) return;
    for (int row = 0; row < picture->Height(); ++row) {
        int targetY = y + row;
        // Clips pixel by pixel: at x = -2 the columns 0 and 1 are skipped and column 2 lands at 0.
        // No colour is transparent, and the client must hold clientWidth times clientHeight
        // pixels.
        if (targetY < 0 || targetY >= clientHeight) continue;
        const std::uint32_t* source = picture->Pixels() + static_cast<std::size_t>(row) * picture->Width();
        for (int column = 0; column < picture->Width(); ++column) {
            int targetX = x + column;
            if (targetX < 0 || targetX >= clientWidth) continue;
            client[static_cast<std::size_t>(targetY) * clientWidth + targetX] = source[column];
        }
    }
}

bool ScreenModeDialogProc(platform::DialogWindow& window, const platform::DialogEvent& event, int& result) {
    using Kind = platform::DialogEvent::Kind;
    ScreenModeButtons& state = ScreenModeButtonState;
    switch (event.kind) {
    case Kind::MouseMove:
        UpdateScreenModeHover(MessageCoordinate(event.x), MessageCoordinate(event.y), window);
        return false;
    case Kind::Timer: {
        // The cursor may have left the dialog without a move inside it: unlight what it left.
        int x = 0, y = 0;
        window.CursorPosition(x, y);
        bool fullScreen = false, windowButton = false;
        HitTestScreenModeButtons(x, y, fullScreen, windowButton);
        // Only a lit button that the cursor has left starts an update, but the update then takes
        // the whole state from the point, so a cursor now over the other button lights that one.
        if ((state.hoverFullScreen && !fullScreen) || (state.hoverWindow && !windowButton))
            UpdateScreenModeHover(x, y, window);
        return false;
    }
    case Kind::ButtonDown: {
        bool fullScreen = false, windowButton = false;
        HitTestScreenModeButtons(MessageCoordinate(event.x), MessageCoordinate(event.y), fullScreen,
                                 windowButton);
        // A press outside both buttons with none held ends here, without capture or repaint.
        if (fullScreen == state.pressedFullScreen && windowButton == state.pressedWindow) return false;
        // With the mouse captured, a release outside the window still arrives and can end the
        // press.
        window.CaptureMouse(true);
        state.pressedFullScreen = fullScreen;
        state.pressedWindow = windowButton;
        Paint(window);
        return false;
    }
    case Kind::ButtonUp: {
        bool fullScreen = false, windowButton = false;
        HitTestScreenModeButtons(MessageCoordinate(event.x), MessageCoordinate(event.y), fullScreen,
                                 windowButton);
        window.CaptureMouse(false);
        bool ended = false;
        // The release must fall on the button that was pressed: pressing full screen and letting
        // go over window gives no answer, and the dialog stays open.
        if (fullScreen && state.pressedFullScreen) {
            result = 0;
            ended = true;
        } else if (windowButton && state.pressedWindow) {
            result = 1;
            ended = true;
        }
        state.pressedFullScreen = state.pressedWindow = false;
        // Painted once the press is over, so a release elsewhere leaves nothing looking pressed.
        Paint(window);
        return ended;
    }
    case Kind::KeyUp:
        // Enter takes full screen wherever the mouse is; Escape gives the same answer as closing
        // the window.
        if (event.key == platform::DialogKey::Enter) {
            result = 0;
            return true;
        }
        if (event.key == platform::DialogKey::Escape) {
            result = 2;
            return true;
        }
        return false;
    case Kind::Close:
        result = 2;
        return true;
    }
    return false;
}

int RunScreenModeDialog() {
    int width = 0, height = 0;
    if (ScreenModeDialogPictures[0]) ScreenModeDialogPictures[0]->GetSize(width, height);
    std::unique_ptr<platform::DialogWindow> window =
        platform::OpenDialogWindow(width, height, Caption, MainWindowClassName);
    // WinMain starts the game only for 0 or 1, so a dialog that cannot open ends the program just
    // as cancel does.
    if (!window) return -1;
    window->SetIcon(ProgramIcon());
    // Drops any hover or press left from an earlier run before the first painting.
    ScreenModeButtonState = ScreenModeButtons{};
    Paint(*window);
    int result = 2;
    for (;;) {
        platform::DialogEvent event = window->WaitEvent(TimerMilliseconds);
        if (ScreenModeDialogProc(*window, event, result)) return result;
        // A second start of the program while the dialog is up brings the dialog to the front.
        if (InstanceLock::TakeRaiseRequest()) window->Raise();
    }
}
