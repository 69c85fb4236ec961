/*
 * Tells the time and sleeps on one of two clocks, picked by IsHeadless at each call. Headless
 * sleeps and explicit advances both go through MoveVirtualClockTo, which sets the counter first
 * and then calls the listeners in the order of their ids.
 */
#include "platform/clock/Clock.h"

#include <chrono>
#include <map>
#include <thread>

#include "platform/Backend.h"

namespace platform {

namespace {

std::uint64_t virtualNow = 0;
std::map<int, std::function<void(std::uint64_t)>> listeners;
int nextListenerId = 1;

std::uint64_t SystemMicroseconds() {
    using namespace std::chrono;
    // Set by the first call, so readings count from there.
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now() - start).count());
}

void MoveVirtualClockTo(std::uint64_t time) {
    // A move to the same or an earlier time notifies nobody.
    if (time <= virtualNow) return;
    virtualNow = time;
    // Copy first: a listener may add or remove listeners.
    auto current = listeners;
    for (auto& [id, listener] : current) listener(virtualNow);
}

} // namespace

std::uint64_t NowMicroseconds() { return IsHeadless() ? virtualNow : SystemMicroseconds(); }

void SleepUntilMicroseconds(std::uint64_t deadline) {
    if (IsHeadless()) {
        MoveVirtualClockTo(deadline);
        return;
    }
    std::uint64_t now = SystemMicroseconds();
    // The test keeps the unsigned difference from wrapping once the deadline has passed.
    if (deadline > now) std::this_thread::sleep_for(std::chrono::microseconds(deadline - now));
}

void AdvanceVirtualClock(std::uint64_t microseconds) { MoveVirtualClockTo(virtualNow + microseconds); }

int AddVirtualClockListener(std::function<void(std::uint64_t)> listener) {
    int id = nextListenerId++;
    listeners.emplace(id, std::move(listener));
    return id;
}

void RemoveVirtualClockListener(int id) { listeners.erase(id); }

} // namespace platform
