#pragma once

#include <memory>
#include <vector>

class CFastPlane;
class CHDCLayer;

namespace platform {
class Window;
}

// The display: a 640x480 RGB565 back plane that every scene draws on, shown in the main window
// of the thread's application. Present first lets every overlay layer draw onto the back plane,
// then shows it; nothing is shown while the window is minimised. The back plane is never cleared
// between frames: screens that do not cover it fill it themselves.
class CFastDraw {
  public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    CFastDraw();
    ~CFastDraw();
    CFastDraw(const CFastDraw&) = delete;
    CFastDraw& operator=(const CFastDraw&) = delete;

    // Only 640x480 at 16 bits is offered. Full screen falls back to a window when it cannot be
    // had. Returns 0 for the mode asked for, 1 when full screen fell back to a window, 2 when
    // there is no window to show it in or the size is not the one offered.
    int ChangeDisplayMode(int width, int height, int bits, bool fullScreen);
    bool IsFullScreen() const { return fullScreen; }

    CFastPlane* GetBackPlane() { return backPlane.get(); }

    // The vertical-blank wait is part of showing the picture (the window's vsync); kept as a
    // call so the frame reads as it runs.
    void WaitForVerticalBlank() {}
    void Present();
    // Pictures shown so far (the frame runner and tests read it).
    int PresentCount() const { return presents; }

    // The overlay layers, drawn in the order they were added. CHDCLayer adds and removes itself.
    void AddLayer(CHDCLayer* layer);
    void RemoveLayer(CHDCLayer* layer);

    // The display made last and still alive; overlay layers join its list.
    static CFastDraw* Current();

  private:
    platform::Window* TargetWindow() const;

    std::unique_ptr<CFastPlane> backPlane;
    std::vector<CHDCLayer*> layers;
    bool fullScreen = false;
    int presents = 0;
    CFastDraw* previous = nullptr;
};
