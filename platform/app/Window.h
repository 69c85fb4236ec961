#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The windows the program shows: the main window and the small screen-mode dialog window.
// Each backend makes its own (platform/sdl, platform/headless); everything above only sees
// these interfaces.
namespace platform {

// A window's icon: 0x00RRGGBB pixels, `width` per row; none when empty.
struct WindowIcon {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

// What the application asks of its main window.
struct WindowOptions {
    std::string caption;   // UTF-8
    std::string className; // the window manager's class of the window
    int width = 640;       // client area
    int height = 480;
    std::uint32_t style = 0; // caption, system menu, minimise box: fixed size
    WindowIcon icon;
};

class Window {
  public:
    virtual ~Window() = default;
    // Handles the pending events once, without waiting. False once a close was asked for; the
    // window itself stays until it is destroyed, so the frame in progress can end and save.
    virtual bool PumpEvents() = 0;
    virtual bool IsMinimised() const = 0;
    // Brings the window to the front (a second start of the program asks for it).
    virtual void Raise() = 0;
    // Full screen is the desktop's size with the picture scaled up in whole pixels' look
    // (nearest neighbour, aspect kept, borders black). False when full screen could not be had:
    // the window then stays a window.
    virtual bool SetFullScreen(bool fullScreen) = 0;
    // Shows one picture of RGB565 pixels, `width` per row.
    virtual void Present(const std::uint16_t* pixels, int width, int height) = 0;
};

// Null when no window can be made (no display).
std::unique_ptr<Window> CreateMainWindow(const WindowOptions& options);

enum class DialogKey { Other, Enter, Escape };

struct DialogEvent {
    enum class Kind { MouseMove, ButtonDown, ButtonUp, KeyUp, Close, Timer };
    Kind kind = Kind::Timer;
    int x = 0; // client coordinates for the mouse events
    int y = 0;
    DialogKey key = DialogKey::Other;
};

// A small fixed-size window, centred on the desktop, that shows one picture and reports the
// mouse, key releases and its close box.
class DialogWindow {
  public:
    virtual ~DialogWindow() = default;
    // The next event; Kind::Timer when `timeoutMilliseconds` passed without one.
    virtual DialogEvent WaitEvent(int timeoutMilliseconds) = 0;
    // Shows a picture of 0x00RRGGBB pixels, `width` per row, covering the client area.
    virtual void Show(const std::uint32_t* pixels, int width, int height) = 0;
    // While captured, the window keeps getting the mouse outside its area.
    virtual void CaptureMouse(bool capture) = 0;
    // The cursor's position in client coordinates, wherever it is on the desktop.
    virtual void CursorPosition(int& x, int& y) = 0;
    virtual void Raise() = 0;
    virtual void SetIcon(const WindowIcon& icon) = 0;
};

// Null when the window cannot be made. `className` is the window manager's class, the main
// window's: the dialog is one of the program's windows.
std::unique_ptr<DialogWindow> OpenDialogWindow(int clientWidth, int clientHeight, const std::string& caption,
                                               const std::string& className);

} // namespace platform
