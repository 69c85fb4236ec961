#pragma once

// The platform layer runs on one of two backends, chosen once at start:
// SDL for the real program, headless (no window, no audio device, virtual clock,
// scripted keys) for tests, tools and benchmarks. Both share every piece of
// platform code that is not a device; only window, present, input devices,
// audio device, clock and the screen-mode dialog differ.
namespace platform {

enum class Backend { Sdl, Headless };

// Chooses the backend; call before anything of the platform is made.
void UseBackend(Backend backend);
Backend ActiveBackend();
inline bool IsHeadless() { return ActiveBackend() == Backend::Headless; }

} // namespace platform
