/*
 * Reads shared decoded samples as stereo frames, from a position each source keeps for itself.
 */
#include "platform/audio/FrameSource.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

int PcmSource::Read(std::int16_t* stereo, int maxFrames) {
    std::int64_t left = data->FrameCount() - position;
    // With 100 frames left and 256 asked for, this gives 100; at the end it gives 0.
    int count = static_cast<int>(std::clamp<std::int64_t>(left, 0, maxFrames));
    const std::int16_t* from = data->samples.data() + position * data->channels;
    if (data->channels == 2) {
        std::memcpy(stereo, from, sizeof(std::int16_t) * 2 * count);
    } else {
        for (int i = 0; i < count; ++i)
            stereo[2 * i] = stereo[2 * i + 1] = from[i];
    }
    position += count;
    return count;
}

bool PcmSource::Seek(std::int64_t frame) {
    // The frame just past the last is allowed; the next Read then returns 0.
    if (frame < 0 || frame > data->FrameCount()) return false;
    position = frame;
    return true;
}

} // namespace platform::audio
