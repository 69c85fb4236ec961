#include <gtest/gtest.h>

#include <string>

#include "platform/clock/Clock.h"
#include "platform/clock/FrameTimer.h"
#include "platform/clock/Timer.h"

namespace {

constexpr std::uint64_t PeriodMicroseconds = 16667; // one 60-fps period, rounded up

// Runs `count` frames that take no time and returns how many of them slept.
int PaceIdleFrames(FrameTimer& timer, int count) {
    int slept = 0;
    for (int i = 0; i < count; ++i) {
        std::uint64_t before = platform::NowMicroseconds();
        timer.Pace();
        if (platform::NowMicroseconds() != before) ++slept;
    }
    return slept;
}

TEST(FrameTimerTest, SixtyFramesLastOneSecondInFramesOfSixteenAndSeventeen) {
    FrameTimer timer;
    timer.SetRate(60);
    CTimer stopwatch;
    int total = 0;
    for (int i = 0; i < 60; ++i) {
        stopwatch.Restart();
        timer.Pace();
        int frame = stopwatch.Elapsed();
        EXPECT_TRUE(frame == 16 || frame == 17) << "frame " << i << " took " << frame;
        total += frame;
    }
    // The period is kept to 1/65536 ms, so a second of frames is within a millisecond of 1000.
    EXPECT_GE(total, 999);
    EXPECT_LE(total, 1000);
    EXPECT_EQ(timer.GetRate(), 60);
}

struct LatenessCase {
    int lateMilliseconds;
    bool late;
    // Idle frames after the late one that run without sleeping (catching up).
    int framesWithoutSleep;
};

class FrameTimerLatenessTest : public testing::TestWithParam<LatenessCase> {};

TEST_P(FrameTimerLatenessTest, LateFlagCatchUpAndRestart) {
    const LatenessCase& c = GetParam();
    FrameTimer timer;
    timer.SetRate(60);
    PaceIdleFrames(timer, 3);
    // The frame's work takes a period plus the lateness, so Pace finds it that far past its deadline.
    platform::AdvanceVirtualClock(PeriodMicroseconds + static_cast<std::uint64_t>(c.lateMilliseconds) * 1000);
    std::uint64_t before = platform::NowMicroseconds();
    timer.Pace();
    EXPECT_EQ(platform::NowMicroseconds(), before) << "a late frame never sleeps";
    EXPECT_EQ(timer.IsLate(), c.late);

    int withoutSleep = 0;
    while (withoutSleep < 100) {
        std::uint64_t start = platform::NowMicroseconds();
        timer.Pace();
        if (platform::NowMicroseconds() != start) break;
        ++withoutSleep;
    }
    EXPECT_EQ(withoutSleep, c.framesWithoutSleep);
    EXPECT_FALSE(timer.IsLate()) << "catching up is not late";
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameTimerLatenessTest,
                         testing::Values(LatenessCase{0, false, 0}, LatenessCase{40, false, 2},
                                         LatenessCase{60, true, 3}, LatenessCase{249, true, 14},
                                         // A stall restarts the schedule: the next frame sleeps a period.
                                         LatenessCase{300, false, 0}),
                         [](const testing::TestParamInfo<LatenessCase>& info) {
                             return "Late" + std::to_string(info.param.lateMilliseconds) + "ms";
                         });

TEST(FrameTimerTest, MeasuredRateNeedsSixteenFrames) {
    FrameTimer timer;
    timer.SetRate(60);
    PaceIdleFrames(timer, 15);
    EXPECT_EQ(timer.MeasuredRate(), 0);
    PaceIdleFrames(timer, 1);
    EXPECT_EQ(timer.MeasuredRate(), 60);

    // Frames twice as long as a period: each one is late by one period and never catches up to
    // three, so the rate measured is 30.
    for (int i = 0; i < 16; ++i) {
        platform::AdvanceVirtualClock(2 * PeriodMicroseconds);
        timer.Pace();
    }
    EXPECT_EQ(timer.MeasuredRate(), 30);
}

TEST(CTimerTest, ReportsAStall) {
    CTimer stopwatch;
    platform::AdvanceVirtualClock(2000 * 1000);
    EXPECT_EQ(stopwatch.Elapsed(), 2000);
    stopwatch.Restart();
    EXPECT_EQ(stopwatch.Elapsed(), 0);
}

} // namespace
