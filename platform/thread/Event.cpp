/*
 * Builds the event from a flag, a mutex and a condition variable; a successful wait clears the
 * flag under the lock, so one Set releases one waiter.
 */
#include "platform/thread/Event.h"

#include <chrono>

void CEvent::Set() {
    {
        std::lock_guard lock(mutex);
        signalled = true;
    }
    changed.notify_one();
}

void CEvent::Reset() {
    std::lock_guard lock(mutex);
    signalled = false;
}

void CEvent::Wait() {
    std::unique_lock lock(mutex);
    // The predicate guards against spurious wake-ups and returns at once when the flag is already
    // set.
    changed.wait(lock, [this] { return signalled; });
    signalled = false;
}

bool CEvent::WaitFor(int milliseconds) {
    std::unique_lock lock(mutex);
    if (!changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return signalled; }))
        return false;
    signalled = false;
    return true;
}
