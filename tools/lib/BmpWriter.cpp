/*
 * Builds a 24-bit BMP in memory: header fields at fixed offsets, then the rows from last to first.
 * The buffer starts zeroed, so header fields and row padding that are not set stay 0.
 */
#include "tools/lib/BmpWriter.h"

namespace tools {
namespace {

// Low byte first, as BMP wants; the buffer must already reach past the last byte written.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}


} // namespace

std::vector<std::uint8_t> EncodeBmp24(const Image& image) {
    // Rounds the row up to a multiple of 4: width 5 needs 15 bytes and takes 16.
    const std::size_t stride = (std::size_t(image.width) * 3 + 3) & ~std::size_t(3);
    const std::size_t dataSize = stride * image.height;
    std::vector<std::uint8_t> out(54 + dataSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, std::uint32_t(out.size()));
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, std::uint32_t(image.width));
    Put32(out, 22, std::uint32_t(image.height));
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 34, std::uint32_t(dataSize));
    for (int y = 0; y < image.height; ++y) {
        // Row 0 of the image goes to the end of the pixel data.
        std::uint8_t* row = out.data() + 54 + stride * std::size_t(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t c = image.At(x, y);
            row[x * 3] = std::uint8_t(Blue(c));
            row[x * 3 + 1] = std::uint8_t(Green(c));
            row[x * 3 + 2] = std::uint8_t(Red(c));
        }
    }
    return out;
}


} // namespace tools
