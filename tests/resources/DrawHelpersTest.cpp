/*
 * Compares the drawing helpers with plain CFastPlane blits and with pixel values worked out by
 * hand. The source planes are coloured so that a pixel's value tells the column or digit it came
 * from, and 0 means that nothing was drawn there. Probes therefore sit in pairs on both sides of
 * an expected edge. The transition tests also set the global SkipDrawFlag, which their fixture
 * clears again.
 */
#include <gtest/gtest.h>

#include "core/DrawClips.h"
#include "resources/DrawHelpers.h"

namespace {

using Pixel = CPlaneBase::Pixel;

CFastPlane Blank(int w, int h) {
    CFastPlane p;
    p.CreateBlank(w, h);
    return p;
}

// Every pixel of column c holds c + 1.
CFastPlane Columns(int w, int h) {
    // Starting at 1 keeps column 0 apart from the 0 of a blank plane.
    CFastPlane p = Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.SetPixel(x, y, static_cast<Pixel>(x + 1));
    return p;
}

bool SamePixels(const CFastPlane& a, const CFastPlane& b) {
    // The sizes are compared first so that the pixel run read from b is as long as a's. The run
    // takes rows to follow each other without padding.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height(), b.Pixels());
}

TEST(OpacityDraws, FallBackToThePlainBlitAndDrawNothingAtZero) {
    CFastPlane source = Columns(4, 4);
    // One source pixel gets the key colour, so a keyed draw and a plain copy leave different
    // results.
    source.SetPixel(0, 0, 0x07E0);
    source.SetKeyColour(0x00FF00);
    using Draw = std::int32_t (*)(CFastPlane*, const CPlaneBase*, std::int32_t, std::int32_t, std::int32_t,
                                  const RECT*, const SIZE*, const RECT*);
    struct Case {
        Draw draw;
        int opacity;
        void (*expected)(CFastPlane&, const CPlaneBase&);
    };
    // From 255 up the plain blit is expected, from 1 to 254 the blend with that alpha, and from 0
    // down nothing. The 4 x 4 source at 1,1 leaves a border of one pixel in the 6 x 6 target,
    // which shows up a misplaced draw.
    const Case cases[] = {
        {&DrawWithOpacity, 255, [](CFastPlane& t, const CPlaneBase& s) { t.KeyedBlit(&s, 1, 1); }},
        {&DrawWithOpacity, 1000, [](CFastPlane& t, const CPlaneBase& s) { t.KeyedBlit(&s, 1, 1); }},
        {&DrawWithOpacity, 128, [](CFastPlane& t, const CPlaneBase& s) { t.KeyedBlendByAlpha(&s, 1, 1, 128); }},
        {&DrawWithOpacity, 0, [](CFastPlane&, const CPlaneBase&) {}},
        {&DrawWithOpacity, -5, [](CFastPlane&, const CPlaneBase&) {}},
        {&DrawWithOpacityNoKey, 255, [](CFastPlane& t, const CPlaneBase& s) { t.CopyBlit(&s, 1, 1); }},
        {&DrawWithOpacityNoKey, 9, [](CFastPlane& t, const CPlaneBase& s) { t.BlendByAlpha(&s, 1, 1, 9); }},
        {&DrawWithOpacityNoKey, 0, [](CFastPlane&, const CPlaneBase&) {}},
        {&DrawAdditiveWithOpacity, 300, [](CFastPlane& t, const CPlaneBase& s) { t.AddBlit(&s, 1, 1); }},
        {&DrawAdditiveWithOpacity, 254, [](CFastPlane& t, const CPlaneBase& s) { t.AddBlitWithAlpha(&s, 1, 1, 254); }},
        {&DrawAdditiveWithOpacity, -1, [](CFastPlane&, const CPlaneBase&) {}},
    };
    for (const Case& c : cases) {
        // Both planes start with the same non-blank columns, so blends have something to mix with
        // and a draw that should do nothing is checked too.
        CFastPlane target = Columns(6, 6), expected = Columns(6, 6);
        c.draw(&target, &source, 1, 1, c.opacity, nullptr, nullptr, nullptr);
        c.expected(expected, source);
        EXPECT_TRUE(SamePixels(target, expected)) << "opacity " << c.opacity;
    }
}

TEST(Numbers, WidthsFollowTheGlyphCellsAndScale) {
    const CFastPlane strip = Blank(100, 12);
    std::int32_t gw = 0, gh = 0, scaled[2] = {0, 0};
    struct Case {
        int value, sx, width;
    };
    // A scale of 256 is full size. At 384 a 10 pixel glyph becomes 10 * 384 / 256 = 15, so the
    // four digits of 1205 take 60. Zero still has one digit, while a negative value has none and
    // takes no width.
    for (const Case& c : {Case{1205, 256, 40}, Case{1205, 384, 60}, Case{0, 256, 10}, Case{-1, 256, 0}, Case{9, 128, 5}})
        EXPECT_EQ(NumberWidth(&strip, c.value, 10, gw, gh, c.sx, 256, scaled), c.width) << c.value << " " << c.sx;
    // The plain cell size goes to gw and gh, the scaled one to the array: 12 * 512 / 256 = 24
    // high.
    DigitGlyphSize(&strip, 10, gw, gh, 384, 512, scaled);
    EXPECT_EQ(gw, 10);
    EXPECT_EQ(gh, 12);
    EXPECT_EQ(scaled[0], 15);
    EXPECT_EQ(scaled[1], 24);
    // Without a strip gw is set to 0 and does not keep the 10 from the call before.
    DigitGlyphSize(nullptr, 10, gw, gh, 256, 256, scaled);
    EXPECT_EQ(gw, 0);
    DigitGlyphSize(&strip, 0, gw, gh, 256, 256, scaled);
    EXPECT_EQ(gw, 0) << "a strip of no glyphs does not divide by zero";
}

// Glyph d of a 10-glyph strip, 10 pixels wide, holds the colour d + 1.
CFastPlane DigitStrip() {
    CFastPlane strip = Blank(100, 2);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 2; ++y) strip.SetPixel(x, y, static_cast<Pixel>(x / 10 + 1));
    strip.SetKeyColour(0x00FF00);
    return strip;
}

