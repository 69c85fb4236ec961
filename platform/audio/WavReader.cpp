/*
 * Parses a WAV held in memory into 16-bit samples. ParseWav walks the chunks in file order, has
 * ReadFormat check and store the format, and converts and returns the first data chunk after it,
 * leaving the rest unread. BoundedReader keeps the bounds, and its error flag sticks, so a run of
 * reads can share one check.
 */
#include "platform/audio/WavReader.h"

#include <cstring>

#include "platform/files/BoundedReader.h"

namespace platform::audio {

namespace {

// True when the next four bytes are there and spell the tag; they are read either way.
bool Tag(BoundedReader& in, const char* tag) {
    const std::uint8_t* at = in.Bytes(4);
    return at && std::memcmp(at, tag, 4) == 0;
}

constexpr std::uint32_t FormatPcm = 1;
constexpr std::uint32_t FormatExtensible = 0xFFFE;
constexpr std::uint32_t MinRate = 1000;
constexpr std::uint32_t MaxRate = 384000;
// Sounds are held at the mix rate once loaded; longer ones would not fit in memory.
constexpr std::uint64_t MaxSeconds = 15 * 60;

struct Format {
    std::uint32_t channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool found = false;
};

// The reader is a copy confined to the chunk, so a short chunk fails the Ok test below instead of
// running on into the next one. The extensible form needs 26 bytes, up to the first two of its
// sub-format.
bool ReadFormat(BoundedReader chunk, Format& format) {
    std::uint32_t tag = chunk.U16();
    format.channels = chunk.U16();
    format.rate = chunk.U32();
    chunk.U32();
    format.blockAlign = chunk.U16();
    format.bits = chunk.U16();
    if (tag == FormatExtensible) {
        chunk.U16(); // extension size
        chunk.U16(); // valid bits
        chunk.U32(); // channel mask
        tag = chunk.U16();
    }
    if (!chunk.Ok() || tag != FormatPcm) return false;
    if (format.channels < 1 || format.channels > 2) return false;
    if (format.bits != 8 && format.bits != 16) return false;
    if (format.rate < MinRate || format.rate > MaxRate) return false;
    // 16-bit stereo must give 2 * 16 / 8 = 4. The match also rules out a block align of 0, by
    // which ParseWav divides.
    return format.blockAlign == format.channels * format.bits / 8;
}

} // namespace

std::optional<PcmData> ParseWav(const std::vector<std::uint8_t>& bytes) {
    BoundedReader in(bytes.data(), bytes.size());
    if (!Tag(in, "RIFF")) return std::nullopt;
    in.U32();
    if (!Tag(in, "WAVE")) return std::nullopt;

    Format format;
    while (in.Ok() && in.Remaining() >= 8) {
        const std::uint8_t* id = in.Bytes(4);
        std::uint32_t chunkSize = in.U32();
        const std::uint8_t* content = in.Bytes(chunkSize);
        if (!content) return std::nullopt;
        // The chunk size leaves out the pad byte, and a last chunk of odd size may lack it.
        if (chunkSize % 2 == 1 && in.Remaining() > 0) in.Skip(1);

        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!ReadFormat(BoundedReader(content, chunkSize), format)) return std::nullopt;
            format.found = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!format.found) return std::nullopt;
            // A partial frame at the end is dropped.
            std::size_t frames = chunkSize / format.blockAlign;
            // Compares whole seconds: at 44100 Hz, 39689999 frames give 899 and pass, 39690000
            // give 900 and are refused.
            if (frames == 0 || frames / format.rate >= MaxSeconds) return std::nullopt;
            PcmData pcm;
            pcm.rate = static_cast<int>(format.rate);
            pcm.channels = static_cast<int>(format.channels);
            pcm.sourceRate = pcm.rate;
            pcm.blockAlign = static_cast<int>(format.blockAlign);
            pcm.sourceFrames = static_cast<std::int64_t>(frames);
            std::size_t count = frames * format.channels;
            pcm.samples.resize(count);
            // 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
            // 32512.
            if (format.bits == 8) {
                for (std::size_t i = 0; i < count; ++i)
                    pcm.samples[i] = static_cast<std::int16_t>((content[i] - 128) * 256);
            } else {
                for (std::size_t i = 0; i < count; ++i)
                    pcm.samples[i] = static_cast<std::int16_t>(content[2 * i] | (content[2 * i + 1] << 8));
            }
            return pcm;
        }
    }
    return std::nullopt;
}

} // namespace platform::audio
