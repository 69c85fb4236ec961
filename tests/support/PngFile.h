#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG of 0x00RRGGBB pixels given top row first, for a person to look at a frame.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels);
void WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);
