#pragma once

#include <cstddef>
#include <cstdint>

// Reads little-endian values from a block of bytes it does not own, never past its end.
// The error is sticky: once a read runs past the end it fails, and so does every later
// read, leaving its target as it was.
class CByteReader {
public:
    CByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool ReadUInt8(std::uint8_t& value);
    bool ReadInt16(std::int16_t& value);
    // A read that finds fewer than 4 bytes stores what it found in the low-order bytes,
    // the others 0, and fails; one that finds none leaves the value alone.
    bool ReadInt32(std::int32_t& value);
    bool ReadUInt32(std::uint32_t& value);

    std::size_t Remaining() const { return failed ? 0 : size - position; }
    bool Failed() const { return failed; }

private:
    // Takes up to `count` bytes into `out`; returns how many were there.
    std::size_t Take(std::uint8_t* out, std::size_t count);

    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    bool failed = false;
};
