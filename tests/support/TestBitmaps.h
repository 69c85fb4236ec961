#pragma once

#include <cstdint>
#include <vector>

// A 24-bit bottom-up bitmap file of w x h pixels 0x00RRGGBB given top row first.
std::vector<std::uint8_t> MakeBmp24(int width, int height, const std::vector<std::uint32_t>& pixels);
// The pixels of such a file, top row first; false when it is not one.
bool ReadBmp24(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::vector<std::uint32_t>& pixels);
