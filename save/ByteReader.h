#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files/BoundedReader.h"

// Reads little-endian values from a block of bytes it does not own, never past its end.
// The error is sticky: once a read runs past the end it fails, and so does every later
// read, leaving its target as it was.
class CByteReader {
public:
    CByteReader(const std::uint8_t* data, std::size_t size) : in(data, size) {}

    bool ReadUInt8(std::uint8_t& value);
    bool ReadInt16(std::int16_t& value);
    // A read that finds fewer than 4 bytes stores what it found in the low-order bytes,
    // the others 0, and fails; one that finds none leaves the value alone.
    bool ReadInt32(std::int32_t& value);
    bool ReadUInt32(std::uint32_t& value);

    std::size_t Remaining() const { return in.Remaining(); }
    bool Failed() const { return !in.Ok(); }

private:
    platform::BoundedReader in;
};
