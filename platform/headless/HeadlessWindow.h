#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/Window.h"

// The headless windows: nothing is shown. What the program asked of them is recorded, and a
// test or the frame runner steers them: a close request after a number of pumps, a minimised
// window, events for the screen-mode dialog.
namespace platform::headless {

struct WindowRecord {
    bool created = false;
    bool open = false; // made and not yet destroyed
    WindowOptions options;
    bool fullScreen = false;
    int modeChanges = 0;
    int pumps = 0;
    int presents = 0;
    int raises = 0;
    // Pumps seen when the window was destroyed (0 while open).
    int pumpsAtDestroy = 0;
    // The last picture presented.
    std::vector<std::uint16_t> lastPicture;
    int lastWidth = 0;
    int lastHeight = 0;
};

// Forgets the record and every steering setting.
void ResetWindows();
const WindowRecord& MainWindowRecord();

// The close box is clicked during pump number `pump` (counted from 1); 0 never.
void CloseMainWindowAtPump(int pump);
void SetMainWindowMinimised(bool minimised);
// Called at every pump of the main window with the pump's number (counted from 1), before the
// close request of that pump is decided. The frame runner watches the frames through it.
void SetMainWindowPumpListener(std::function<void(int pump)> listener);
// Full screen requests fail, as on a display that has no such mode.
void RefuseFullScreen(bool refuse);

// The dialog takes these events in order; once they run out it gets the close box.
void QueueDialogEvents(const std::vector<DialogEvent>& events);
// A dialog window that cannot be opened.
void FailDialogWindow(bool fail);
struct DialogRecord {
    int opened = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    std::string caption;
    int shows = 0;
    bool captured = false;
    int raises = 0;
    int iconWidth = 0; // 0 without an icon
    std::vector<std::uint32_t> lastPicture;
};
const DialogRecord& DialogWindowRecord();
// Where the cursor is (client coordinates) when the dialog asks.
void SetDialogCursor(int x, int y);

std::unique_ptr<Window> CreateWindow(const WindowOptions& options);
std::unique_ptr<DialogWindow> OpenDialogWindow(int clientWidth, int clientHeight, const std::string& caption,
                                               const std::string& className);

} // namespace platform::headless
