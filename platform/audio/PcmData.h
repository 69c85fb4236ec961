#pragma once

#include <cstdint>
#include <vector>

namespace platform::audio {

// Decoded sample data: 16-bit signed, 1 or 2 channels interleaved, at `rate`. It remembers
// the file's own encoding (rate, frame size and frame count), so byte offsets into the
// file's sound data (loop points, play-from-byte) map to frames of the data exactly.
struct PcmData {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    int sourceRate = 0;
    int blockAlign = 0;
    std::int64_t sourceFrames = 0;

    std::int64_t FrameCount() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
    // Size of the sound data as stored in the file.
    std::int64_t DataBytes() const { return sourceFrames * blockAlign; }
    // The frame of the data where byte `offset` of the file's sound data (rounded down to a
    // whole frame of the file) is heard; FrameCount() for an offset at or past the end.
    std::int64_t FrameOfByte(std::int64_t offset) const {
        if (offset <= 0) return 0;
        const std::int64_t sourceFrame = offset / blockAlign;
        // Checked before scaling: a loop-point file may hold any 64-bit number.
        if (sourceFrame >= sourceFrames) return FrameCount();
        return sourceFrame * rate / sourceRate;
    }
};

// The same sound as stereo at `rate`, linearly interpolated between the source frames, so
// that a voice plays it without resampling.
PcmData ToStereoAt(const PcmData& pcm, int rate);

} // namespace platform::audio
