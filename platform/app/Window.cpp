/*
 * Passes the making of both kinds of window to the headless or the SDL backend. The backend is
 * looked up at each call, so UseBackend must come before the first window is made.
 */
#include "platform/app/Window.h"

#include "platform/Backend.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

std::unique_ptr<Window> CreateMainWindow(const WindowOptions& options) {
    if (IsHeadless()) return headless::CreateWindow(options);
    return sdl::CreateWindow(options);
}

std::unique_ptr<DialogWindow> OpenDialogWindow(int clientWidth, int clientHeight, const std::string& caption,
                                               const std::string& className) {
    if (IsHeadless()) return headless::OpenDialogWindow(clientWidth, clientHeight, caption, className);
    return sdl::OpenDialogWindow(clientWidth, clientHeight, caption, className);
}

} // namespace platform
