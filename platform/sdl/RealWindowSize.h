#pragma once

struct SDL_Window;

namespace platform::sdl {

// SDL asks the window manager for full screen and takes the desktop's size as reached at once.
// Where nobody carries the request out (a bare X server), the window keeps its size while SDL
// renders for the desktop's, so the top-left part of the scaled picture fills the window. This
// asks the X server for the window's real size and, when it differs from the one SDL renders
// for, gives the window that size (at the desktop's origin when full screen), so the picture is
// scaled to the size the window really has. Changes made to the window later reach SDL as
// configure events, and the scale follows them. Nothing happens on other video drivers.
void MatchRealWindowSize(SDL_Window* window);

} // namespace platform::sdl
