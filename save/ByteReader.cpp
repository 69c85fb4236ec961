#include "save/ByteReader.h"

#include <algorithm>
#include <cstring>

std::size_t CByteReader::Take(std::uint8_t* out, std::size_t count) {
    std::size_t found = std::min(count, Remaining());
    if (found) std::memcpy(out, data + position, found);
    position += found;
    if (found < count) failed = true;
    return found;
}

bool CByteReader::ReadUInt8(std::uint8_t& value) {
    std::uint8_t byte = 0;
    if (Take(&byte, 1) != 1) return false;
    value = byte;
    return true;
}

bool CByteReader::ReadInt16(std::int16_t& value) {
    std::uint8_t bytes[2];
    if (Remaining() < 2) {
        failed = true;
        return false;
    }
    Take(bytes, 2);
    value = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool CByteReader::ReadUInt32(std::uint32_t& value) {
    std::uint8_t bytes[4] = {};
    std::size_t found = Take(bytes, 4);
    if (found == 0) return false;
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return found == 4;
}

bool CByteReader::ReadInt32(std::int32_t& value) {
    std::uint32_t word = static_cast<std::uint32_t>(value);
    bool whole = ReadUInt32(word);
    value = static_cast<std::int32_t>(word);
    return whole;
}
