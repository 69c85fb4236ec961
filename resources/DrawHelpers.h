#pragma once

#include <cstdint>

#include "platform/gfx/Plane.h"

// Drawing on top of the plane blits. Blit arguments as everywhere: target, source,
// destination x and y, source rectangle (null: all), destination size (null: the
// rectangle's size, else stretched), clip (null: the whole target).

// A picture's size, 0 for no picture.
inline std::int32_t PictureWidth(const CPlaneBase* picture) { return picture ? picture->Width() : 0; }
inline std::int32_t PictureHeight(const CPlaneBase* picture) { return picture ? picture->Height() : 0; }

// Opacity draws: nothing at opacity 0 or less, the plain blit at 255 or more, the alpha
// form of the blit in between. They return the blit's result, or 0 when nothing is drawn.
std::int32_t DrawWithOpacity(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                             std::int32_t opacity, const RECT* sourceRect = nullptr, const SIZE* size = nullptr,
                             const RECT* clip = nullptr);
std::int32_t DrawWithOpacityNoKey(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                                  std::int32_t opacity, const RECT* sourceRect = nullptr, const SIZE* size = nullptr,
                                  const RECT* clip = nullptr);
std::int32_t DrawAdditiveWithOpacity(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                                     std::int32_t opacity, const RECT* sourceRect = nullptr,
                                     const SIZE* size = nullptr, const RECT* clip = nullptr);

// Numbers from a digit strip: n glyphs side by side in equal cells, glyph d at
// x = d * (strip width / n). Scales sx and sy are in 1/256. No sign, no leading zeros.
void DigitGlyphSize(const CPlaneBase* strip, std::int32_t n, std::int32_t& glyphW, std::int32_t& glyphH,
                    std::int32_t sx, std::int32_t sy, std::int32_t scaled[2]);
// The drawn width of the value: its decimal digits (1 for 0) times the scaled glyph
// width; 0 for a negative value.
std::int32_t NumberWidth(const CPlaneBase* strip, std::int32_t value, std::int32_t n, std::int32_t& glyphW,
                         std::int32_t& glyphH, std::int32_t sx, std::int32_t sy, std::int32_t scaled[2]);
// Left edge at x (returned); digits through DrawWithOpacity. A negative value draws nothing.
std::int32_t DrawNumber(CFastPlane* target, const CPlaneBase* strip, std::int32_t value, std::int32_t n,
                        std::int32_t x, std::int32_t y, std::int32_t opacity, std::int32_t sx, std::int32_t sy,
                        const RECT* clip);
// The same, each glyph through DrawAdditiveWithOpacity.
std::int32_t DrawNumberAdditive(CFastPlane* target, const CPlaneBase* strip, std::int32_t value, std::int32_t n,
                                std::int32_t x, std::int32_t y, std::int32_t opacity, std::int32_t sx,
                                std::int32_t sy, const RECT* clip);
// x is the right edge; returns the left edge.
std::int32_t DrawNumberRight(CFastPlane* target, const CPlaneBase* strip, std::int32_t value, std::int32_t n,
                             std::int32_t x, std::int32_t y, std::int32_t opacity, std::int32_t sx, std::int32_t sy,
                             const RECT* clip);
std::int32_t DrawNumberRightAdditive(CFastPlane* target, const CPlaneBase* strip, std::int32_t value,
                                     std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t opacity,
                                     std::int32_t sx, std::int32_t sy, const RECT* clip);

// The closing wipe with the now-loading picture, doubled: at level 1..255 the four
// quarters of the screen fill from their outer edges, at 256 or more the whole
// picture. Nothing at level 0 or less, on skipped frames, or without a picture.
void DrawBoxWipe(CFastPlane* target, std::int32_t level);
void DrawBoxWipe(CFastPlane* target, std::int32_t level, const CPlaneBase* picture);

// Reveals the source sideways as level goes 1..256, the column at the moving edge
// smeared to the target's edge. Modes: 0 copy, 1 keyed, 2 alpha channel at alpha,
// 3 automatic, 4 additive at alpha; others draw nothing. Note the order: source first.
void DrawWipeIn(const CPlaneBase* source, CFastPlane* target, std::int32_t x, std::int32_t y, std::int32_t level,
                bool fromRight, std::int32_t mode, std::uint8_t alpha);
void DrawWipeInFromLeft(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                        std::int32_t level, std::int32_t mode, std::uint8_t alpha);
void DrawWipeInFromRight(CFastPlane* target, const CPlaneBase* source, std::int32_t x, std::int32_t y,
                         std::int32_t level, std::int32_t mode, std::uint8_t alpha);
