/*
 * Appends values to a growing vector without padding or type marks, so a reader must ask for the
 * same types in the same order.
 */
#pragma once

#include <cstdint>
#include <vector>

// Collects little-endian values into a block of bytes.
class CByteWriter {
public:
    void WriteUInt8(std::uint8_t value) { bytes.push_back(value); }
    void WriteInt16(std::int16_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
};