TEST(Numbers, DrawsDigitsRightToLeftWithoutLeadingZeros) {
    const CFastPlane strip = DigitStrip();
    CFastPlane target = Blank(100, 2);
    // The number fills four cells from x 10 to 49, and the left edge is returned. The probes at 9
    // and 50 lie just outside.
    EXPECT_EQ(DrawNumber(&target, &strip, 1205, 10, 10, 0, 255, 256, 256, nullptr), 10);
    const Pixel expected[] = {2, 3, 1, 6}; // 1, 2, 0, 5
    for (int i = 0; i < 4; ++i) EXPECT_EQ(target.GetPixel(10 + 10 * i + 5, 0), expected[i]) << i;
    EXPECT_EQ(target.GetPixel(9, 0), 0);
    EXPECT_EQ(target.GetPixel(50, 0), 0);

    target = Blank(100, 2);
    EXPECT_EQ(DrawNumber(&target, &strip, 0, 10, 0, 0, 255, 256, 256, nullptr), 0);
    EXPECT_EQ(target.GetPixel(9, 0), 1);
    EXPECT_EQ(target.GetPixel(10, 0), 0);
    EXPECT_EQ(DrawNumber(&target, &strip, -1, 10, 33, 0, 255, 256, 256, nullptr), 33);

    CFastPlane wide = Blank(700, 2);
    // The x given is the right edge and is itself not drawn: two digits of 10 pixels cover 580 to
    // 599, and 580 is returned. A negative number has no width, so the x comes back unchanged.
    EXPECT_EQ(DrawNumberRight(&wide, &strip, 42, 10, 600, 0, 255, 256, 256, nullptr), 580);
    EXPECT_EQ(wide.GetPixel(579, 0), 0);
    EXPECT_EQ(wide.GetPixel(580, 0), 5);
    EXPECT_EQ(wide.GetPixel(599, 0), 3);
    EXPECT_EQ(wide.GetPixel(600, 0), 0);
    EXPECT_EQ(DrawNumberRight(&wide, &strip, -7, 10, 600, 0, 255, 256, 256, nullptr), 600);

    // Scaled glyphs are stretched: 15 pixels each at sx 384; added on the target.
    wide = Blank(700, 2);
    EXPECT_EQ(DrawNumberRightAdditive(&wide, &strip, 7, 10, 100, 0, 255, 384, 256, nullptr), 85);
    EXPECT_EQ(wide.GetPixel(85, 0), 8);
    EXPECT_EQ(wide.GetPixel(99, 0), 8);
    EXPECT_EQ(wide.GetPixel(84, 0), 0);
}

class Transitions : public testing::Test {
protected:
    // This runs even when a fatal assertion ends a test early, so the flag cannot stay set for
    // later tests.
    void TearDown() override { SkipDrawFlag = nullptr; }
};

