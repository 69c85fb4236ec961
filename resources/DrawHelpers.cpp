/*
 * Draws pictures by opacity, numbers from digit strips and two wipes, all as blits onto a target
 * plane. The three opacity functions share one signature, so the digit loop takes one as a
 * function pointer, and keyed and additive numbers run the same code. Right-aligned numbers
 * measure first, then draw from the left edge. Both wipes stop early on a skipped frame; the
 * opacity and number draws make no such check.
 */
#include "resources/DrawHelpers.h"

#include <algorithm>

#include "core/DrawClips.h"

namespace {

// The pointer itself is the signal: non-null skips the frame, whatever it points to.
bool FrameSkipped() { return SkipDrawFlag != nullptr; }

// Keeps only the low 8 bits, so 256 would become 0; the callers pass 1..254 after handling both
// ends.
std::uint8_t AlphaOf(std::int32_t opacity) { return static_cast<std::uint8_t>(opacity); }

using OpacityDraw = std::int32_t (*)(CFastPlane*, const CPlaneBase*, std::int32_t, std::int32_t, std::int32_t,
                                     const RECT*, const SIZE*, const RECT*);

// Works from the last digit back to the first, starting at the right end of the measured width.
// With value 305, 16-pixel glyphs at full scale and x 100, pos starts at 148 and the digits 5, 0,
// 3 land at 132, 116 and 100, which is returned.
std::int32_t DrawDigits(OpacityDraw draw, CFastPlane* target, const CPlaneBase* strip, std::int32_t value,
                        std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t opacity, std::int32_t sx,
                        std::int32_t sy, const RECT* clip) {
    // A negative value would give a negative remainder and a glyph left of the strip.
    if (value < 0) return x;
    std::int32_t glyphW = 0, glyphH = 0, scaled[2] = {0, 0};
    std::int32_t pos = x + NumberWidth(strip, value, n, glyphW, glyphH, sx, sy, scaled);
    const SIZE size{scaled[0], scaled[1]};
    do {
        const std::int32_t d = value % 10;
        pos -= scaled[0];
        // Cut at the unscaled size. Digits reach 9, so the strip needs at least ten glyphs.
        const RECT glyph{d * glyphW, 0, d * glyphW + glyphW, glyphH};
        draw(target, strip, pos, y, opacity, &glyph, &size, clip);
        value /= 10;
    } while (value != 0);
    return pos;
}

// One draw of the wipe-in in its mode.
void DrawInMode(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y, const RECT* rect,
                const SIZE* size, std::int32_t mode, std::uint8_t alpha) {
    // Modes 0, 1 and 3 ignore alpha. Mode 4 goes through the opacity rules, so alpha 0 draws
    // nothing and 255 takes the plain additive blit.
    switch (mode) {
    case 0: target->CopyBlit(source, x, y, rect, size); break;
    case 1: target->KeyedBlit(source, x, y, rect, size); break;
    case 2: target->AlphaChannelBlitWithAlpha(source, x, y, alpha, rect, size); break;
    case 3: target->BlitAuto(source, x, y, rect, size); break;
    case 4: DrawAdditiveWithOpacity(target, source, x, y, alpha, rect, size); break;
    default: break;
    }
}

} // namespace

std::int32_t DrawWithOpacity(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                             std::int32_t opacity, const RECT* sourceRect, const SIZE* size, const RECT* clip) {
    if (!target || opacity <= 0) return 0;
    if (opacity >= 255) return target->KeyedBlit(source, x, y, sourceRect, size, clip);
    return target->KeyedBlendByAlpha(source, x, y, AlphaOf(opacity), sourceRect, size, clip);
}

std::int32_t DrawWithOpacityNoKey(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                                  std::int32_t opacity, const RECT* sourceRect, const SIZE* size, const RECT* clip) {
    if (!target || opacity <= 0) return 0;
    if (opacity >= 255) return target->CopyBlit(source, x, y, sourceRect, size, clip);
    return target->BlendByAlpha(source, x, y, AlphaOf(opacity), sourceRect, size, clip);
}

std::int32_t DrawAdditiveWithOpacity(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                                     std::int32_t opacity, const RECT* sourceRect, const SIZE* size,
                                     const RECT* clip) {
    if (!target || opacity <= 0) return 0;
    if (opacity >= 255) return target->AddBlit(source, x, y, sourceRect, size, clip);
    return target->AddBlitWithAlpha(source, x, y, AlphaOf(opacity), sourceRect, size, clip);
}

void DigitGlyphSize(const CPlaneBase* strip, std::int32_t n, std::int32_t& glyphW, std::int32_t& glyphH,
                    std::int32_t sx, std::int32_t sy, std::int32_t scaled[2]) {
    // A missing strip measures 0, and so does a strip of no glyphs.
    const std::int32_t w = strip ? strip->Width() : 0;
    // Whole-pixel cells: a strip 165 wide with 10 glyphs gives 16, and the last 5 columns go
    // unused.
    glyphW = n > 0 ? w / n : 0;
    glyphH = strip ? strip->Height() : 0;
    // 256 is full size: a 16-pixel glyph at scale 128 comes out 8 wide, rounded down.
    scaled[0] = glyphW * sx / 256;
    scaled[1] = glyphH * sy / 256;
}

std::int32_t NumberWidth(const CPlaneBase* strip, std::int32_t value, std::int32_t n, std::int32_t& glyphW,
                         std::int32_t& glyphH, std::int32_t sx, std::int32_t sy, std::int32_t scaled[2]) {
    DigitGlyphSize(strip, n, glyphW, glyphH, sx, sy, scaled);
    if (value < 0) return 0;
    std::int32_t digits = 1;
    for (std::int32_t v = value / 10; v != 0; v /= 10) ++digits;
    return digits * scaled[0];
}

