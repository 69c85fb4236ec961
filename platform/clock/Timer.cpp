#include "platform/clock/Timer.h"

#include "platform/clock/Clock.h"

namespace {
std::uint64_t NowMilliseconds() {
    return platform::NowMicroseconds() / 1000;
}
} // namespace

namespace platform {
std::uint32_t TickCountMilliseconds() {
    return static_cast<std::uint32_t>(NowMilliseconds());
}
} // namespace platform

void CTimer::Restart() {
    startMilliseconds = NowMilliseconds();
}

int CTimer::Elapsed() const {
    return static_cast<int>(NowMilliseconds() - startMilliseconds);
}
