#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

// A decoded picture: rows top to bottom, pixels 0x00RRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Decodes a Windows or OS/2 bitmap file held in memory. False (and `out` left empty)
// for anything that is not a well-formed bitmap of a supported kind.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, Picture& out);

} // namespace platform::gfx
