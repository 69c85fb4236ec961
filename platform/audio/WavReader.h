#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/PcmData.h"

namespace platform::audio {

// RIFF WAVE, little-endian, in file order:
//   0  "RIFF"   4  u32 size of what follows (not trusted)   8  "WAVE"
//   12 chunks: id[4], u32 size, size bytes of content, one pad byte when size is odd.
//   "fmt " (at least 16 bytes): u16 format (1 PCM, 0xFFFE extensible whose sub-format
//          starts with 1), u16 channels, u32 rate, u32 bytes per second, u16 block align,
//          u16 bits per sample.
//   "data": the sample frames, block align bytes each; 8-bit samples are unsigned,
//          16-bit signed.
// Other chunks are skipped. PCM of 8 or 16 bits, mono or stereo, any rate from 1 kHz to
// 384 kHz, up to 15 minutes long, is accepted; anything else, a chunk that runs past the
// end, or no sample frame at all gives nothing.
std::optional<PcmData> ParseWav(const std::vector<std::uint8_t>& bytes);

} // namespace platform::audio
