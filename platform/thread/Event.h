#pragma once

#include <condition_variable>
#include <mutex>

// An auto-reset event: Set leaves it signalled until one waiter takes the signal, so a
// wake-up given before the waiter arrives is never lost.
class CEvent {
  public:
    void Set();
    void Reset();
    // Waits for the signal and takes it.
    void Wait();
    // Waits at most `milliseconds`; true when the signal was taken.
    bool WaitFor(int milliseconds);

  private:
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
};
