/*
 * Builds a complete WAVE file in memory: EncodeWav16 appends the header fields in file order, then
 * the samples. The helpers write each number low byte first by shifting, so the result does not
 * depend on the host's byte order.
 */
#include "tools/lib/WavWriter.h"

#include <cstring>

namespace tools {
namespace {

void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

// Keeps the low 16 bits of v; sample -2 arrives as FFFE hex and is written as FE FF.
void Append16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void AppendTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}

} // namespace

std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int rate, int channels) {
    // Stereo samples are counted singly: 100 stereo frames are 200 samples, so 400 bytes.
    const std::uint32_t dataSize = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    AppendTag(out, "RIFF");
    // The size field leaves out the tag and itself: 44 + dataSize - 8.
    Append32(out, 36 + dataSize);
    AppendTag(out, "WAVE");
    AppendTag(out, "fmt ");
    Append32(out, 16);
    Append16(out, 1);
    Append16(out, std::uint32_t(channels));
    Append32(out, std::uint32_t(rate));
    // 44100 frames a second in stereo give 176400 bytes a second.
    Append32(out, std::uint32_t(rate * channels * 2));
    Append16(out, std::uint32_t(channels * 2));
    Append16(out, 16);
    AppendTag(out, "data");
    Append32(out, dataSize);
    for (std::int16_t s : samples)
        Append16(out, std::uint16_t(s));
    return out;
}

} // namespace tools
