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

// Frames a change of gain takes to settle.
constexpr int GlideFrames = platform::audio::GainGlide::GlideFrames;

inline bool AnyNonZero(const std::vector<std::int16_t>& samples, int fromFrame = 0) {
    for (std::size_t i = 2 * static_cast<std::size_t>(fromFrame); i < samples.size(); ++i)
        if (samples[i] != 0) return true;
    return false;
}

// The left sample once a change of gain has settled.
inline int Settled(const std::vector<std::int16_t>& samples) {
    return samples.at(2 * GlideFrames);
}
