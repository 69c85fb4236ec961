/*
 * Reads a six-byte array through BoundedReader, first within bounds and then past the end in seven
 * ways, to show that one overrun makes the reader fail for good.
 */
#include <gtest/gtest.h>

#include "platform/files/BoundedReader.h"

namespace {

constexpr std::uint8_t Bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};

TEST(BoundedReader, ReadsLittleEndianUpToTheEnd) {
    platform::BoundedReader in(Bytes, sizeof Bytes);
    EXPECT_EQ(in.U8(), 0x01);
    EXPECT_EQ(in.U16(), 0x0302);
    EXPECT_EQ(in.Position(), 3u);
    // Bytes returns a pointer into the array itself and not a copy, so it is good only as long as
    // the array lives.
    const std::uint8_t* rest = in.Bytes(3);
    ASSERT_EQ(rest, Bytes + 3);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(in.Bytes(0), Bytes + 6) << "an empty read at the end is still in bounds";
}

// Every way of running past the end fails, yields nothing, and leaves later reads failing
// even where they would fit on their own.
TEST(BoundedReader, AReadPastTheEndFailsItAndEveryLaterRead) {
    // Each overrun starts at offset 4. The huge counts catch a sum that wraps: 4 + SIZE_MAX is 3,
    // which would look in bounds.
    struct Case {
        const char* what;
        void (*overrun)(platform::BoundedReader&);
    };
    const Case cases[] = {
        {"U32 with 2 left", [](platform::BoundedReader& in) { EXPECT_EQ(in.U32(), 0u); }},
        {"U16 with 2 left then U32", [](platform::BoundedReader& in) { in.U16(); EXPECT_EQ(in.U32(), 0u); }},
        {"bytes past the end", [](platform::BoundedReader& in) { EXPECT_EQ(in.Bytes(3), nullptr); }},
        {"huge byte count", [](platform::BoundedReader& in) { EXPECT_EQ(in.Bytes(SIZE_MAX), nullptr); }},
        {"skip past the end", [](platform::BoundedReader& in) { in.Skip(3); }},
        {"huge skip", [](platform::BoundedReader& in) { in.Skip(SIZE_MAX); }},
        {"seek past the end", [](platform::BoundedReader& in) { in.Seek(7); }},
    };
    for (const Case& c : cases) {
        platform::BoundedReader in(Bytes, sizeof Bytes);
        in.Seek(4);
        c.overrun(in);
        EXPECT_FALSE(in.Ok()) << c.what;
        EXPECT_EQ(in.Remaining(), 0u) << c.what;
        // Going back to the start does not clear the failure, so U8 gives 0 although the first
        // byte is 1.
        in.Seek(0);
        EXPECT_EQ(in.U8(), 0) << c.what;
        EXPECT_FALSE(in.Ok()) << c.what;
    }
}

} // namespace
