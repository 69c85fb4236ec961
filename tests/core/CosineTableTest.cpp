/*
 * Pins the fixed-point cosine table and the helpers that read it: a full turn is 512 steps and 1.0
 * is 65536. Sine, degree conversion and the easing curve are checked against known entries, with
 * wrapping and truncation at the edges.
 */
#include <gtest/gtest.h>

#include "core/CosineTable.h"

namespace {

TEST(CosineTableTest, EntriesAreTruncatedFixedPoint) {
    struct Case {
        int index;
        std::int32_t value;
    };
    // Entry 64 is 45 degrees: 65536 * 0.70711 is 46340.95, stored as 46340, where rounding would
    // give 46341. Negative values are cut toward zero as well.
    const Case cases[] = {{0, 65536},  {1, 65531},   {2, 65516}, {32, 60547}, {64, 46340},
                          {120, 6423}, {124, 3215},  {127, 804}, {128, 0},    {129, -804},
                          {256, -65536}, {384, 0}, {448, 46340}};
    InitCosineTable();
    for (const Case& c : cases) EXPECT_EQ(CosineTable[c.index], c.value) << "entry " << c.index;
}

TEST(CosineTableTest, InitTwiceKeepsTheTable) {
    const auto before = CosineTable;
    InitCosineTable();
    EXPECT_EQ(CosineTable, before);
}

// Sine reads the entry 128 steps earlier, so step 384 gives entry 256, which is -65536.
TEST(CosineTableTest, SineIsAQuarterTurnBackAndNegativeStepsWrap) {
    EXPECT_EQ(SineOfStep(128), 65536); // down
    EXPECT_EQ(SineOfStep(384), -65536);
    EXPECT_EQ(CosineOfStep(-256), -65536);
    EXPECT_EQ(CosineOfStep(512 + 64), 46340);
    EXPECT_EQ(DegreesToSteps(45), 64);
    EXPECT_EQ(DegreesToSteps(-1), -1); // -1.42 truncates toward zero
    EXPECT_EQ(DegreesToSteps(-90), -128);
}

TEST(CosineTableTest, AngleDegrees) {
    struct Case {
        std::int32_t x2, y2, degrees;
    };
    // Angles grow from +x toward +y and stay below 360: (10, -1) is -5.71 degrees, which becomes
    // 354.29 and then 354.
    const Case cases[] = {{10, 0, 0}, {0, 10, 90}, {-10, 0, 180}, {0, -10, 270}, {10, -1, 354},
                          {0, 0, 0},  {10, 10, 45}, {10, -10, 315}, {-10, -10, 225}, {-10, 10, 135}};
    for (const Case& c : cases) EXPECT_EQ(AngleDegrees(0, 0, c.x2, c.y2), c.degrees) << c.x2 << "," << c.y2;
    EXPECT_EQ(AngleDegrees(100, 100, 90, 100), 180);
}

TEST(CosineTableTest, QuarterSineEase) {
    EXPECT_EQ(QuarterSineEase(0, 50), 0);
    EXPECT_EQ(QuarterSineEase(50, 50), 65536);
    EXPECT_EQ(QuarterSineEase(25, 50), CosineTable[448]); // half way: entry (64 - 128) & 511
    // One third of 128 steps is 42.67, cut to 42, so entry 426 is read.
    EXPECT_EQ(QuarterSineEase(1, 3), CosineTable[(42 - 128) & 511]);
    std::int32_t previous = -1;
    for (int c = 0; c <= 7; ++c) {
        const std::int32_t value = QuarterSineEase(c, 7);
        EXPECT_GT(value, previous) << "rises at every step";
        previous = value;
    }
}

TEST(CosineTableTest, QuarterSineEaseOfAnEmptySpanIsFinished) {
    // A span of zero or less counts as finished whatever the count is, so nothing is divided by
    // zero.
    EXPECT_EQ(QuarterSineEase(0, 0), 65536);
    EXPECT_EQ(QuarterSineEase(5, 0), 65536);
    EXPECT_EQ(QuarterSineEase(0, -3), 65536);
}

} // namespace
