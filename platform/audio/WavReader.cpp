#include "platform/audio/WavReader.h"

#include <cstring>

namespace platform::audio {

namespace {

// Bounded little-endian reader; one read past the end fails it and every later read.
class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool Ok() const { return ok; }
    std::size_t Position() const { return position; }
    std::size_t Left() const { return ok ? size - position : 0; }

    bool Has(std::size_t count) {
        if (!ok || count > size - position) ok = false;
        return ok;
    }
    std::uint32_t U16() {
        if (!Has(2)) return 0;
        std::uint32_t value = data[position] | (data[position + 1] << 8);
        position += 2;
        return value;
    }
    std::uint32_t U32() {
        if (!Has(4)) return 0;
        std::uint32_t value = data[position] | (data[position + 1] << 8) | (data[position + 2] << 16) |
                              (static_cast<std::uint32_t>(data[position + 3]) << 24);
        position += 4;
        return value;
    }
    bool Tag(const char* tag) {
        if (!Has(4)) return false;
        bool same = std::memcmp(data + position, tag, 4) == 0;
        position += 4;
        return same;
    }
    const std::uint8_t* Take(std::size_t count) {
        if (!Has(count)) return nullptr;
        const std::uint8_t* at = data + position;
        position += count;
        return at;
    }

  private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    bool ok = true;
};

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

bool ReadFormat(ByteReader chunk, Format& format) {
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
    return format.blockAlign == format.channels * format.bits / 8;
}

} // namespace

std::optional<PcmData> ParseWav(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes.data(), bytes.size());
    if (!in.Tag("RIFF")) return std::nullopt;
    in.U32();
    if (!in.Tag("WAVE")) return std::nullopt;

    Format format;
    while (in.Ok() && in.Left() >= 8) {
        char id[4];
        std::memcpy(id, bytes.data() + in.Position(), 4);
        in.Take(4);
        std::uint32_t chunkSize = in.U32();
        const std::uint8_t* content = in.Take(chunkSize);
        if (!content) return std::nullopt;
        if (chunkSize % 2 == 1 && in.Left() > 0) in.Take(1);

        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!ReadFormat(ByteReader(content, chunkSize), format)) return std::nullopt;
            format.found = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!format.found) return std::nullopt;
            std::size_t frames = chunkSize / format.blockAlign;
            if (frames == 0 || frames / format.rate >= MaxSeconds) return std::nullopt;
            PcmData pcm;
            pcm.rate = static_cast<int>(format.rate);
            pcm.channels = static_cast<int>(format.channels);
            pcm.sourceRate = pcm.rate;
            pcm.blockAlign = static_cast<int>(format.blockAlign);
            pcm.sourceFrames = static_cast<std::int64_t>(frames);
            std::size_t count = frames * format.channels;
            pcm.samples.resize(count);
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
