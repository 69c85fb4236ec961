/*
 * Runs the application inline on the calling thread, and remembers for each thread the running
 * application and the newest frame, which the static finders return.
 */
#include "platform/app/AppBase.h"

#include "platform/instance/InstanceLock.h"

namespace {
thread_local CAppBase* appOfThread = nullptr;
thread_local CAppFrame* frameOfThread = nullptr;
} // namespace

CAppBase::CAppBase() = default;
CAppBase::~CAppBase() = default;

int CAppBase::WindowOptions(platform::WindowOptions&) {
    return 0;
}

int CAppBase::Run() {
    platform::WindowOptions options;
    WindowOptions(options);
    window = platform::CreateMainWindow(options);
    if (!window) return 1;
    valid = true;
    // Put back after the body, so a Run nested inside another application's body leaves the outer
    // one findable.
    CAppBase* outer = appOfThread;
    appOfThread = this;
    MainBody();
    appOfThread = outer;
    window.reset();
    return 0;
}

bool CAppBase::PumpMessages() {
    if (!window) return false;
    // Nothing in the pump sets valid again, so after a close every later call returns false.
    if (!window->PumpEvents()) valid = false;
    if (InstanceLock::TakeRaiseRequest()) window->Raise();
    return valid;
}

CAppBase* CAppManager::FindAppOfThread() {
    return appOfThread;
}

// The newest frame is the thread's until it goes.
CAppFrame::CAppFrame() {
    frameOfThread = this;
}
CAppFrame::~CAppFrame() {
    if (frameOfThread == this) frameOfThread = nullptr;
}
CAppFrame* CAppFrame::FindFrameOfThread() {
    return frameOfThread;
}
