#pragma once

#include "tools/lib/Image.h"

#include <cstdint>
#include <vector>

namespace tools {

// Encodes a picture as an uncompressed 24-bit bottom-up BMP (BITMAPINFOHEADER), the
// form every picture loader of the game accepts. Layout:
//   0  2  "BM"            14 4  header size 40      28 2  bits per pixel 24
//   2  4  file size       18 4  width               30 4  compression 0 (BI_RGB)
//   6  4  reserved 0      22 4  height (positive)   34 4  pixel data size
//   10 4  pixel offset 54 26 2  planes 1            38..53 resolution, colours: 0
//   54 ..  rows bottom-up, pixels B G R, each row padded to 4 bytes
std::vector<std::uint8_t> EncodeBmp24(const Image& image);

// false when the bytes are not such a file.
bool ReadBmpSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);

} // namespace tools
