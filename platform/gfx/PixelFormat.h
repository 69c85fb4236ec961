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
// work eight pixels at a time). Intermediate values stay below 65536, so 16-bit lanes
// compute exactly what the integer form does. `alpha` is 0..255 (broadcast for lanes).
template <class T>
constexpr T RedOf(T p) {
    return p >> 11;
}
template <class T>
constexpr T GreenOf(T p) {
    return (p >> 5) & 63;
}
template <class T>
constexpr T BlueOf(T p) {
    return p & 31;
}
template <class T>
constexpr T Join(T r, T g, T b) {
    return (r << 11) | (g << 5) | b;
}
// round(x / 255) for 0 <= x <= 255 * 255 without a division.
template <class T>
constexpr T DivideBy255Rounded(T x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
template <unsigned Top, class T>
constexpr T AtMost(T x) {
    return x > Top ? T{} + Top : x;
}
template <class T>
constexpr T BlendOf(T s, T d, T alpha) {
    const T rest = 255 - alpha;
    return Join(DivideBy255Rounded(RedOf(s) * alpha + RedOf(d) * rest),
                DivideBy255Rounded(GreenOf(s) * alpha + GreenOf(d) * rest),
                DivideBy255Rounded(BlueOf(s) * alpha + BlueOf(d) * rest));
}
template <class T>
constexpr T AddSaturatedOf(T s, T d) {
    return Join(AtMost<31>(RedOf(s) + RedOf(d)), AtMost<63>(GreenOf(s) + GreenOf(d)), AtMost<31>(BlueOf(s) + BlueOf(d)));
}
template <class T>
constexpr T ScaleOf(T s, T alpha) {
    return Join(DivideBy255Rounded(RedOf(s) * alpha), DivideBy255Rounded(GreenOf(s) * alpha),
                DivideBy255Rounded(BlueOf(s) * alpha));
}

constexpr Pixel Blend(Pixel s, Pixel d, std::uint32_t alpha) {
    return static_cast<Pixel>(BlendOf<std::uint32_t>(s, d, alpha));
}
constexpr Pixel AddSaturated(Pixel s, Pixel d) { return static_cast<Pixel>(AddSaturatedOf<std::uint32_t>(s, d)); }
constexpr Pixel Scale(Pixel s, std::uint32_t alpha) { return static_cast<Pixel>(ScaleOf<std::uint32_t>(s, alpha)); }

inline constexpr Pixel kGreenKey = FromColourRef(0x00FF00);
static_assert(kGreenKey == 0x07E0);
static_assert(FromColourRef(0x7B2810) == Pack(0x10, 0x28, 0x7B));
static_assert(ToRgb32(0xFFFF) == 0xFFFFFF);

} // namespace platform::pixel
