#include "platform/gfx/BmpReader.h"

#include <algorithm>
#include <bit>

#include "platform/files/BoundedReader.h"

// Bitmap file layout (all numbers little-endian):
//
//   offset size  file header
//   0      2     "BM"
//   2      4     file size (not trusted)
//   6      4     reserved
//   10     4     offset of the pixel data from the start of the file
//   14     4     info header size: 12 (OS/2 core), 40, 52, 56, 108 or 124
//   core header (size 12):  18 u16 width, 20 u16 height, 22 u16 planes, 24 u16 bits
//   info header (size >= 40):
//   18     4     width (> 0)
//   22     4     height: > 0 rows bottom-up, < 0 rows top-down
//   26     2     planes (1)
//   28     2     bits per pixel: 1, 4, 8, 16, 24, 32
//   30     4     compression: 0 none, 1 RLE8 (8 bits), 2 RLE4 (4 bits), 3 bit fields (16/32 bits)
//   34     4     image size; 38, 42 resolution; 46 colours used (0: 1 << bits); 50 important
//   54     12    red, green, blue masks: inside headers of 52 bytes or more, else right
//                after a 40-byte header when the compression is bit fields
//
// The palette (bits <= 8) follows the info header and the masks: 4 bytes per entry
// (blue, green, red, unused), 3 bytes for core headers. Uncompressed rows are padded to
// 4 bytes; 16-bit pixels without masks are 5-5-5, 32-bit pixels without masks are
// blue, green, red, unused.
//
// RLE8 / RLE4 data, pairs of bytes (n, v):
//   n > 0             n pixels of v (RLE4: alternating the high and low nibble of v)
//   0, 0              end of row        0, 1   end of picture
//   0, 2, dx, dy      move right dx and down dy (in row order)
//   0, v >= 3         v literal pixels (RLE4: packed two per byte), padded to 2 bytes
// Pixels an RLE picture never writes take palette entry 0.
namespace platform::gfx {

namespace {

constexpr std::int64_t kMaxDimension = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    bool Set(std::uint32_t m) {
        mask = m;
        if (m == 0) return true;
        shift = std::countr_zero(m);
        const std::uint32_t bits = m >> shift;
        if ((bits & (bits + 1)) != 0) return false; // not contiguous
        max = bits;
        return true;
    }
    std::uint32_t Extract(std::uint32_t v) const {
        if (mask == 0) return 0;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>((v & mask) >> shift) * 255 + max / 2) / max);
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t pixelOffset = 0;
    Channel red, green, blue;
    std::vector<std::uint32_t> palette;
};

bool ReadHeader(BoundedReader& in, Header& h) {
    if (in.U8() != 'B' || in.U8() != 'M') return false;
    in.Skip(8);
    h.pixelOffset = in.U32();
    const std::uint32_t headerSize = in.U32();
    bool core = false;
    if (headerSize == 12) {
        core = true;
        h.width = in.U16();
        h.height = in.U16();
        in.U16();
        h.bits = in.U16();
    } else if (headerSize >= 40 && headerSize <= 1024) {
        h.width = in.I32();
        const std::int32_t height = in.I32();
        h.topDown = height < 0;
        h.height = h.topDown ? -static_cast<std::int64_t>(height) : height;
        in.U16();
        h.bits = in.U16();
        h.compression = in.U32();
    } else {
        return false;
    }
    if (!in.Ok()) return false;
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxDimension || h.height > kMaxDimension ||
        h.width * h.height > kMaxPixels)
        return false;

    switch (h.compression) {
    case 0:
        if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) return false;
        break;
    case 1:
        if (h.bits != 8) return false;
        break;
    case 2:
        if (h.bits != 4) return false;
        break;
    case 3:
        if (h.bits != 16 && h.bits != 32) return false;
        break;
    default:
        return false;
    }

    std::uint32_t colours = 0;
    if (!core) {
        in.Skip(12);
        colours = in.U32();
        in.Seek(14 + headerSize);
        if (h.compression == 3) {
            if (headerSize >= 52) in.Seek(14 + 40);
            if (!h.red.Set(in.U32()) || !h.green.Set(in.U32()) || !h.blue.Set(in.U32())) return false;
            if (headerSize >= 52) in.Seek(14 + headerSize);
        } else if (h.bits == 16) {
            h.red.Set(0x7C00), h.green.Set(0x03E0), h.blue.Set(0x001F);
        } else if (h.bits == 32) {
            h.red.Set(0xFF0000), h.green.Set(0xFF00), h.blue.Set(0xFF);
        }
    }
    if (h.bits <= 8) {
        const std::uint32_t full = 1u << h.bits;
        if (colours == 0 || colours > full) colours = full;
        const int entrySize = core ? 3 : 4;
        // Some writers store fewer entries than the count implies: never read into the pixels.
        const std::size_t start = in.Position();
        if (h.pixelOffset > start) colours = std::min<std::uint32_t>(colours, (h.pixelOffset - start) / entrySize);
        h.palette.resize(colours);
        for (auto& entry : h.palette) {
            const std::uint8_t* e = in.Bytes(entrySize);
            if (!e) return false;
            entry = static_cast<std::uint32_t>(e[2]) << 16 | static_cast<std::uint32_t>(e[1]) << 8 | e[0];
        }
    }
    return in.Ok();
}

