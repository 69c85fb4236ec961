#pragma once

#include <array>
#include <cstdint>

// The frame pacer. The schedule is kept in 1/65536 ms so that the fraction of a 60-fps period
// carries from frame to frame (frames of 16 and 17 ms, 60 of them exactly one second). A late
// frame does not sleep and keeps the schedule, so the frames after it catch up; a stall of
// 250 ms or more starts the schedule again from now instead of racing to catch up.
class FrameTimer {
  public:
    FrameTimer();

    // Sets the rate (frames per second, 1 or more) and starts the schedule from now.
    void SetRate(int framesPerSecond);
    int GetRate() const { return rate; }

    // The last step of every frame: sleeps until the frame's deadline unless it has passed.
    void Pace();

    // True when the last Pace found the frame three periods or more past its deadline (and less
    // than 250 ms, which restarts the schedule instead).
    bool IsLate() const { return late; }

    // Frames per second over the last 16 paced frames, rounded; 0 before 16 frames were paced.
    int MeasuredRate() const;

    // The period in 1/65536 ms (tests and the frame runner read it).
    std::uint64_t PeriodUnits() const { return period; }

  private:
    static constexpr int MeasuredFrames = 16;

    int rate = 0;
    std::uint64_t period = 0;   // 1/65536 ms
    std::uint64_t deadline = 0; // 1/65536 ms on the platform clock's scale
    bool late = false;
    // Start times (microseconds) of the last MeasuredFrames + 1 frames, a ring.
    std::array<std::uint64_t, MeasuredFrames + 1> starts{};
    int startCount = 0;
    int startNext = 0;

    void RecordStart(std::uint64_t nowMicroseconds);
};
