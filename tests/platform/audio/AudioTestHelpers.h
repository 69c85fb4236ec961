#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/clock/Clock.h"

// Moves the headless clock by `milliseconds` and returns what the mixer rendered meanwhile
// (48 stereo frames a millisecond).
inline std::vector<std::int16_t> RenderMilliseconds(int milliseconds) {
    auto& mixer = platform::audio::Mixer::Get();
    mixer.StartCapture();
    platform::AdvanceVirtualClock(static_cast<std::uint64_t>(milliseconds) * 1000);
    return mixer.TakeCapture();
}

inline bool AnyNonZero(const std::vector<std::int16_t>& samples) {
    for (auto s : samples)
        if (s != 0) return true;
    return false;
}