// Row r of the file (in file order) lands on picture row RowOf(r).
struct Output {
    Picture& picture;
    bool topDown;
    std::uint32_t* Row(std::int64_t fileRow) {
        const std::int64_t y = topDown ? fileRow : picture.height - 1 - fileRow;
        return picture.pixels.data() + y * picture.width;
    }
};

bool DecodeUncompressed(const std::uint8_t* data, std::size_t size, const Header& h, Output out) {
    const std::int64_t stride = ((h.width * h.bits + 31) / 32) * 4;
    if (h.pixelOffset > size || static_cast<std::uint64_t>(stride * h.height) > size - h.pixelOffset) return false;
    const std::size_t paletteSize = h.palette.size();
    for (std::int64_t r = 0; r < h.height; ++r) {
        const std::uint8_t* s = data + h.pixelOffset + r * stride;
        std::uint32_t* d = out.Row(r);
        for (std::int64_t x = 0; x < h.width; ++x) {
            std::uint32_t v = 0;
            switch (h.bits) {
            case 1: v = (s[x >> 3] >> (7 - (x & 7))) & 1; break;
            case 4: v = (s[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF; break;
            case 8: v = s[x]; break;
            case 16: v = s[2 * x] | s[2 * x + 1] << 8; break;
            case 24: d[x] = static_cast<std::uint32_t>(s[3 * x + 2]) << 16 | s[3 * x + 1] << 8 | s[3 * x]; continue;
            case 32:
                v = static_cast<std::uint32_t>(s[4 * x]) | s[4 * x + 1] << 8 | s[4 * x + 2] << 16 |
                    static_cast<std::uint32_t>(s[4 * x + 3]) << 24;
                break;
            }
            if (h.bits <= 8) {
                if (v >= paletteSize) return false;
                d[x] = h.palette[v];
            } else {
                d[x] = h.red.Extract(v) << 16 | h.green.Extract(v) << 8 | h.blue.Extract(v);
            }
        }
    }
    return true;
}

bool DecodeRle(const std::uint8_t* data, std::size_t size, const Header& h, Output out) {
    if (h.pixelOffset > size) return false;
    BoundedReader in(data + h.pixelOffset, size - h.pixelOffset);
    const bool four = h.compression == 2;
    std::int64_t x = 0, row = 0;
    auto put = [&](std::uint32_t index) {
        if (index >= h.palette.size()) return false;
        if (x < h.width && row < h.height) out.Row(row)[x] = h.palette[index];
        ++x;
        return true;
    };
    while (row < h.height) {
        const std::uint8_t n = in.U8();
        const std::uint8_t v = in.U8();
        if (!in.Ok()) return false;
        if (n > 0) {
            for (int i = 0; i < n; ++i)
                if (!put(four ? ((i & 1) ? v & 0xF : v >> 4) : v)) return false;
        } else if (v == 0) {
            x = 0, ++row;
        } else if (v == 1) {
            break;
        } else if (v == 2) {
            x += in.U8();
            row += in.U8();
        } else {
            const std::size_t bytes = four ? (v + 1u) / 2 : v;
            const std::uint8_t* literal = in.Bytes(bytes);
            if (!literal) return false;
            for (int i = 0; i < v; ++i)
                if (!put(four ? ((i & 1) ? literal[i / 2] & 0xF : literal[i / 2] >> 4) : literal[i])) return false;
            if (bytes & 1) in.Skip(1);
        }
        if (!in.Ok()) return false;
    }
    return true;
}

} // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, Picture& out) {
    out = Picture{};
    if (!data) return false;
    BoundedReader in(data, size);
    Header h;
    if (!ReadHeader(in, h)) return false;
    // Sizes are checked against the data before anything is allocated: uncompressed rows
    // must all be there; run-length data yields at most 255 pixels per 2 bytes outside
    // moves, so a picture far larger than its data could describe is refused.
    const bool rle = h.compression == 1 || h.compression == 2;
    if (h.pixelOffset > size) return false;
    const std::uint64_t dataBytes = size - h.pixelOffset;
    if (!rle) {
        const std::uint64_t stride = static_cast<std::uint64_t>((h.width * h.bits + 31) / 32) * 4;
        if (stride * static_cast<std::uint64_t>(h.height) > dataBytes) return false;
    } else if (static_cast<std::uint64_t>(h.width * h.height) > std::max<std::uint64_t>(1u << 20, dataBytes * 256)) {
        return false;
    }
    Picture picture;
    picture.width = static_cast<int>(h.width);
    picture.height = static_cast<int>(h.height);
    const std::uint32_t background = h.palette.empty() ? 0 : h.palette[0];
    picture.pixels.assign(static_cast<std::size_t>(h.width * h.height), background);
    const Output target{picture, h.topDown};
    const bool ok = rle ? DecodeRle(data, size, h, target) : DecodeUncompressed(data, size, h, target);
    if (!ok) return false;
    out = std::move(picture);
    return true;
}

} // namespace platform::gfx
