#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the machine started, cut to 32 bits, as a tick count is: it seeds the
// effects generator at start, so it must not start with the process, or every run would get
// the same seed. Headless it is the virtual clock, so runs repeat.
std::uint32_t TickCountMilliseconds();

} // namespace platform

// A millisecond stopwatch on the platform clock. It counts whole milliseconds of the clock
// rather than the rounded length of the interval, so successive 16.67-ms frames read 16, 17, 17
// and sixty of them add up to 1000.
class CTimer {
  public:
    CTimer() { Restart(); }
    void Restart();
    int Elapsed() const;

  private:
    std::uint64_t startMilliseconds = 0;
};
