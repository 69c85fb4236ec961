/*
 * Builds small bitmap files in memory and checks what DecodeBmp makes of them. A BmpFile describes
 * a picture by its header fields, palette, masks and raw data, and Write turns it into bytes.
 * Variants pairs such files with the pixels they should give, and they serve twice, once whole and
 * once cut short. Broken headers and data follow, and the last test loads a file through the
 * registered reader into CFastPlane and CDIB32.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/GameFileSource.h"
#include "platform/gfx/BmpReader.h"
#include "platform/gfx/DIB32.h"
#include "platform/gfx/Plane.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::gfx::DecodeBmp;
using platform::gfx::Picture;

// Bitmap files store numbers low byte first, so 0x1234 becomes 34 12. Bits above the lower 16 are
// dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// A negative height arrives as its two's complement pattern: -2 is written as FE FF FF FF.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A bitmap file around hand-written pixel data, with a header of `headerSize` bytes
// (12 core, 40 info, 124 with the masks inside).
struct BmpFile {
    // The cases below fill these fields by position, so their order matters. A negative height
    // means that the top row comes first. The data goes into the file as it is and must carry its
    // own row padding.
    int headerSize = 40;
    std::int32_t width = 0, height = 0;
    int bits = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::vector<std::uint32_t> masks;   // red, green, blue
    Bytes data;

    Bytes Write() const {
        Bytes b;
        const bool core = headerSize == 12;
        const std::uint32_t paletteBytes = static_cast<std::uint32_t>(palette.size()) * (core ? 3 : 4);
        const std::uint32_t maskBytes = headerSize == 40 ? static_cast<std::uint32_t>(masks.size()) * 4 : 0;
        // Pixel data starts after the 14-byte file header, the info header, separate masks and the
        // palette. The 8-bit case gives 14 + 40 + 0 + 5 * 4 = 74, the core one 14 + 12 + 5 * 3 =
        // 41.
        const std::uint32_t offset = 14 + headerSize + maskBytes + paletteBytes;
        b.push_back('B'), b.push_back('M');
        Put32(b, offset + static_cast<std::uint32_t>(data.size()));
        Put32(b, 0);
        Put32(b, offset);
        Put32(b, headerSize);
        if (core) {
            Put16(b, width), Put16(b, height), Put16(b, 1), Put16(b, bits);
        } else {
            Put32(b, width), Put32(b, height), Put16(b, 1), Put16(b, bits), Put32(b, compression);
            Put32(b, static_cast<std::uint32_t>(data.size())), Put32(b, 2835), Put32(b, 2835);
            Put32(b, static_cast<std::uint32_t>(palette.size())), Put32(b, 0);
            // A large header has the three masks inside it, right after the first 40 bytes. Zeros
            // then fill it up to 14 + 124 = 138 bytes, the length the pixel offset counts on.
            if (headerSize > 40) {
                for (std::size_t i = 0; i < 3; ++i) Put32(b, i < masks.size() ? masks[i] : 0);
                while (b.size() < 14u + headerSize) b.push_back(0);
            }
        }
        if (headerSize == 40)
            for (std::uint32_t m : masks) Put32(b, m);
        for (std::uint32_t c : palette) {
            // Entries are stored blue, green, red, so 0x102030 becomes 30 20 10.
            b.push_back(c & 0xFF), b.push_back((c >> 8) & 0xFF), b.push_back((c >> 16) & 0xFF);
            if (!core) b.push_back(0);
        }
        b.insert(b.end(), data.begin(), data.end());
        return b;
    }
};

// Five entries, so valid indexes are 0 to 4.
const std::vector<std::uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x102030};

struct Variant {
    const char* name;
    BmpFile file;
    std::vector<std::uint32_t> expected; // top row first
};

std::vector<Variant> Variants() {
    // In the first case a row takes 9 bytes and 3 of padding. The bytes 1, 2, 3 are blue, green
    // and red and give 0x030201. That row comes first in the data but is the bottom one, so it
    // ends up last in expected.
    std::vector<Variant> v;
    // 3 x 2, odd width: rows are padded to 4 bytes.
    v.push_back({"24-bit bottom-up",
                 {40, 3, 2, 24, 0, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0x30, 0x20, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0}},
                 {0x102030, 0x000000, 0xFFFFFF, 0x030201, 0x060504, 0x090807}});
    // The same data with a negative height, so only the order of the rows changes.
    v.push_back({"24-bit top-down",
                 {40, 3, -2, 24, 0, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0x30, 0x20, 0x10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0}},
                 {0x030201, 0x060504, 0x090807, 0x102030, 0x000000, 0xFFFFFF}});
    v.push_back({"8-bit palette", {40, 3, 1, 8, 0, kPalette, {}, {4, 1, 2, 0}}, {0x102030, 0xFF0000, 0x00FF00}});
    // The high half of a byte is the left pixel: 0x41, 0x20 give indexes 4, 1, 2.
    v.push_back({"4-bit palette", {40, 3, 1, 4, 0, kPalette, {}, {0x41, 0x20, 0, 0}}, {0x102030, 0xFF0000, 0x00FF00}});
    // The highest bit is the leftmost pixel: 0xA0 sets pixels 0 and 2, and 0x40 in the second byte
    // sets pixel 9.
    v.push_back({"1-bit palette", {40, 10, 1, 1, 0, {0x000000, 0xFFFFFF}, {}, {0xA0, 0x40, 0, 0}},
                 {0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0, 0xFFFFFF}});
    // Narrow channels are scaled to the full range: 0x7C00 has red at 31 of 31, which becomes 0xFF
    // and not 0xF8.
    v.push_back({"16-bit 5-5-5", {40, 2, 1, 16, 0, {}, {}, {0x00, 0x7C, 0xE0, 0x03}}, {0xFF0000, 0x00FF00}});
    v.push_back({"16-bit bit fields 5-6-5", {40, 2, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0xE0, 0x07, 0x1F, 0x00}},
                 {0x00FF00, 0x0000FF}});
    v.push_back({"32-bit", {40, 1, 1, 32, 0, {}, {}, {0x30, 0x20, 0x10, 0xFF}}, {0x102030}});
    // The four bytes read as 0x00302010, and the masks take red 0x10 from the lowest byte.
    v.push_back({"32-bit bit fields, other order",
                 {40, 1, 1, 32, 3, {}, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x10, 0x20, 0x30, 0}}, {0x102030}});
    v.push_back({"32-bit, masks inside a large header",
                 {124, 1, 1, 32, 3, {}, {0xFF000000, 0x00FF0000, 0x0000FF00}, {0, 0x30, 0x20, 0x10}}, {0x102030}});
    v.push_back({"core header, 3-byte palette", {12, 2, 1, 8, 0, kPalette, {}, {3, 4, 0, 0}}, {0x0000FF, 0x102030}});
    // RLE8: run, end of row, literal of 3 (padded), delta, end of picture. 4 x 3, bottom row first.
    v.push_back({"RLE8",
                 {40, 4, 3, 8, 1, kPalette, {},
                  {4, 1, 0, 0, /* row 0 */ 0, 3, 2, 3, 4, 0, 0, 0, /* row 1 */ 0, 2, 1, 0, 1, 3, 0, 1}},
                 {0, 3, 0, 0, 2, 3, 4, 0, 1, 1, 1, 1}});
    // A run alternates the two halves of its byte: 5 of 0x12 gives 1, 2, 1, 2, 1. The literal of 3
    // gives 4, 3, 2, and the two pixels left in that row take index 0.
    v.push_back({"RLE4",
                 {40, 5, 2, 4, 2, kPalette, {}, {5, 0x12, 0, 0, 0, 3, 0x43, 0x20, 0, 1}},
                 {4, 3, 2, 0, 0, 1, 2, 1, 2, 1}});
    // The two run-length cases list palette indexes in expected, which become colours here. The
    // other palette cases list colours already and must be left alone.
    for (auto& variant : v)
        if (variant.file.palette.size() == kPalette.size() && variant.file.bits <= 8 &&
            (variant.file.compression == 1 || variant.file.compression == 2))
            for (auto& e : variant.expected) e = kPalette[e];
    return v;
}

