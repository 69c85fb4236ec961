#pragma once

#include "platform/app/AppBase.h"

// The application object of the game: the main window's options and the game's main.
class CTaviskSTGMainWindow : public CAppBase {
  public:
    // Caption, class name, a fixed 640x480 client area with caption, system menu and minimise box.
    int GetWindowOptions(platform::WindowOptions& options);
    // Makes the main frame, runs it, and deletes it (which saves) before the window goes.
    void RunGame();

  protected:
    int WindowOptions(platform::WindowOptions& options) override { return GetWindowOptions(options); }
    void MainBody() override { RunGame(); }
};

// Caption, system menu, minimise box: no resizing, no maximise box.
constexpr unsigned MainWindowStyle = 0x00CA0000;
// The window manager's class of the program's windows.
constexpr const char* MainWindowClassName = "LARKWIND_TRIAL";
