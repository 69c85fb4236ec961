#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// Encodes 16-bit PCM samples (interleaved when stereo) as a RIFF WAVE file:
//   0 "RIFF", 4 size - 8, 8 "WAVE", 12 "fmt ", 16 16, 20 format 1, 22 channels,
//   24 rate, 28 byte rate, 32 block align, 34 bits 16, 36 "data", 40 data size, 44 samples.
// The sound data starts at byte 44, so a loop point (a byte offset into the data)
// of sample frame n is n x channels x 2.
std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int rate, int channels);

} // namespace tools
