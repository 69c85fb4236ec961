#pragma once

#include <functional>
#include <memory>

#include "platform/app/Window.h"

// The SDL windows: the main window presents the RGB565 back plane through one streaming
// texture of the same format; the dialog window shows its 32-bit picture the same way.
namespace platform::sdl {

// Whether the main window's present waits for the vertical blank: only when LARKWIND_VSYNC
// is "1". The frame pacer keeps the time either way; on a display that is not 60 Hz the wait
// would fight it and make frames late.
bool WantVsync();

// The frame runner's window mode watches and ends its runs as on the headless backend: the
// listener is called at every pump of the main window with the pump's number (counted from 1),
// before its events are handled; from pump `pump` on the window reports itself closed (0 never).
void SetMainWindowPumpListener(std::function<void(int pump)> listener);
void CloseMainWindowAtPump(int pump);

std::unique_ptr<Window> CreateWindow(const WindowOptions& options);
std::unique_ptr<DialogWindow> OpenDialogWindow(int clientWidth, int clientHeight, const std::string& caption,
                                               const std::string& className);

} // namespace platform::sdl
