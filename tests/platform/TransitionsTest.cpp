#include <gtest/gtest.h>

#include "platform/gfx/Transitions.h"

namespace {

using Pixel = CPlaneBase::Pixel;

CFastPlane Numbered(int w, int h) {
    CFastPlane p;
    p.CreateBlank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.SetPixel(x, y, static_cast<Pixel>(1 + x + 100 * y));
    return p;
}

int CountDrawn(const CFastPlane& plane) {
    int n = 0;
    for (int i = 0; i < plane.Width() * plane.Height(); ++i) n += plane.Pixels()[i] != 0;
    return n;
}

TEST(Mirrors, WholeMirrorsOnEitherAxisWithTheSourceKey) {
    CFastPlane source = Numbered(3, 2);
    source.SetKeyInPixelFormat(1); // pixel (0, 0)
    CFastPlane target;
    target.CreateBlank(3, 2);
    MirrorBlitHorizontal(&target, &source, 0, 0, 1, 0, 255);
    EXPECT_EQ(target.GetPixel(0, 0), 3);
    EXPECT_EQ(target.GetPixel(2, 0), 1);
    EXPECT_EQ(target.GetPixel(0, 1), 103);
    target.CreateBlank(3, 2);
    MirrorBlitVertical(&target, &source, 0, 0, 1, 0, 255);
    EXPECT_EQ(target.GetPixel(0, 0), 101);
    EXPECT_EQ(target.GetPixel(2, 1), 3);
    // Keyed: the key pixel, now at the bottom-left, is skipped.
    target.CreateBlank(3, 2);
    MirrorBlitVertical(&target, &source, 0, 0, 1, 1, 255);
    EXPECT_EQ(target.GetPixel(0, 1), 0);
    EXPECT_EQ(target.GetPixel(1, 1), 2);
    // No phase, unknown mode, null planes: nothing.
    target.CreateBlank(3, 2);
    MirrorBlitHorizontal(&target, &source, 0, 0, 0, 0, 255);
    MirrorBlitHorizontal(&target, &source, 0, 0, 1, 9, 255);
    MirrorBlitHorizontal(&target, nullptr, 0, 0, 1, 0, 255);
    MirrorBlitHorizontal(nullptr, &source, 0, 0, 1, 0, 255);
    EXPECT_EQ(CountDrawn(target), 0);
}

TEST(Wipes, CellWipeGrowsEveryCellFromItsCentre) {
    const CFastPlane source = Numbered(40, 20); // cells of 16: three columns, two rows, the last ones cut
    struct Case {
        int phase;
        int drawn;
    };
    // Phase 128: the square 4..11 of every cell; the cut cells of the last column show
    // 4 x 8 and those of the last row (rows 16..19) nothing.
    const Case cases[] = {{-5, 0}, {0, 0}, {8, 0}, {128, 8 * 8 + 8 * 8 + 4 * 8}, {256, 800}, {999, 800}};
    for (const Case& c : cases) {
        CFastPlane target;
        target.CreateBlank(40, 20);
        CellWipeBlit(&target, &source, 0, 0, c.phase, 0, 255);
        EXPECT_EQ(CountDrawn(target), c.drawn) << "phase " << c.phase;
    }
    CFastPlane target;
    target.CreateBlank(40, 20);
    CellWipeBlit(&target, &source, 0, 0, 128, 0, 255);
    EXPECT_EQ(target.GetPixel(3, 3), 0);
    EXPECT_EQ(target.GetPixel(4, 4), source.GetPixel(4, 4));
    EXPECT_EQ(target.GetPixel(11, 11), source.GetPixel(11, 11));
    EXPECT_EQ(target.GetPixel(12, 12), 0);
}

TEST(Wipes, StripWipesTogetherRevealFromBothSides) {
    const CFastPlane source = Numbered(40, 4);
    for (int phase : {0, 128, 256}) {
        CFastPlane target;
        target.CreateBlank(40, 4);
        StripWipeForward(&target, &source, 0, 0, phase, 0, 255);
        StripWipeBackward(&target, &source, 0, 0, phase, 0, 255);
        const int perStrip = 16 * phase / 256;
        // Strips: 0..15 (forward, from the left), 16..31 (backward, from the right), 32..39 (forward, cut).
        EXPECT_EQ(CountDrawn(target), 4 * (perStrip + perStrip + std::min(perStrip, 8))) << phase;
        if (phase == 128) {
            EXPECT_EQ(target.GetPixel(7, 0), source.GetPixel(7, 0));
            EXPECT_EQ(target.GetPixel(8, 0), 0);
            EXPECT_EQ(target.GetPixel(23, 0), 0);
            EXPECT_EQ(target.GetPixel(24, 0), source.GetPixel(24, 0));
        }
    }
}

} // namespace
