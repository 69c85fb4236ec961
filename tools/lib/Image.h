/*
 * A plain pixel buffer for the generators and encoders, with helpers that pack a colour into one
 * 32-bit value and take it apart again.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace tools {

// A picture being made: pixels 0x00RRGGBB, rows top-down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // No bounds check: test with Inside first where a coordinate may fall outside. At width 10,
    // (3, 2) is pixel 23.
    std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Keeps the low 8 bits of each part, so 256 becomes 0; clamp before calling.
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return (std::uint32_t(r & 255) << 16) | (std::uint32_t(g & 255) << 8) | std::uint32_t(b & 255);
}
constexpr int Red(std::uint32_t c) {
    return int(c >> 16) & 255;
}
constexpr int Green(std::uint32_t c) {
    return int(c >> 8) & 255;
}
constexpr int Blue(std::uint32_t c) {
    return int(c) & 255;
}

// The sprites' colour key.
constexpr std::uint32_t kKeyGreen = 0x00FF00;

} // namespace tools
