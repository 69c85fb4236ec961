#pragma once

#include <cstdint>

// Every plane holds 16-bit RGB565 pixels: red in bits 11..15, green 5..10, blue 0..4.
// This header is the one place where colours are converted and mixed, so that every
// blit, fill and loader rounds the same way:
//
//  - 8-bit channels become 565 by truncation (r >> 3, g >> 2, b >> 3). A 24-bit pixel
//    with red and blue below 8 and green 252 or more therefore equals the green key.
//  - 565 is widened to 8 bits by bit replication (31 -> 255, 63 -> 255).
//  - The colour key compare is exact equality of the 16-bit pixel with the key
//    converted as above (green 0x00FF00 -> 0x07E0, black -> 0x0000).
//  - A constant-ratio blend mixes each 565 channel as (s * a + d * (255 - a)) / 255,
//    rounded to nearest: alpha 255 gives the source and alpha 0 the destination exactly.
//  - A scaled add adds (s * a) / 255 rounded to nearest, then saturates; alpha 255 is
//    the plain add.
//  - Adds saturate per channel: red and blue stop at 31, green at 63.
namespace platform::pixel {

using Pixel = std::uint16_t;

constexpr Pixel Pack(std::uint32_t r8, std::uint32_t g8, std::uint32_t b8) {
    return static_cast<Pixel>(((r8 >> 3) << 11) | ((g8 >> 2) << 5) | (b8 >> 3));
}
// A colour reference 0x00BBGGRR, as the game hands colours to planes and fonts.
constexpr Pixel FromColourRef(std::uint32_t ref) { return Pack(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }
// A 32-bit picture pixel 0x00RRGGBB.
constexpr Pixel FromRgb32(std::uint32_t rgb) { return Pack((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

constexpr std::uint32_t Red5(Pixel p) { return p >> 11; }
constexpr std::uint32_t Green6(Pixel p) { return (p >> 5) & 0x3F; }
constexpr std::uint32_t Blue5(Pixel p) { return p & 0x1F; }
constexpr Pixel FromChannels(std::uint32_t r5, std::uint32_t g6, std::uint32_t b5) {
    return static_cast<Pixel>((r5 << 11) | (g6 << 5) | b5);
}

constexpr std::uint32_t Widen5(std::uint32_t c) { return (c << 3) | (c >> 2); }
constexpr std::uint32_t Widen6(std::uint32_t c) { return (c << 2) | (c >> 4); }
constexpr std::uint32_t ToRgb32(Pixel p) { return (Widen5(Red5(p)) << 16) | (Widen6(Green6(p)) << 8) | Widen5(Blue5(p)); }

// The mixing arithmetic, written once for one pixel and for lanes of pixels alike: T is
// an unsigned integer holding one 565 pixel, or a vector of uint16_t lanes (the blitters
// work up to sixteen pixels at a time). Intermediate values stay below 65536, so 16-bit lanes
// compute exactly what the integer form does. `alpha` is 0..255 (broadcast for lanes).
//
// Values go by reference and results come back through the last argument: the blitters'
// AVX2 code uses these on 32-byte vectors, which may not be passed by value to code built
// without AVX2. Always inlined, so that they are built inside it.
#define LARKWIND_PIXEL_MIX template <class T> [[gnu::always_inline]] constexpr void

// x = round(x / 255) for 0 <= x <= 255 * 255, without a division.
LARKWIND_PIXEL_MIX RoundDivideBy255(T& x) {
    x += 128;
    x = (x + (x >> 8)) >> 8;
}
LARKWIND_PIXEL_MIX SplitChannels(const T& p, T& r, T& g, T& b) {
    r = p >> 11;
    g = (p >> 5) & 63;
    b = p & 31;
}
LARKWIND_PIXEL_MIX JoinChannels(const T& r, const T& g, const T& b, T& p) { p = (r << 11) | (g << 5) | b; }

// s * alpha + d * (255 - alpha) is worked out as d * 255 + (s - d) * alpha: one multiply, not
// two (the multipliers are what limit the lanes). The sum lies in 0..16065, so wrapping
// unsigned arithmetic gives it exactly.
LARKWIND_PIXEL_MIX BlendInto(const T& s, const T& d, const T& alpha, T& out) {
    T sr, sg, sb, dr, dg, db;
    SplitChannels(s, sr, sg, sb);
    SplitChannels(d, dr, dg, db);
    T r = (dr << 8) - dr + (sr - dr) * alpha, g = (dg << 8) - dg + (sg - dg) * alpha,
      b = (db << 8) - db + (sb - db) * alpha;
    RoundDivideBy255(r);
    RoundDivideBy255(g);
    RoundDivideBy255(b);
    JoinChannels(r, g, b, out);
}
LARKWIND_PIXEL_MIX AddSaturatedInto(const T& s, const T& d, T& out) {
    T sr, sg, sb, dr, dg, db;
    SplitChannels(s, sr, sg, sb);
    SplitChannels(d, dr, dg, db);
    T r = sr + dr, g = sg + dg, b = sb + db;
    r = r > 31 ? T{} + 31 : r;
    g = g > 63 ? T{} + 63 : g;
    b = b > 31 ? T{} + 31 : b;
    JoinChannels(r, g, b, out);
}
LARKWIND_PIXEL_MIX ScaleInto(const T& s, const T& alpha, T& out) {
    T r, g, b;
    SplitChannels(s, r, g, b);
    r *= alpha;
    g *= alpha;
    b *= alpha;
    RoundDivideBy255(r);
    RoundDivideBy255(g);
    RoundDivideBy255(b);
    JoinChannels(r, g, b, out);
}
#undef LARKWIND_PIXEL_MIX

constexpr std::uint32_t DivideBy255Rounded(std::uint32_t x) {
    RoundDivideBy255(x);
    return x;
}
constexpr Pixel Blend(Pixel s, Pixel d, std::uint32_t alpha) {
    std::uint32_t out = 0;
    BlendInto<std::uint32_t>(s, d, alpha, out);
    return static_cast<Pixel>(out);
}
constexpr Pixel AddSaturated(Pixel s, Pixel d) {
    std::uint32_t out = 0;
    AddSaturatedInto<std::uint32_t>(s, d, out);
    return static_cast<Pixel>(out);
}
constexpr Pixel Scale(Pixel s, std::uint32_t alpha) {
    std::uint32_t out = 0;
    ScaleInto<std::uint32_t>(s, alpha, out);
    return static_cast<Pixel>(out);
}

inline constexpr Pixel kGreenKey = FromColourRef(0x00FF00);
static_assert(kGreenKey == 0x07E0);
static_assert(FromColourRef(0x7B2810) == Pack(0x10, 0x28, 0x7B));
static_assert(ToRgb32(0xFFFF) == 0xFFFFFF);
static_assert(Blend(0xFFFF, 0x0000, 128) == FromChannels(16, 32, 16));

} // namespace platform::pixel
