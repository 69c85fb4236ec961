#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/Backend.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Timer.h"

namespace {

// Milliseconds since the machine started, as the kernel reports them (in hundredths of a second).
std::uint64_t UptimeMilliseconds() {
    std::ifstream in("/proc/uptime");
    double seconds = 0;
    in >> seconds;
    return static_cast<std::uint64_t>(seconds * 1000);
}

// On the real backend the tick count runs from the machine's start, not the program's: a
// count that started with the process would give every run the same effects seed.
TEST(TickCount, CountsFromTheMachinesStartOnTheRealBackend) {
    const std::uint64_t before = UptimeMilliseconds();
    platform::UseBackend(platform::Backend::Sdl);
    const std::uint32_t tick = platform::TickCountMilliseconds();
    platform::UseBackend(platform::Backend::Headless);
    const std::uint64_t after = UptimeMilliseconds();
    ASSERT_GT(before, 0u) << "no /proc/uptime";
    // Cut to 32 bits as the count is; the kernel's figure is 10 ms coarse.
    const std::uint32_t sinceBefore = tick - static_cast<std::uint32_t>(before);
    EXPECT_LE(sinceBefore, after - before + 20) << "tick " << tick << ", uptime " << before << " ms";
}

TEST(TickCount, IsTheVirtualClockHeadless) {
    const std::uint32_t start = platform::TickCountMilliseconds();
    EXPECT_EQ(start, platform::NowMicroseconds() / 1000);
    platform::AdvanceVirtualClock(2500000);
    EXPECT_EQ(platform::TickCountMilliseconds() - start, 2500u);
}

} // namespace
