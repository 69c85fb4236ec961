#include "save/ByteReader.h"

#include <algorithm>
#include <cstring>

bool CByteReader::ReadUInt8(std::uint8_t& value) {
    std::uint8_t byte = in.U8();
    if (!in.Ok()) return false;
    value = byte;
    return true;
}

bool CByteReader::ReadInt16(std::int16_t& value) {
    std::uint16_t word = in.U16();
    if (!in.Ok()) return false;
    value = static_cast<std::int16_t>(word);
    return true;
}

bool CByteReader::ReadUInt32(std::uint32_t& value) {
    // Unlike the plain reader, a short tail still counts as far as it goes: the saved
    // settings are read that way.
    const std::size_t found = std::min<std::size_t>(in.Remaining(), 4);
    std::uint8_t bytes[4] = {};
    if (found) std::memcpy(bytes, in.Bytes(found), found);
    in.Skip(4 - found); // runs past the end when the tail was short, which sets the error
    if (found == 0) return false;
    value = platform::BoundedReader(bytes, 4).U32();
    return found == 4;
}

bool CByteReader::ReadInt32(std::int32_t& value) {
    std::uint32_t word = static_cast<std::uint32_t>(value);
    bool whole = ReadUInt32(word);
    value = static_cast<std::int32_t>(word);
    return whole;
}
