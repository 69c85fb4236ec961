#pragma once

#include <cstdint>
#include <functional>

// The one clock of the platform. On the SDL backend it is the monotonic system clock and
// sleeping really sleeps; on the headless backend it is a virtual clock that moves only
// when told to (the frame pacer moves it to the next frame's deadline), so tests and tools
// run frames as fast as they can and always see the same times.
namespace platform {

// Microseconds since an arbitrary start; never goes backwards.
std::uint64_t NowMicroseconds();

// Returns at or after `deadline` (microseconds on the same scale). Headless: moves the
// virtual clock to the deadline at once (never backwards) and returns.
void SleepUntilMicroseconds(std::uint64_t deadline);

// Headless only: moves the virtual clock forward, as a stall would (tests of lateness).
void AdvanceVirtualClock(std::uint64_t microseconds);

// Called with the new time whenever the virtual clock moves; the headless audio device
// mixes the time that passed. Returns an id for RemoveVirtualClockListener.
int AddVirtualClockListener(std::function<void(std::uint64_t now)> listener);
void RemoveVirtualClockListener(int id);

} // namespace platform