TEST(BmpReader, DecodesEveryVariant) {
    for (const Variant& variant : Variants()) {
        const Bytes bytes = variant.file.Write();
        Picture picture;
        ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), picture)) << variant.name;
        EXPECT_EQ(picture.width, variant.file.width) << variant.name;
        EXPECT_EQ(picture.height, std::abs(variant.file.height)) << variant.name;
        EXPECT_EQ(picture.pixels, variant.expected) << variant.name;
    }
}

TEST(BmpReader, EveryTruncationFailsCleanly) {
    for (const Variant& variant : Variants()) {
        const Bytes bytes = variant.file.Write();
        // A cut of 0 hands over an empty buffer, and the longest cut lacks the last two bytes.
        for (std::size_t n = 0; n + 1 < bytes.size(); ++n) {
            const Bytes cut(bytes.begin(), bytes.begin() + n);
            Picture picture;
            // RLE data may end early at an end of row that completes the picture.
            if (DecodeBmp(cut.data(), cut.size(), picture)) {
                EXPECT_NE(variant.file.compression, 0u) << variant.name << " cut at " << n;
            } else {
                EXPECT_TRUE(picture.pixels.empty());
            }
        }
    }
}

TEST(BmpReader, MalformedHeadersAndDataFail) {
    // A 2 x 1 picture with 8 bits a pixel, from which many cases below change one part.
    auto base = [] { return BmpFile{40, 2, 1, 8, 0, kPalette, {}, {0, 1, 0, 0}}; };
    std::vector<std::pair<const char*, Bytes>> cases;
    {
        Bytes b = base().Write();
        b[0] = 'X';
        cases.push_back({"not BM", b});
    }
    {
        BmpFile f = base();
        f.width = 0;
        cases.push_back({"zero width", f.Write()});
    }
    {
        BmpFile f = base();
        f.width = 100000, f.height = 100000;
        cases.push_back({"absurd size", f.Write()});
    }
    {
        BmpFile f = base();
        // The product is close to 2 to the 62nd, and worked out in 32 bits it would wrap to 1.
        f.width = 0x7FFFFFFF, f.height = -0x7FFFFFFF;
        cases.push_back({"overflowing size", f.Write()});
    }
    {
        BmpFile f = base();
        f.data = {7, 1, 0, 0};
        cases.push_back({"palette index past the palette", f.Write()});
    }
    {
        BmpFile f = base();
        f.bits = 7;
        cases.push_back({"unknown bit depth", f.Write()});
    }
    {
        BmpFile f = base();
        // Compression 1 goes with 8 bits a pixel, compression 2 with 4.
        f.compression = 1;
        f.bits = 4;
        cases.push_back({"RLE8 on 4 bits", f.Write()});
    }
    {
        // 0xF0F0 has two separate runs of ones, so no single shift and width can describe it.
        BmpFile f{40, 1, 1, 16, 3, {}, {0xF0F0, 0x0F00, 0x000F}, {0, 0}};
        cases.push_back({"mask with a gap", f.Write()});
    }
    {
        // The literal announces 3 bytes, but only 2 are left.
        BmpFile f{40, 2, 2, 8, 1, kPalette, {}, {2, 1, 0, 0, 0, 3, 1, 1}};
        cases.push_back({"RLE literal past the data", f.Write()});
    }
    {
        Bytes b = base().Write();
        // Bytes 10 to 13 hold the pixel offset, here 0x7FFFFFFF.
        b[10] = 0xFF, b[11] = 0xFF, b[12] = 0xFF, b[13] = 0x7F;
        cases.push_back({"pixel offset past the file", b});
    }
    {
        // The data is just an end marker. A picture may leave some pixels out, as the RLE4 case
        // does, but 16 million from two bytes are refused.
        BmpFile f{40, 4000, 4000, 8, 1, kPalette, {}, {0, 1}};
        cases.push_back({"RLE picture far larger than its data", f.Write()});
    }
    cases.push_back({"empty", {}});
    for (const auto& [name, bytes] : cases) {
        Picture picture;
        EXPECT_FALSE(DecodeBmp(bytes.data(), bytes.size(), picture)) << name;
        EXPECT_TRUE(picture.pixels.empty()) << name;
    }
}

