/*
 * Checks how script text is turned into numbers. Two tables drive the single-value readers, which
 * take one string and a target and report success. The later tests walk a reader object along one
 * string, taking numbers and separators in turn. Targets start from a preset, so a failed read
 * that still stored something would show.
 */
#include <gtest/gtest.h>

#include "stage/ScriptNumbers.h"

namespace {

struct IntCase {
    const char* text;
    bool hex;
    bool read;
    int value; // what the target holds afterwards; preset 77
};

TEST(ScriptNumbers, ReadsIntegersLikeAStreamButKeepsThePresetOnFailure) {
    // A standard stream would store 0 for "x1" and the largest int for "99999999999"; here both
    // must leave 77. Text after the digits is no failure: "  -7x" gives -7.
    const IntCase cases[] = {
        {"12", false, true, 12},        {"  -7x", false, true, -7},    {"+3", false, true, 3},
        {"\t\r\n5", false, true, 5},    {"x1", false, false, 77},      {"", false, false, 77},
        {"-", false, false, 77},        {"99999999999", false, false, 77},
        {"2147483647", false, true, 2147483647}, {"-2147483648", false, true, -2147483648},
        {"fF", true, true, 255},        {"0a", true, true, 10},        {"g1", true, false, 77},
        {"e1", true, true, 0xE1},       {"-1", true, true, -1},        {"\x82\xa0", false, false, 77},
    };
    for (const IntCase& c : cases) {
        int value = 77;
        const bool read = c.hex ? ReadScriptHex(c.text, value) : ReadScriptInt(c.text, value);
        EXPECT_EQ(read, c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ScriptNumbers, ReadsRealNumbers) {
    // "1e" fails as a whole instead of yielding 1, and "1e999" fails because it lies beyond the
    // range of a double.
    const struct {
        const char* text;
        bool read;
        double value;
    } cases[] = {{"0.5", true, 0.5}, {" -1.25z", true, -1.25}, {".5", true, 0.5}, {"3.", true, 3.0},
                 {"1e2", true, 100.0}, {"1e", false, 9.0}, {".", false, 9.0}, {"abc", false, 9.0},
                 {"1e999", false, 9.0}};
    for (const auto& c : cases) {
        double value = 9.0;
        EXPECT_EQ(ReadScriptReal(c.text, value), c.read) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(ScriptNumbers, AFailedReadFailsEveryLaterRead) {
    CTaviskSTGScriptNumbers numbers("3/x/5");
    int a = 0, b = 0, c = 0;
    char separator = 0;
    EXPECT_TRUE(numbers.ReadInt(a));
    EXPECT_TRUE(numbers.ReadChar(separator));
    EXPECT_EQ(separator, '/');
    EXPECT_FALSE(numbers.ReadInt(b));
    // The 'x' that stopped the number is still next in the text, so without the lasting failure
    // this read would succeed.
    EXPECT_FALSE(numbers.ReadChar(separator));
    EXPECT_FALSE(numbers.ReadInt(c));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
}

TEST(ScriptNumbers, TheSeparatorIsTheFirstCharacterAfterBlanks) {
    CTaviskSTGScriptNumbers numbers("4 ,  9");
    int a = 0, b = 0;
    char separator = 0;
    // The && chain fixes the order of the reads, which all advance the same position.
    EXPECT_TRUE(numbers.ReadInt(a) && numbers.ReadChar(separator) && numbers.ReadInt(b));
    EXPECT_EQ(separator, ',');
    EXPECT_EQ(b, 9);
    EXPECT_TRUE(numbers.Rest().empty());
}

} // namespace
