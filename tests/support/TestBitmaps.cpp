/*
 * Writes and reads 24-bit bitmap files in memory, so that tests can make pictures from pixel
 * values and check finished ones. The two functions mirror each other in row padding, bottom-up
 * row order and low-byte-first numbers.
 */
#include "support/TestBitmaps.h"

namespace {

// Appends the lowest `bytes` bytes of v, low byte first, so a pixel 0x00RRGGBB written with 3
// comes out as blue, green, red.
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> MakeBmp24(int width, int height, const std::vector<std::uint32_t>& pixels) {
    // Rows are padded to a multiple of 4 bytes: width 3 has 9 bytes of pixels and a stride of 12.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> b{'B', 'M'};
    Put(b, 54 + stride * height, 4);
    Put(b, 0, 4);
    Put(b, 54, 4);
    Put(b, 40, 4);
    Put(b, width, 4);
    Put(b, height, 4);
    Put(b, 1, 2);
    Put(b, 24, 2);
    // The remaining 24 header bytes are all zero and bring it to the 54 given above as the pixel
    // offset.
    for (int i = 0; i < 6; ++i) Put(b, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) Put(b, pixels[static_cast<std::size_t>(y) * width + x], 3);
        for (int p = width * 3; p < stride; ++p) b.push_back(0);
    }
    return b;
}

bool ReadBmp24(const std::vector<std::uint8_t>& b, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    auto get = [&](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
        return v;
    };
    // The size check has to come first, since get reads without checking bounds.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || get(28, 2) != 24) return false;
    width = static_cast<int>(get(18, 4));
    height = static_cast<int>(get(22, 4));
    const std::size_t offset = get(10, 4);
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (width <= 0 || height <= 0 || b.size() < offset + stride * height) return false;
    pixels.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] = get(offset + (height - 1 - y) * stride + 3 * x, 3);
    return true;
}
