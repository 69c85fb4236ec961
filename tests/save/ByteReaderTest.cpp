/*
 * Checks CByteReader on data that ends too soon. A failed read sets an error that makes later
 * reads fail too, and a 32-bit read differs from the smaller ones in storing a partial value.
 */
#include <gtest/gtest.h>

#include "save/ByteReader.h"

namespace {

// A 32-bit read keeps whatever part of the value is there, and fails when any is missing.
TEST(ByteReader, AShortTailFillsTheLowBytesAndFails) {
    constexpr std::uint8_t Bytes[] = {0x11, 0x22, 0x33, 0x44, 0x55};
    struct Case {
        std::size_t size;
        bool whole;
        std::uint32_t value;
    };
    const Case cases[] = {
        {0, false, 0xDEADBEEF}, // nothing there: the value is left alone
        {1, false, 0x00000011},
        {3, false, 0x00332211},
        {4, true, 0x44332211},
        {5, true, 0x44332211},
    };
    for (const Case& c : cases) {
        CByteReader in(Bytes, c.size);
        // Once one byte is there the missing ones count as 0: 11 alone gives 0x00000011, not
        // 0xDEADBE11.
        std::uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(in.ReadUInt32(value), c.whole) << c.size;
        EXPECT_EQ(value, c.value) << c.size;
        // Asked before the byte read below, which fails at size 4 as well.
        EXPECT_EQ(in.Failed(), !c.whole) << c.size;
        std::uint8_t byte = 0x7F;
        EXPECT_EQ(in.ReadUInt8(byte), c.size == 5) << c.size;
        EXPECT_EQ(byte, c.size == 5 ? 0x55 : 0x7F) << c.size;
    }
}

TEST(ByteReader, ShortSmallReadsLeaveTheirTarget) {
    constexpr std::uint8_t Bytes[] = {0x01};
    CByteReader in(Bytes, sizeof Bytes);
    std::int16_t word = 7;
    // One byte is half an int16, so nothing is stored.
    EXPECT_FALSE(in.ReadInt16(word));
    EXPECT_EQ(word, 7);
    std::uint8_t byte = 9;
    EXPECT_FALSE(in.ReadUInt8(byte)) << "the error sticks though a byte is there";
    EXPECT_EQ(byte, 9);
}

} // namespace
