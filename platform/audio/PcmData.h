#pragma once

#include <cstdint>
#include <vector>

namespace platform::audio {

// Decoded sample data at the file's own rate: 16-bit signed, 1 or 2 channels interleaved.
// `blockAlign` is the size of one sample frame in the file's own encoding, so byte offsets
// into the file's sound data (loop points, play-from-byte) map to frames exactly.
struct PcmData {
    int rate = 0;
    int channels = 0;
    int blockAlign = 0;
    std::vector<std::int16_t> samples;

    std::int64_t FrameCount() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
    // Size of the sound data as stored in the file.
    std::int64_t DataBytes() const { return FrameCount() * blockAlign; }
};

} // namespace platform::audio
