/*
 * Compares SDL's idea of the window size with the X server's and resizes the X window when they
 * differ.
 */
#include "platform/sdl/RealWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::sdl {

void MatchRealWindowSize(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    // SDL fills the structure only when the caller has stated its version.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window xWindow = info.info.x11.window;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    XWindowAttributes real{};
    // Lets the server finish pending requests first, so that the size read is current.
    XSync(display, False);
    if (!XGetWindowAttributes(display, xWindow, &real)) return;
    if (real.width == width && real.height == height) return;
    SDL_Rect desktop{};
    // Desktop full screen includes this bit, so both full-screen modes match.
    const bool fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fullScreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) == 0)
        XMoveResizeWindow(display, xWindow, desktop.x, desktop.y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
    else
        XResizeWindow(display, xWindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
#else
    (void)window;
#endif
}

} // namespace platform::sdl
