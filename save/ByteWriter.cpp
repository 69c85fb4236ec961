/*
 * Splits values by shifting, lowest byte first, whatever the host's byte order: 0x1234 is appended
 * as 34 12.
 */
#include "save/ByteWriter.h"

void CByteWriter::WriteInt16(std::int16_t value) {
    auto word = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<std::uint8_t>(word));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

void CByteWriter::WriteUInt32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}
