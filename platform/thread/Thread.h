#pragma once

#include <atomic>
#include <thread>

#include "platform/thread/Event.h"

// A worker thread running the virtual body of a derived class. The body loops while
// IsValid(); Invalidate asks it to end and sets its stop event, so a body that sleeps on
// StopEvent wakes at once. A derived class must call Stop in its own destructor, before
// the members the body uses are gone.
class CThread {
  public:
    CThread() = default;
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Starts the worker; does nothing while one runs.
    void Start();
    // False once a stop was requested.
    bool IsValid() const { return valid.load(); }
    void Invalidate();
    // Requests the stop and waits until the worker has ended.
    void Stop();

  protected:
    virtual void ThreadBody() = 0;
    CEvent& StopEvent() { return stopEvent; }

  private:
    std::thread worker;
    std::atomic<bool> valid{false};
    CEvent stopEvent;
};
