/*
 * Provides the game's main window and the start-up dialog window on SDL, both drawing a picture of
 * fixed size through a streaming texture. The caller hands over finished pixels; the renderer
 * scales them to the window. The main window is driven by pumping events once per call, which also
 * feeds key presses to the keyboard reader, while the dialog blocks for its next event or a
 * timeout. Both share SDL's video subsystem, which outlives the dialog and ends with the main
 * window. The pump listener and the closing pump are file-level settings read at each pump.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/input/sdl/SdlKeys.h"
#include "platform/sdl/RealWindowSize.h"

namespace platform::sdl {

namespace {

// The frame runner's steering of the main window (see SdlWindow.h).
std::function<void(int)> pumpListener;
// Number of the pump at which the main window closes itself; 0 means it does not.
int closeAtPump = 0;

// SDL's video starts with the first window and stays for the next: the dialog's window is
// followed by the main window, and starting video a second time can fail on a busy X server.
// The main window ends it. X11 reads the window class from the environment when video starts,
// so the dialog, which comes first, is given the main window's class.
class VideoUse {
  public:
    VideoUse(const std::string& className, bool endsVideo) : endsVideo(endsVideo) {
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            ok = true;
            return;
        }
        // The last argument 0 keeps a class the user has already set in the environment.
        if (!className.empty()) setenv("SDL_VIDEO_X11_WMCLASS", className.c_str(), 0);
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~VideoUse() {
        // The main window quits video even when the dialog started it: SDL counts starts, and the
        // second user found video running and added none.
        if (ok && endsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoUse(const VideoUse&) = delete;
    VideoUse& operator=(const VideoUse&) = delete;
    bool ok = false;

  private:
    bool endsVideo;
};

// A window with a renderer and one streaming texture of a fixed picture size.
struct Surface {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;

    // Returns false as soon as a needed part cannot be made; what exists by then is released by
    // the destructor.
    bool Make(const std::string& caption, int width, int height, Uint32 pixelFormat, bool vsync) {
        window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, 0);
        if (!window) return false;
        // SDL reads this hint when a texture is created, so it has to be set before the texture
        // below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        // Without an accelerated renderer, drawing falls back to software, and the vsync wish is
        // dropped.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return false;
        // The logical size keeps the picture's aspect and scales it by nearest neighbour when the
        // window is larger (full screen).
        SDL_RenderSetLogicalSize(renderer, width, height);
        texture = SDL_CreateTexture(renderer, pixelFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        return texture != nullptr;
    }

    // The pitch is the length of a row in bytes. Clearing to black also paints the bars beside a
    // picture whose aspect differs from the window's.
    void Show(const void* pixels, int pitch) {
        SDL_UpdateTexture(texture, nullptr, pixels, pitch);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    // Goes in reverse order of creation, since the texture belongs to the renderer and the
    // renderer to the window.
    ~Surface() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

void SetWindowIcon(SDL_Window* window, const WindowIcon& icon) {
    if (icon.pixels.empty() || icon.width <= 0 || icon.height <= 0) return;
    // The surface borrows the icon's pixels rather than copying them. A row is width * 4 bytes, so
    // an icon 32 pixels wide has a pitch of 128.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon, so the surface can go; freeing it leaves the borrowed
    // pixels alone.
    SDL_FreeSurface(surface);
}

// A quit request counts for whichever window asks; a close event has to carry this window's id.
bool IsCloseOf(const SDL_Event& event, SDL_Window* window) {
    if (event.type == SDL_QUIT) return true;
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
           event.window.windowID == SDL_GetWindowID(window);
}

class SdlMainWindow : public Window {
  public:
    explicit SdlMainWindow(const WindowOptions& options)
        : video(options.className, true), width(options.width), height(options.height) {
        // The surface is made only once video runs; otherwise made stays false and CreateWindow
        // discards the object.
        if (video.ok)
            made = surface.Make(options.caption, width, height, SDL_PIXELFORMAT_RGB565, WantVsync());
        if (made) SetWindowIcon(surface.window, options.icon);
    }
    bool Made() const { return made; }

    bool PumpEvents() override {
        ++pumps;
        // The listener runs before the close check and before the queue is read. It can therefore
        // close the window at this very pump, and events it queues are handled in the same pump.
        if (pumpListener) pumpListener(pumps);
        if (closeAtPump > 0 && pumps >= closeAtPump) closed = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Once set, closed stays set, so later pumps return false as well. The loop still
            // empties the queue.
            if (IsCloseOf(event, surface.window)) closed = true;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                MatchRealWindowSize(surface.window);
            // Automatic repeats are left out: a key held down is already seen in SDL's keyboard
            // state, and a repeat is not a new press.
            if (event.type == SDL_KEYDOWN && !event.key.repeat)
                input::sdl::NoteKeyPressed(event.key.keysym.scancode);
        }
        return !closed;
    }
    bool IsMinimised() const override {
        return (SDL_GetWindowFlags(surface.window) & SDL_WINDOW_MINIMIZED) != 0;
    }
    void Raise() override {
        SDL_RestoreWindow(surface.window);
        SDL_RaiseWindow(surface.window);
    }
    bool SetFullScreen(bool fullScreen) override {
        if (!fullScreen) {
            SDL_SetWindowFullscreen(surface.window, 0);
            // Without a window manager nothing gives the window its own size back but this.
            SDL_SetWindowSize(surface.window, width, height);
            SDL_RaiseWindow(surface.window);
            return true;
        }
        // Desktop full screen keeps the display's mode and lets the renderer scale the picture up.
        if (SDL_SetWindowFullscreen(surface.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            MatchRealWindowSize(surface.window);
            return true;
        }
        // Goes back to a plain window after a failure, so that a false result means windowed.
        SDL_SetWindowFullscreen(surface.window, 0);
        return false;
    }
    void Present(const std::uint16_t* pixels, int pictureWidth, int pictureHeight) override {
        // A picture of another size is dropped, because the texture update reads exactly width by
        // height pixels.
        if (pictureWidth != width || pictureHeight != height) return;
        // RGB565 takes two bytes a pixel, so a width of 640 gives a pitch of 1280.
        surface.Show(pixels, width * 2);
    }

  private:
    // Has to stay declared before surface: members are destroyed in reverse order, so the window
    // is gone before video ends.
    VideoUse video;
    Surface surface;
    int width;
    int height;
    bool made = false;
    bool closed = false;
    int pumps = 0;
};

class SdlDialogWindow : public DialogWindow {
  public:
    SdlDialogWindow(int clientWidth, int clientHeight, const std::string& caption,
                    const std::string& className)
        : video(className, false), width(clientWidth), height(clientHeight) {
        if (video.ok) made = surface.Make(caption, width, height, SDL_PIXELFORMAT_RGB888, false);
    }
    // The body runs before the members are destroyed, so the mouse is let go while the window
    // still exists.
    ~SdlDialogWindow() override { SDL_CaptureMouse(SDL_FALSE); }
    bool Made() const { return made; }

    DialogEvent WaitEvent(int timeoutMilliseconds) override {
        SDL_Event event;
        Uint32 start = SDL_GetTicks();
        for (;;) {
            // The time limit covers the whole call, so ignored events do not extend it: with a
            // limit of 100, an ignored event after 30 leaves 70. A limit of zero or less returns
            // Timer without looking at the queue. The unsigned subtraction stays right when the
            // tick counter wraps.
            int left = timeoutMilliseconds - static_cast<int>(SDL_GetTicks() - start);
            if (left <= 0 || !SDL_WaitEventTimeout(&event, left))
                return DialogEvent{DialogEvent::Kind::Timer};
            DialogEvent result;
            if (IsCloseOf(event, surface.window)) {
                result.kind = DialogEvent::Kind::Close;
                return result;
            }
            switch (event.type) {
            case SDL_MOUSEMOTION:
                result.kind = DialogEvent::Kind::MouseMove;
                result.x = event.motion.x, result.y = event.motion.y;
                return result;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // This break leaves the switch, not the loop, so other buttons are ignored and the
                // wait goes on.
                if (event.button.button != SDL_BUTTON_LEFT) break;
                result.kind = event.type == SDL_MOUSEBUTTONDOWN ? DialogEvent::Kind::ButtonDown
                                                                : DialogEvent::Kind::ButtonUp;
                result.x = event.button.x, result.y = event.button.y;
                return result;
            case SDL_KEYUP:
                result.kind = DialogEvent::Kind::KeyUp;
                // Other keys are reported too, with the key field left at its default.
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    result.key = DialogKey::Enter;
                else if (event.key.keysym.sym == SDLK_ESCAPE)
                    result.key = DialogKey::Escape;
                return result;
            case SDL_WINDOWEVENT:
                // An uncovered window is repainted here from the kept picture, without the caller
                // taking part.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Redraw();
                break;
            default:
                break;
            }
        }
    }
    void Show(const std::uint32_t* pixels, int pictureWidth, int pictureHeight) override {
        if (pictureWidth != width || pictureHeight != height) return;
        // Keeps a copy, so the caller may reuse its buffer and later repaints still have the
        // picture.
        shown.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
        Redraw();
    }
    void CaptureMouse(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }
    void CursorPosition(int& x, int& y) override {
        int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
        SDL_GetGlobalMouseState(&globalX, &globalY);
        SDL_GetWindowPosition(surface.window, &windowX, &windowY);
        // The result is relative to the window and may lie outside it: a pointer at 150 with the
        // window at 200 gives -50.
        x = globalX - windowX;
        y = globalY - windowY;
    }
    void Raise() override { SDL_RaiseWindow(surface.window); }
    void SetIcon(const WindowIcon& icon) override { SetWindowIcon(surface.window, icon); }

  private:
    void Redraw() {
        // Before the first Show there is no picture to repaint, and an early expose event draws
        // nothing.
        if (!shown.empty()) surface.Show(shown.data(), width * 4);
    }

    VideoUse video;
    Surface surface;
    int width;
    int height;
    bool made = false;
    std::vector<std::uint32_t> shown;
};

} // namespace

// The vertical-blank wait is the renderer's vsync.
bool WantVsync() {
    const char* setting = std::getenv("LARKWIND_VSYNC");
    // The wait is off by default; only the exact value 1 turns it on.
    return setting && std::strcmp(setting, "1") == 0;
}

// An empty function removes the listener, since the pump tests it before calling.
void SetMainWindowPumpListener(std::function<void(int pump)> listener) {
    pumpListener = std::move(listener);
}

void CloseMainWindowAtPump(int pump) {
    // A pump number already passed closes the window at the next pump, because the test there is
    // greater or equal.
    closeAtPump = pump;
}

std::unique_ptr<Window> CreateWindow(const WindowOptions& options) {
    auto window = std::make_unique<SdlMainWindow>(options);
    if (!window->Made()) {
        // The message is printed before the half-made window is destroyed, while SDL's error text
        // still belongs to the failure.
        std::fprintf(stderr, "larkwind: the main window cannot be made: %s\n", SDL_GetError());
        return nullptr;
    }
    return window;
}

std::unique_ptr<DialogWindow> OpenDialogWindow(int clientWidth, int clientHeight, const std::string& caption,
                                               const std::string& className) {
    // A missing background gives a zero-sized client area; SDL needs at least one pixel.
    auto window = std::make_unique<SdlDialogWindow>(clientWidth > 0 ? clientWidth : 1,
                                                    clientHeight > 0 ? clientHeight : 1, caption, className);
    if (!window->Made()) {
        std::fprintf(stderr, "larkwind: the screen-mode dialog cannot be made: %s\n", SDL_GetError());
        // The caller has to check for null; the parts already made are released here, but video,
        // if it started, stays on.
        return nullptr;
    }
    return window;
}

} // namespace platform::sdl
