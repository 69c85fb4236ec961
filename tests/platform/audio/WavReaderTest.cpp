/*
 * Checks ParseWav on WAV images built in memory, without touching a disk. Good input must yield
 * signed 16-bit samples together with the file's own rate, channels and block size; bad input must
 * yield an empty result. Most malformed cases are made by cutting, reordering or patching one
 * valid file.
 */
#include <gtest/gtest.h>

#include "platform/audio/WavReader.h"
#include "support/SoundFixtures.h"

namespace {

using platform::audio::ParseWav;

// Converting char to uint8_t keeps the bit pattern, so bytes from 0x80 up arrive intact.
std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(WavReader, ConvertsEightAndSixteenBitToSigned16) {
    auto mono8 = ParseWav(Bytes(WavBytes(22050, 1, 8, {0, 128, 255})));
    ASSERT_TRUE(mono8);
    EXPECT_EQ(mono8->rate, 22050);
    EXPECT_EQ(mono8->blockAlign, 1);
    // 8-bit samples are unsigned around 128 and become (v - 128) * 256, so 255 gives 32512 and not
    // 32767.
    EXPECT_EQ(mono8->samples, (std::vector<std::int16_t>{-32768, 0, 32512}));

    auto stereo16 = ParseWav(Bytes(WavBytes(44100, 2, 16, {1, -1, 32767, -32768})));
    ASSERT_TRUE(stereo16);
    EXPECT_EQ(stereo16->channels, 2);
    EXPECT_EQ(stereo16->blockAlign, 4);
    EXPECT_EQ(stereo16->FrameCount(), 2);
    EXPECT_EQ(stereo16->DataBytes(), 8);
    EXPECT_EQ(stereo16->samples, (std::vector<std::int16_t>{1, -1, 32767, -32768}));
}

TEST(WavReader, SkipsUnknownChunksAndDropsAPartialLastFrame) {
    const std::string wav = WavBytes(8000, 2, 16, {5, 6, 7, 8}); // 44 bytes of header, 8 of data
    // A "LIST" chunk of odd size (so padded) before "fmt ", and 9 data bytes: 2 frames and a stray byte.
    const std::string list = std::string("LIST\x03\0\0\0abc\0", 12);
    // Bytes 12 to 39 are the whole "fmt " chunk and the "data" tag; the new size of 9 replaces
    // bytes 40 to 43. With 4 bytes a frame, 9 bytes hold two frames and the stray 0x7F.
    std::string patched = wav.substr(0, 12) + list + wav.substr(12, 28) + std::string("\x09\0\0\0", 4) +
                          wav.substr(44) + '\x7F';
    auto pcm = ParseWav(Bytes(patched));
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{5, 6, 7, 8}));
}

TEST(WavReader, RefusesMalformedFiles) {
    const std::string good = WavBytes(48000, 1, 16, {1, 2, 3, 4});
    // Writes a little-endian 16-bit value at a file offset. The rate at 24 is four bytes wide, but
    // the upper two of 48000 are already zero, so 0 and 999 come out exact.
    auto withFormatField = [&](std::size_t offset, unsigned value) {
        std::string s = good;
        s[offset] = static_cast<char>(value & 0xFF);
        s[offset + 1] = static_cast<char>(value >> 8);
        return s;
    };
    // The cuts follow the 44-byte header: "fmt " takes bytes 12 to 35 and "data" begins at 36. The
    // 15-minute case uses the lowest accepted rate, so only its length can get it refused.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"cut in the header", good.substr(0, 30)},
        {"data chunk runs past the end", good.substr(0, good.size() - 1)},
        {"no data chunk", good.substr(0, 36)},
        {"data before fmt", good.substr(0, 12) + good.substr(36) + good.substr(12, 24)},
        {"compressed format", withFormatField(20, 2)},
        {"three channels", withFormatField(22, 3)},
        {"24 bits", withFormatField(34, 24)},
        {"block align wrong", withFormatField(32, 3)},
        {"rate 0", withFormatField(24, 0)},
        {"below 1 kHz: too long once held at the mix rate", withFormatField(24, 999)},
        {"15 minutes", WavBytes(1000, 1, 8, std::vector<int>(15 * 60 * 1000, 128))},
        {"no frame", WavBytes(48000, 1, 16, {})},
        {"text", "this is not a sound at all, only some words"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseWav(Bytes(c.bytes))) << c.what;
}

} // namespace
