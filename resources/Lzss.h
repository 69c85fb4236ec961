#pragma once

#include <array>
#include <cstdint>

// LZSS as packed members of PackArchiveEx archives hold it: groups of one flag byte and
// up to 8 items, the flag's lowest bit for the first item.
//   set bit:   one literal byte
//   clear bit: a reference b1 b2 into a 4096-byte ring of the bytes written so far:
//              position = b1 | (b2 & 0xF0) << 4 (0..4095), length = (b2 & 0x0F) + 3 (3..18)
// The ring starts all 0 with the write position at 4078; a reference copies byte by byte,
// so it may repeat bytes it has just written.
namespace lzss {
constexpr int RingSize = 4096;
constexpr int MaxMatch = 18;
constexpr int Threshold = 2; // references are longer than this
constexpr int StartPosition = RingSize - MaxMatch;
} // namespace lzss

class LzssDecoder {
public:
    // Expands `source` into *output until exactly `size` bytes are written, never reading
    // more than `sourceSize` bytes. With `allocate` it first makes a block of `size` bytes
    // (free it with delete[]) and stores it in *output; otherwise *output must hold `size`
    // bytes. Returns 0 done; 1 size 0 (nothing done); 2 the source ended first (the rest of
    // the output is set to 0); 3 no memory for the block.
    int Decode(const std::uint8_t* source, std::uint32_t sourceSize, std::uint8_t** output, std::uint32_t size,
               bool allocate);

private:
    std::array<std::uint8_t, lzss::RingSize> ring{};
};