TEST_F(Transitions, BoxWipeFillsTheQuartersFromTheirEdges) {
    CFastPlane picture = Blank(320, 240);
    picture.SetFillColour(0xFFFFFF);
    picture.FillArea(nullptr);
    CFastPlane screen = Blank(640, 480);
    // Level 128 of 256 fills half of each 320 x 240 quarter. The top-left grows down from the top,
    // the top-right leftwards from x 639, the bottom-left rightwards from x 0 and the bottom-right
    // up from the bottom.
    DrawBoxWipe(&screen, 128, &picture);
    struct Probe {
        int x, y;
        bool drawn;
    };
    // Bands 120 high (top-left, bottom-right) and 160 wide (bottom-left, top-right).
    for (const Probe& p : {Probe{0, 119, true}, Probe{0, 120, false}, Probe{319, 0, true}, Probe{320, 0, false},
                           Probe{480, 239, true}, Probe{479, 0, false}, Probe{320, 360, true}, Probe{639, 359, false},
                           Probe{159, 479, true}, Probe{160, 240, false}})
        EXPECT_EQ(screen.GetPixel(p.x, p.y) != 0, p.drawn) << p.x << "," << p.y;

    for (int level : {0, -3}) {
        CFastPlane s = Blank(640, 480);
        DrawBoxWipe(&s, level, &picture);
        EXPECT_EQ(s.GetPixel(0, 0), 0);
    }
    CFastPlane whole = Blank(640, 480);
    DrawBoxWipe(&whole, 256, &picture);
    EXPECT_NE(whole.GetPixel(639, 479), 0);
    EXPECT_NE(whole.GetPixel(400, 100), 0);
    SkipDrawFlag = &EmptyClipRect;
    CFastPlane skipped = Blank(640, 480);
    DrawBoxWipe(&skipped, 256, &picture);
    EXPECT_EQ(skipped.GetPixel(0, 0), 0);
}

TEST_F(Transitions, WipeInRevealsAndSmearsTheEdgeColumn) {
    const CFastPlane picture = Columns(200, 2);
    CFastPlane target = Blank(640, 2);
    // Level 128 reveals 200 * 128 / 256 = 100 columns. With the picture at x 100 they land on 100
    // to 199, and the next column, whose value is 101, is repeated up to 639.
    DrawWipeInFromLeft(&target, &picture, 100, 0, 128, 0, 255);
    EXPECT_EQ(target.GetPixel(99, 0), 0);
    EXPECT_EQ(target.GetPixel(100, 0), 1);
    EXPECT_EQ(target.GetPixel(199, 0), 100);
    EXPECT_EQ(target.GetPixel(200, 0), 101) << "column 100 smeared to the right edge";
    EXPECT_EQ(target.GetPixel(639, 1), 101);

    target = Blank(640, 2);
    // The mirror case: columns 100 to 199 land on 200 to 299, and column 99 is repeated leftwards
    // to x 0. Nothing is drawn to the right of the picture.
    DrawWipeInFromRight(&target, &picture, 100, 0, 128, 0, 255);
    EXPECT_EQ(target.GetPixel(0, 0), 100) << "column 99 smeared from the left edge";
    EXPECT_EQ(target.GetPixel(199, 0), 100);
    EXPECT_EQ(target.GetPixel(200, 0), 101);
    EXPECT_EQ(target.GetPixel(299, 0), 200);
    EXPECT_EQ(target.GetPixel(300, 0), 0);

    // Level 256: the whole picture in its mode; past the edge the smear has no width.
    target = Blank(640, 2);
    DrawWipeInFromLeft(&target, &picture, 100, 0, 256, 4, 255);
    EXPECT_EQ(target.GetPixel(299, 0), 200);
    EXPECT_EQ(target.GetPixel(300, 0), 0);
    target = Blank(640, 2);
    // None of these calls may draw, so one target serves them all: a picture wholly off the right
    // or left side, a mode that is not drawn, level 0, and a full wipe with the skip flag set.
    DrawWipeInFromLeft(&target, &picture, 700, 0, 100, 0, 255);
    DrawWipeInFromRight(&target, &picture, -400, 0, 100, 0, 255);
    DrawWipeInFromLeft(&target, &picture, 0, 0, 128, 9, 255);
    DrawWipeInFromLeft(&target, &picture, 0, 0, 0, 0, 255);
    SkipDrawFlag = &EmptyClipRect;
    DrawWipeInFromLeft(&target, &picture, 0, 0, 256, 0, 255);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(target.GetPixel(x, 0), 0) << x;
}

} // namespace
