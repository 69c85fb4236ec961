#include "platform/clock/Timer.h"

#include <time.h>

#include "platform/Backend.h"
#include "platform/clock/Clock.h"

namespace {
std::uint64_t NowMilliseconds() {
    return platform::NowMicroseconds() / 1000;
}
} // namespace

namespace platform {
std::uint32_t TickCountMilliseconds() {
    if (IsHeadless()) return static_cast<std::uint32_t>(NowMilliseconds());
    // The boot-time clock also counts the time the machine slept, as a tick count does.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const std::uint64_t milliseconds =
        static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
    return static_cast<std::uint32_t>(milliseconds);
}
} // namespace platform

void CTimer::Restart() {
    startMilliseconds = NowMilliseconds();
}

int CTimer::Elapsed() const {
    return static_cast<int>(NowMilliseconds() - startMilliseconds);
}
