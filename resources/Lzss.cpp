/*
 * Expands LZSS data, writing each byte both to the output and to a ring that later references
 * read. Decode clears the ring first, so one decoder can expand many members in turn.
 */
#include "resources/Lzss.h"

#include <cstring>
#include <new>

int LzssDecoder::Decode(const std::uint8_t* source, std::uint32_t sourceSize, std::uint8_t** output,
                        std::uint32_t size, bool allocate) {
    if (size == 0) return 1;
    if (allocate) {
        *output = new (std::nothrow) std::uint8_t[size];
        if (!*output) return 3;
    }
    std::uint8_t* out = *output;
    ring.fill(0);
    std::uint32_t r = lzss::StartPosition;
    std::uint32_t in = 0;
    std::uint32_t written = 0;
    unsigned flags = 0; // bit 8 and up: items left in this group
    while (written < size) {
        if ((flags & 0x100) == 0) {
            if (in >= sourceSize) break;
            // The eight marker bits above the flag byte shift down with it; after eight items bit
            // 8 is 0 and the next flag byte is read.
            flags = source[in++] | 0xFF00u;
        }
        bool literal = flags & 1u;
        flags >>= 1;
        if (literal) {
            if (in >= sourceSize) break;
            std::uint8_t c = source[in++];
            out[written++] = c;
            ring[r] = c;
            r = (r + 1) & (lzss::RingSize - 1);
            continue;
        }
        if (sourceSize - in < 2) break;
        std::uint32_t b1 = source[in++];
        std::uint32_t b2 = source[in++];
        // For example, b1 = 0xEE and b2 = 0xF1 give position 0xFEE (4078) and length 1 + 3 = 4.
        std::uint32_t position = b1 | (b2 & 0xF0u) << 4;
        std::uint32_t length = (b2 & 0x0Fu) + lzss::Threshold + 1;
        for (std::uint32_t k = 0; k < length && written < size; ++k) {
            std::uint8_t c = ring[(position + k) & (lzss::RingSize - 1)];
            out[written++] = c;
            ring[r] = c;
            r = (r + 1) & (lzss::RingSize - 1);
        }
    }
    if (written == size) return 0;
    std::memset(out + written, 0, size - written);
    return 2;
}
