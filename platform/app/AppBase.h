#pragma once

#include <memory>

#include "platform/app/Window.h"

// The application object: it owns the main window and runs the game's main body with it.
// Run is inline on the calling thread: ask the window options, make the window, run the body,
// destroy the window. A close request from the window only marks the application as no longer
// valid; the window goes when the body has returned, after the game has saved.
class CAppBase {
  public:
    CAppBase();
    virtual ~CAppBase();
    CAppBase(const CAppBase&) = delete;
    CAppBase& operator=(const CAppBase&) = delete;

    // Returns 0 after the body ran, 1 when the window could not be made (the body does not run).
    int Run();

    // Handles the pending window messages once without waiting; false once the window was closed.
    // A second start of the program asking this one to come to the front is answered here too.
    bool PumpMessages();
    bool IsValid() const { return valid; }

    // The main window while Run runs, else null.
    platform::Window* GetWindow() const { return window.get(); }

  protected:
    // Fills the options of the main window; returns 0.
    virtual int WindowOptions(platform::WindowOptions& options);
    // The game's main, called once the window exists.
    virtual void MainBody() = 0;

  private:
    std::unique_ptr<platform::Window> window;
    bool valid = true;
};

// The application object registered for the calling thread (the one whose Run is running).
class CAppManager {
  public:
    static CAppBase* FindAppOfThread();
};

// The base of the game's main frame: a frame registered for the calling thread while it exists,
// whose main function is Run.
class CAppFrame {
  public:
    CAppFrame();
    virtual ~CAppFrame();
    CAppFrame(const CAppFrame&) = delete;
    CAppFrame& operator=(const CAppFrame&) = delete;

    virtual void Run() = 0;

    static CAppFrame* FindFrameOfThread();
};
