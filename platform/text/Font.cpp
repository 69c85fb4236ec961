/*
 * Turns a CFont's text into pixels, either blended straight onto a plane or as a separate 32-bit
 * picture. Both ways rasterize the text into a coverage map and pass it to PaintText, which lays
 * the shadow and then the text and calls back for each covered pixel. The callbacks mix the colour
 * with whatever lies beneath, so the text blends over its own shadow. No raster is kept between
 * calls: measuring a text and then drawing it rasterizes it twice.
 */
#include "platform/text/Font.h"

#include <cstdarg>
#include <cstdio>

#include "platform/text/TextRaster.h"

namespace {

// Swaps the red and blue bytes: the colour reference 0x000000FF (red) becomes 0x00FF0000. A top
// byte, if set, is dropped.
std::uint32_t RgbOf(std::uint32_t colourRef) {
    return (colourRef & 0xFF) << 16 | (colourRef & 0xFF00) | ((colourRef >> 16) & 0xFF);
}

// Per 8-bit channel: (fg * a + bg * (255 - a)) / 255, rounded as the blits round.
std::uint32_t Mix(std::uint32_t fg, std::uint32_t bg, std::uint32_t a) {
    // Each channel is mixed alone and shifted back to its place. With fg 255, bg 0 and a 128 a
    // channel gives 128; with a 255 it gives fg exactly.
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t f = (fg >> shift) & 0xFF, b = (bg >> shift) & 0xFF;
        out |= platform::pixel::DivideBy255Rounded(f * a + b * (255 - a)) << shift;
    }
    return out;
}

// For hard edges coverage 127 becomes 0 and 128 becomes 255, so Mix then replaces the pixel
// outright.
std::uint32_t Shape(std::uint8_t coverage, bool smooth) { return smooth ? coverage : coverage >= 128 ? 255 : 0; }

// Calls paint(x, y, colour, coverage) for every covered pixel, shadow first.
template <class Paint>
void PaintText(const CFont& font, const platform::text::Coverage& coverage, bool smooth, Paint paint) {
    auto layer = [&](int dx, int dy, std::uint32_t colour) {
        for (int y = 0; y < coverage.height; ++y)
            for (int x = 0; x < coverage.width; ++x) {
                const std::uint32_t a = Shape(coverage.alpha[static_cast<std::size_t>(y) * coverage.width + x], smooth);
                if (a) paint(x + dx, y + dy, colour, a);
            }
    };
    if (font.HasShadow()) layer(CFont::kShadowOffset, CFont::kShadowOffset, RgbOf(font.ShadowColour()));
    layer(0, 0, RgbOf(font.Colour()));
}

} // namespace

void CFont::SelectFace(int face, const std::string& name) {
    face_ = face;
    faceName_ = name;
}

void CFont::FormatText(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length even when it had to cut, so a long text is kept shortened;
    // only a negative result empties it.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    text_ = n < 0 ? std::string() : std::string(buffer);
}

void CFont::QueryTextSize(int& width, int& height) const {
    platform::text::Coverage coverage;
    width = height = 0;
    if (!platform::text::RasterizeText(faceName_, height_, text_, coverage)) return;
    const int extra = hasShadow_ ? kShadowOffset : 0;
    width = coverage.width + extra;
    height = coverage.height + extra;
}

void CFont::DrawOnDC(CPlaneBase* target, int x, int y) const {
    platform::text::Coverage coverage;
    if (!target || !platform::text::RasterizeText(faceName_, height_, text_, coverage)) return;
    PaintText(*this, coverage, true, [&](int px, int py, std::uint32_t colour, std::uint32_t a) {
        px += x, py += y;
        // Clipping is done per pixel after the move, since x and y may be negative and the shadow
        // reaches one pixel further than the text.
        if (px < 0 || py < 0 || px >= target->Width() || py >= target->Height()) return;
        const std::uint32_t under = platform::pixel::ToRgb32(target->GetPixel(px, py));
        target->SetPixel(px, py, platform::pixel::FromRgb32(Mix(colour, under, a)));
    });
}

namespace platform::text {

void RenderTextPicture(const CFont& font, bool smooth, int& width, int& height, std::vector<std::uint32_t>& pixels) {
    Coverage coverage;
    width = height = 0;
    pixels.clear();
    if (!RasterizeText(font.FaceName(), font.Height(), font.Text(), coverage)) return;
    const int extra = font.HasShadow() ? CFont::kShadowOffset : 0;
    width = coverage.width + extra;
    height = coverage.height + extra;
    // The picture includes the shadow's margin: coverage 10 wide with a shadow makes 11 columns,
    // and the shadow's last pixel lands in column 9 + 1 = 10.
    pixels.assign(static_cast<std::size_t>(width) * height, RgbOf(font.BackColour()));
    PaintText(font, coverage, smooth, [&](int x, int y, std::uint32_t colour, std::uint32_t a) {
        std::uint32_t& p = pixels[static_cast<std::size_t>(y) * width + x];
        p = Mix(colour, p, a);
    });
}

} // namespace platform::text
