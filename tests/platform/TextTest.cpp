/*
 * Renders text through the font classes and checks the resulting pixels: glyph coverage, sizes,
 * colours and empty text. A font is set up first, then its text is rendered into the plane or DIB
 * that owns it, or drawn onto another plane. Colours are collected in sets, so the checks do not
 * depend on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/text/TextPlane.h"
#include "platform/text/TextRaster.h"

namespace {

namespace px = platform::pixel;

TEST(Text, JapaneseFacesHaveEveryGlyph) {
    EXPECT_FALSE(platform::text::FontFileForFace("ＭＳ Ｐゴシック").empty());
    for (const char* face : {"ＭＳ Ｐゴシック", "", "ＭＳ 明朝"})
        EXPECT_EQ(platform::text::MissingGlyphCount(face, 16, "サウンドテスト　ステージ選択ＢＧＭ Stage 12"), 0) << face;
}

TEST(Text, StagePictureHasItsColoursOnTheKeyBackground) {
    CTextFastPlane plane;
    CFont& font = plane.GetFont();
    font.SelectFace(1);
    font.SetHeight(64);
    font.SetColour(0x00FFFF);
    font.SetShadowColour(0x404040);
    font.SetBackColour(0x00FF00);
    font.FormatText("Stage %d", 3);
    EXPECT_EQ(font.Text(), "Stage 3");
    ASSERT_EQ(plane.RenderTextSmooth(), 0);
    int w = 0, h = 0, qw = 0, qh = 0;
    plane.QuerySize(w, h);
    font.QueryTextSize(qw, qh);
    EXPECT_EQ(w, qw);
    EXPECT_EQ(h, qh);
    EXPECT_GT(w, 3 * 64 / 2);
    EXPECT_GE(h, 64);
    // Smoothing adds mixed colours, so the test only asks that the pure text and shadow colours
    // occur somewhere.
    std::set<CPlaneBase::Pixel> colours(plane.Pixels(), plane.Pixels() + w * h);
    EXPECT_EQ(plane.GetPixel(0, 0), px::kGreenKey);
    EXPECT_TRUE(colours.count(px::Pack(0xFF, 0xFF, 0))) << "colour reference 0x00FFFF is yellow";
    EXPECT_TRUE(colours.count(px::Pack(0x40, 0x40, 0x40))) << "the shadow shows";
}

TEST(Text, HardEdgesUseOnlyTheThreeColours) {
    CTextDIB32 dib;
    CFont& font = dib.GetFont();
    font.SelectFace(1, "ＭＳ Ｐゴシック");
    font.SetHeight(16);
    font.SetColour(0xFFFFFF);
    font.SetShadowColour(0x404040);
    font.SetBackColour(0);
    font.SetText("効果音テスト");
    ASSERT_EQ(dib.RenderText(), 0);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) colours.insert(dib.GetPixel(x, y));
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0, 0x404040, 0xFFFFFF}));
    // Renders the same text again into the same DIB, so only the smoothing differs from the exact
    // three-colour result above.
    ASSERT_EQ(dib.RenderTextSmooth(), 0);
    colours.clear();
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x) colours.insert(dib.GetPixel(x, y));
    EXPECT_GT(colours.size(), 3u) << "smoothed edges mix text and background";
}

TEST(Text, DrawOnDCKeepsTheBackgroundAndTheColourOrder) {
    CFastPlane target;
    target.CreateBlank(120, 24);
    target.SetFillColour(0x102030);
    target.FillArea(nullptr);
    CFont font;
    font.SetHeight(16);
    font.SetColour(0xF3BB80);
    font.FormatText("FPS:%d", 60);
    font.DrawOnDC(&target, 4, 2);
    std::set<CPlaneBase::Pixel> colours(target.Pixels(), target.Pixels() + 120 * 24);
    EXPECT_TRUE(colours.count(px::Pack(0x80, 0xBB, 0xF3))) << "red 0x80, green 0xBB, blue 0xF3";
    // The text starts at (4, 2), so the corners lie outside it; a filled text box over the whole
    // target would change them.
    EXPECT_EQ(target.GetPixel(0, 0), px::FromColourRef(0x102030));
    EXPECT_EQ(target.GetPixel(119, 23), px::FromColourRef(0x102030));
    font.DrawOnDC(nullptr, 0, 0);
}

TEST(Text, EmptyTextRendersNothing) {
    CTextFastPlane plane;
    // Gives the plane an old picture, so the test shows that a failed render clears it.
    plane.CreateBlank(4, 4);
    EXPECT_EQ(plane.RenderTextSmooth(), -1);
    EXPECT_TRUE(plane.IsEmpty());
    int w = -1, h = -1;
    plane.GetFont().QueryTextSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

} // namespace
