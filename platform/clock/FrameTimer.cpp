/*
 * Holds frames to a running deadline that each Pace moves on by one period. Times come from the
 * platform clock in microseconds, are compared in the finer schedule units and are turned back for
 * the sleep. Each frame start also goes into a ring, from which MeasuredRate takes its average.
 */
#include "platform/clock/FrameTimer.h"

#include "platform/clock/Clock.h"

namespace {

constexpr std::uint64_t UnitsPerMillisecond = 65536;
constexpr std::uint64_t RestartLateness = 250 * UnitsPerMillisecond;

std::uint64_t MicrosecondsToUnits(std::uint64_t microseconds) {
    return microseconds * UnitsPerMillisecond / 1000;
}

// Rounded up, so that a sleep never wakes before the deadline.
std::uint64_t UnitsToMicroseconds(std::uint64_t units) {
    return (units * 1000 + UnitsPerMillisecond - 1) / UnitsPerMillisecond;
}

} // namespace

FrameTimer::FrameTimer() {
    SetRate(60);
}

void FrameTimer::SetRate(int framesPerSecond) {
    rate = framesPerSecond < 1 ? 1 : framesPerSecond;
    // At 60 this is 65536000 / 60 = 1092266, rounded down; sixty periods fall 40 units short of a
    // second, less than a microsecond.
    period = 1000 * UnitsPerMillisecond / static_cast<std::uint64_t>(rate);
    std::uint64_t now = platform::NowMicroseconds();
    deadline = MicrosecondsToUnits(now);
    late = false;
    startCount = 0;
    startNext = 0;
    // Fills the first ring entry, so 16 paced frames complete all 17.
    RecordStart(now);
}

void FrameTimer::Pace() {
    // Counted from the old deadline, not from now, so lateness is not passed on to later frames.
    deadline += period;
    std::uint64_t now = MicrosecondsToUnits(platform::NowMicroseconds());
    late = false;
    if (now < deadline) {
        platform::SleepUntilMicroseconds(UnitsToMicroseconds(deadline));
    } else if (now - deadline >= RestartLateness) {
        deadline = now;
    } else {
        late = now - deadline >= 3 * period;
    }
    RecordStart(platform::NowMicroseconds());
}

void FrameTimer::RecordStart(std::uint64_t nowMicroseconds) {
    starts[static_cast<std::size_t>(startNext)] = nowMicroseconds;
    startNext = (startNext + 1) % static_cast<int>(starts.size());
    if (startCount < static_cast<int>(starts.size())) ++startCount;
}

int FrameTimer::MeasuredRate() const {
    if (startCount < static_cast<int>(starts.size())) return 0;
    // startNext is the oldest entry once the ring is full; the newest is just before it.
    std::uint64_t oldest = starts[static_cast<std::size_t>(startNext)];
    // With startNext at 3, the newest is at (3 + 16) % 17 = 2.
    std::uint64_t newest = starts[static_cast<std::size_t>((startNext + MeasuredFrames) % starts.size())];
    std::uint64_t span = newest - oldest;
    if (span == 0) return 0;
    // Half the span rounds to nearest: 266672 microseconds give 60, not 59.
    return static_cast<int>((MeasuredFrames * 1000000ULL + span / 2) / span);
}