std::int32_t DrawNumber(CFastPlane* target, const CPlaneBase* strip, std::int32_t value, std::int32_t n,
                        std::int32_t x, std::int32_t y, std::int32_t opacity, std::int32_t sx, std::int32_t sy,
                        const RECT* clip) {
    return DrawDigits(&DrawWithOpacity, target, strip, value, n, x, y, opacity, sx, sy, clip);
}

std::int32_t DrawNumberAdditive(CFastPlane* target, const CPlaneBase* strip, std::int32_t value, std::int32_t n,
                                std::int32_t x, std::int32_t y, std::int32_t opacity, std::int32_t sx,
                                std::int32_t sy, const RECT* clip) {
    return DrawDigits(&DrawAdditiveWithOpacity, target, strip, value, n, x, y, opacity, sx, sy, clip);
}

std::int32_t DrawNumberRight(CFastPlane* target, const CPlaneBase* strip, std::int32_t value, std::int32_t n,
                             std::int32_t x, std::int32_t y, std::int32_t opacity, std::int32_t sx, std::int32_t sy,
                             const RECT* clip) {
    std::int32_t glyphW = 0, glyphH = 0, scaled[2] = {0, 0};
    // With x 600 and a drawn width of 48, left is 552. A negative value has width 0, so x itself
    // comes back.
    const std::int32_t left = x - NumberWidth(strip, value, n, glyphW, glyphH, sx, sy, scaled);
    if (value >= 0) DrawNumber(target, strip, value, n, left, y, opacity, sx, sy, clip);
    return left;
}

std::int32_t DrawNumberRightAdditive(CFastPlane* target, const CPlaneBase* strip, std::int32_t value,
                                     std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t opacity,
                                     std::int32_t sx, std::int32_t sy, const RECT* clip) {
    std::int32_t glyphW = 0, glyphH = 0, scaled[2] = {0, 0};
    const std::int32_t left = x - NumberWidth(strip, value, n, glyphW, glyphH, sx, sy, scaled);
    if (value >= 0) DrawNumberAdditive(target, strip, value, n, left, y, opacity, sx, sy, clip);
    return left;
}

void DrawBoxWipe(CFastPlane* target, std::int32_t level, const CPlaneBase* picture) {
    if (!target || !picture || level <= 0 || FrameSkipped()) return;
    const SIZE doubled{picture->Width() * 2, picture->Height() * 2};
    if (level >= 256) {
        target->CopyBlit(picture, 0, 0, nullptr, &doubled, nullptr);
        return;
    }
    // Measured for a 640 by 480 screen: level 128 gives b 120 and a 160, half of each quarter.
    // Level 255 gives 239 and 318, so the bands never overlap.
    const std::int32_t b = level * 240 / 256;
    const std::int32_t a = level * 320 / 256;
    // Top-left fills downwards, bottom-right upwards, bottom-left rightwards, top-right leftwards.
    const RECT bands[] = {{0, 0, 320, b}, {320, 480 - b, 640, 480}, {0, 240, a, 480}, {640 - a, 0, 640, 240}};
    // Each pass draws the whole doubled picture at the same place and lets the clip choose the
    // part, so the bands fit together without offsets.
    for (const RECT& band : bands) target->CopyBlit(picture, 0, 0, nullptr, &doubled, &band);
}

void DrawWipeIn(const CPlaneBase* source, CFastPlane* target, std::int32_t x, std::int32_t y, std::int32_t level,
                bool fromRight, std::int32_t mode, std::uint8_t alpha) {
    if (!source || !target || FrameSkipped() || level <= 0) return;
    if (level >= 256) {
        DrawInMode(target, source, x, y, nullptr, nullptr, mode, alpha);
        return;
    }
    const std::int32_t w = source->Width(), h = source->Height();
    const std::int32_t tw = target->Width();
    // Revealed columns, rounded down: 200 wide at level 64 gives 50. A narrow picture at a low
    // level can give 0, and then only the smear is drawn.
    const std::int32_t r = level * w / 256;
    if (r > 0) {
        const RECT revealed = fromRight ? RECT{w - r, 0, w, h} : RECT{0, 0, r, h};
        DrawInMode(target, source, fromRight ? x + w - r : x, y, &revealed, nullptr, mode, alpha);
    }
    // The column at the moving edge, smeared out to the target's edge. A width of 0 or
    // less (the picture already reaches the edge) draws nothing.
    RECT column = fromRight ? RECT{w - r - 1, 0, w - r, h} : RECT{r, 0, r + 1, h};
    // For a picture at least 1 wide, r is below w and the column already lies inside; at width 0
    // this leaves an empty column.
    column.left = std::max(column.left, 0);
    column.right = std::min(column.right, w);
    // With x 10, width 200, r 50 and a target 640 wide, the smear from the left starts at 60 and
    // is 580 wide; from the right it starts at 0 and is 160 wide.
    const SIZE smear{fromRight ? x + w - r : tw - r - x, h};
    DrawInMode(target, source, fromRight ? 0 : x + r, y, &column, &smear, mode, alpha);
}

// Swaps the first two arguments into DrawWipeIn's order.
void DrawWipeInFromLeft(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                        std::int32_t level, std::int32_t mode, std::uint8_t alpha) {
    DrawWipeIn(source, target, x, y, level, false, mode, alpha);
}

void DrawWipeInFromRight(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                         std::int32_t level, std::int32_t mode, std::uint8_t alpha) {
    DrawWipeIn(source, target, x, y, level, true, mode, alpha);
}
