#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "input/DemoFrame.h"

// Demo key file: no header and no count, one 6-byte record per frame in frame order:
//
//   offset  size  field
//   0       1     keys: the low 8 bits of DemoFrame::keys
//   1       2     x, signed 16-bit little-endian
//   3       2     y, signed 16-bit little-endian
//   5       1     flags: the low 8 bits of DemoFrame::flags
//
// A file of n records is 6n bytes; a tail shorter than a record is ignored.

constexpr std::size_t DemoRecordSize = 6;

std::vector<std::uint8_t> EncodeDemoFrames(const std::vector<DemoFrame>& frames);
// x and y come back sign-extended, keys and flags as unsigned bytes.
std::vector<DemoFrame> DecodeDemoFrames(const std::uint8_t* data, std::size_t size);