// Files come from the game's file source, so packs work; a failed load leaves no picture.
TEST(BmpReader, PlanesAndBitmapsLoadThroughTheGameFileSource) {
    // Static, so that the lambda below can use it without a capture. Changing it later changes
    // what the reader returns.
    static Bytes stored;
    stored = BmpFile{40, 2, 1, 24, 0, {}, {}, {0, 0xFF, 0, 0x30, 0x20, 0x10, 0, 0}}.Write();
    platform::SetGameFileReader([](const std::string& name, std::vector<std::uint8_t>& content) {
        if (name != "GameData/a.bmp") return false;
        content = stored;
        return true;
    });
    CFastPlane plane;
    EXPECT_EQ(plane.LoadImageFile("GameData/a.bmp"), 0);
    EXPECT_EQ(plane.Width(), 2);
    EXPECT_EQ(plane.GetPixel(0, 0), platform::pixel::kGreenKey);
    EXPECT_EQ(plane.GetPixel(1, 0), platform::pixel::FromRgb32(0x102030));
    EXPECT_EQ(plane.SourceFileName(), "GameData/a.bmp");
    CDIB32 dib;
    EXPECT_EQ(dib.Load("GameData/a.bmp"), 0);
    EXPECT_EQ(dib.GetPixel(1, 0), 0x102030u);

    // The plane still holds a.bmp here, so the failed load has to clear both the picture and its
    // name.
    EXPECT_NE(plane.LoadImageFile("GameData/missing.bmp"), 0);
    EXPECT_TRUE(plane.IsEmpty());
    EXPECT_TRUE(plane.SourceFileName().empty());
    // 20 bytes end inside the info header.
    stored.resize(20);
    EXPECT_NE(dib.Load("GameData/a.bmp"), 0);
    EXPECT_TRUE(dib.IsEmpty());
    platform::SetGameFileReader(nullptr);
}

} // namespace
