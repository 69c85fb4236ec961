/*
 * Converts mono or stereo samples to stereo at another rate by linear interpolation. The fields
 * describing the file are copied unchanged, so byte offsets into it still map to frames of the
 * result.
 */
#include "platform/audio/PcmData.h"

namespace platform::audio {

PcmData ToStereoAt(const PcmData& pcm, int rate) {
    PcmData out;
    out.rate = rate;
    out.channels = 2;
    out.sourceRate = pcm.sourceRate;
    out.blockAlign = pcm.blockAlign;
    out.sourceFrames = pcm.sourceFrames;
    const std::int64_t frames = pcm.FrameCount();
    if (frames == 0 || pcm.rate <= 0) return out;
    // 16.16 steps through the source, the same stepping a voice uses.
    const std::uint64_t step = (static_cast<std::uint64_t>(pcm.rate) << 16) / rate;
    const std::uint64_t end = static_cast<std::uint64_t>(frames) << 16;
    out.samples.reserve(static_cast<std::size_t>(2 * (end / step + 1)));
    const int c = pcm.channels;
    // From 24000 to 48000 the step is 32768, half a frame: the samples 100, 200 become 100, 150,
    // 200, 200, the last frame being held for want of a next one.
    for (std::uint64_t position = 0; position < end; position += step) {
        std::int64_t at = static_cast<std::int64_t>(position >> 16);
        std::int64_t next = at + 1 < frames ? at + 1 : at;
        float t = static_cast<float>(position & 0xFFFF) / 65536.0f;
        for (int channel = 0; channel < 2; ++channel) {
            // Mono feeds both sides.
            int from = channel < c ? channel : 0;
            float a = pcm.samples[at * c + from], b = pcm.samples[next * c + from];
            float value = a + (b - a) * t;
            // The cast cuts towards zero, so half is added away from zero to round.
            out.samples.push_back(static_cast<std::int16_t>(value < 0 ? value - 0.5f : value + 0.5f));
        }
    }
    return out;
}

} // namespace platform::audio
