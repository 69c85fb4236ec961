/*
 * Checks the blits of CFastPlane against a slow per-pixel model and against pinned hashes, then
 * covers keys, area fills, plane lifetime and conversion from a DIB. In the table tests
 * FillPattern builds repeatable pictures, RunMode draws with the real blitter, Expected and
 * Reference work out the same picture pixel by pixel, and Hash reduces both to a number to
 * compare. The target and the background given to Expected must come from the same seed and size,
 * because the model starts from the picture as it was before the blit. The lane width is shared
 * state of the blitter, which ForEachLaneWidth switches and puts back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gfx/Blitter.h"
#include "platform/gfx/DIB32.h"
#include "platform/gfx/Plane.h"

namespace {

using platform::pixel::Pixel;
namespace px = platform::pixel;

// Fills a plane from a fixed generator; every fifth pixel along the diagonals is green.
void FillPattern(CFastPlane& plane, int w, int h, std::uint32_t seed, bool withKeys) {
    plane.CreateBlank(w, h);
    std::uint32_t state = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits, so a seed gives the same picture on every
            // platform.
            state = state * 1664525u + 1013904223u;
            // The upper half is taken because the low bits of such a generator repeat after short
            // periods.
            Pixel p = static_cast<Pixel>(state >> 16);
            // The generator has already advanced, so pictures with and without keys agree at the
            // other positions. Row 0 gets its keys at x = 0, 5, 10 and row 1 at x = 4, 9, 14.
            if (withKeys && (x + y) % 5 == 0) p = px::kGreenKey;
            plane.SetPixel(x, y, p);
        }
}

// Mixes whole pixels in row order, so a moved pixel changes the result as well as a changed one.
// The width and height are not mixed in: compare only planes of the same size. An empty plane
// gives the starting value.
std::uint64_t Hash(const CPlaneBase& plane) {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < plane.Width() * plane.Height(); ++i) {
        h ^= plane.Pixels()[i];
        h *= 1099511628211ull;
    }
    return h;
}

enum class Mode { Copy, Keyed, Add, KeyedAdd, AddAlpha, Blend, KeyedBlend };
// Well inside 0..255, so source and destination both count in a mix: a source channel of 31 over 0
// gives (31 * 77 + 127) / 255 = 9.
constexpr std::uint8_t kAlpha = 77;

// The blends written out per channel with plain division, independent of the blitter.
Pixel Reference(Mode mode, Pixel s, Pixel d) {
    const std::uint32_t sc[3] = {px::Red5(s), px::Green6(s), px::Blue5(s)};
    const std::uint32_t dc[3] = {px::Red5(d), px::Green6(d), px::Blue5(d)};
    // Green has six bits and so a higher limit than red and blue.
    const std::uint32_t top[3] = {31, 63, 31};
    std::uint32_t out[3]{};
    for (int c = 0; c < 3; ++c) {
        switch (mode) {
        case Mode::Copy:
        // A keyed mode shares the formula of its plain one, since Expected drops key pixels before
        // it calls Reference.
        case Mode::Keyed: out[c] = sc[c]; break;
        case Mode::Add:
        case Mode::KeyedAdd: out[c] = std::min(sc[c] + dc[c], top[c]); break;
        // The scaled source is rounded before the addition and the sum is capped after it: 31 over
        // 30 gives 9 + 30 = 39, stored as 31.
        case Mode::AddAlpha: out[c] = std::min((sc[c] * kAlpha + 127) / 255 + dc[c], top[c]); break;
        case Mode::Blend:
        // Adding 127 rounds to the nearest value: 0 over 63 gives 63 * 178 = 11214, which is 44
        // after rounding and would be 43 without. The weights add up to 255, so the result cannot
        // pass the channel's limit and needs no cap.
        case Mode::KeyedBlend: out[c] = (sc[c] * kAlpha + dc[c] * (255 - kAlpha) + 127) / 255; break;
        }
    }
    return px::FromChannels(out[0], out[1], out[2]);
}

// A pointer to a temporary that lives to the end of the call.
template <class T> const T* Ptr(const T& value) { return &value; }

// Must name each mode whose blit skips key pixels; a keyed mode left out here would make Expected
// draw the key colour.
bool IsKeyed(Mode mode) { return mode == Mode::Keyed || mode == Mode::KeyedAdd || mode == Mode::KeyedBlend; }

void RunMode(Mode mode, CFastPlane& target, const CFastPlane* source, int x, int y, const RECT* rect, const SIZE* size,
         const RECT* clip) {
    // The three alpha modes pass kAlpha, the same constant Reference uses, so the drawing and the
    // model cannot drift apart.
    switch (mode) {
    case Mode::Copy: target.CopyBlit(source, x, y, rect, size, clip); break;
    case Mode::Keyed: target.KeyedBlit(source, x, y, rect, size, clip); break;
    case Mode::Add: target.AddBlit(source, x, y, rect, size, clip); break;
    case Mode::KeyedAdd: target.KeyedAddBlit(source, x, y, rect, size, clip); break;
    case Mode::AddAlpha: target.AddBlitWithAlpha(source, x, y, kAlpha, rect, size, clip); break;
    case Mode::Blend: target.BlendByAlpha(source, x, y, kAlpha, rect, size, clip); break;
    case Mode::KeyedBlend: target.KeyedBlendByAlpha(source, x, y, kAlpha, rect, size, clip); break;
    }
}

// One way to place a blit: x and y are the destination corner, rect selects source pixels, size is
// the stretched extent and clip is in target coordinates. An absent value reaches the blit as a
// null pointer, which differs from an empty rectangle: no clip draws freely, an empty clip draws
// nothing.
struct Placement {
    const char* name;
    int x, y;
    std::optional<RECT> rect;
    std::optional<SIZE> size;
    std::optional<RECT> clip;
};

// Source 16 x 12 onto a 40 x 30 target.
const Placement kPlacements[] = {
    {"whole, no clip", 5, 4, {}, {}, {}},
    {"empty clip", 5, 4, {}, {}, RECT{0, 0, 0, 0}},
    {"partial clip", 5, 4, {}, {}, RECT{8, 6, 14, 30}},
    {"clip past the target", 30, 25, {}, {}, RECT{-10, -10, 100, 100}},
    {"negative destination", -7, -3, {}, {}, {}},
    {"wholly outside", 40, 3, {}, {}, {}},
    {"wholly outside, negative", -16, -12, {}, {}, {}},
    {"source rect strip", 2, 2, RECT{3, 0, 4, 12}, {}, {}},
    {"source rect past the plane", 2, 2, RECT{-4, -2, 20, 5}, {}, {}},
    {"stretch x2", 1, 1, {}, SIZE{32, 24}, {}},
    {"stretch x2, clipped", -5, 3, {}, SIZE{32, 24}, RECT{0, 0, 20, 20}},
    {"shrink", 3, 3, RECT{0, 0, 16, 12}, SIZE{7, 5}, {}},
    {"one column across", 0, 10, RECT{6, 0, 7, 12}, SIZE{40, 12}, {}},
    {"size equals rect", 4, 4, RECT{2, 2, 10, 10}, SIZE{8, 8}, {}},
    {"size 0", 4, 4, {}, SIZE{0, 12}, {}},
    {"size negative", 4, 4, {}, SIZE{-16, -12}, {}},
};

// What a blit must produce, found per destination pixel from the rules in Plane.h.
CFastPlane Expected(Mode mode, const CFastPlane& target, const CFastPlane& source, const Placement& p) {
    // Starts as a copy of the target, so each pixel skipped below keeps its background.
    CFastPlane out;
    out.CreateBlank(target.Width(), target.Height());
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) out.SetPixel(x, y, target.GetPixel(x, y));
    const RECT r = p.rect.value_or(RECT{0, 0, source.Width(), source.Height()});
    // Compared with the rectangle as given, before clamping. A size equal to it takes the
    // unstretched path, while a zero or negative size counts as stretched and is then refused
    // below.
    const bool stretched = p.size && (p.size->cx != r.right - r.left || p.size->cy != r.bottom - r.top);
    // The part of the rectangle that exists in the source: {-4, -2, 20, 5} on the 16 x 12 plane
    // becomes {0, 0, 16, 5}.
    const RECT clamped = platform::IntersectRect(r, RECT{0, 0, source.Width(), source.Height()});
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            // Right and bottom are exclusive: the clip {8, 6, 14, 30} lets x = 8 to 13 through.
            if (p.clip && (x < p.clip->left || x >= p.clip->right || y < p.clip->top || y >= p.clip->bottom)) continue;
            int sx, sy;
            if (stretched) {
                if (p.size->cx <= 0 || p.size->cy <= 0 || platform::IsEmptyRect(clamped)) continue;
                const int u = x - p.x, v = y - p.y;
                // Also keeps u and v from going negative, where integer division would round
                // towards zero instead of down.
                if (u < 0 || v < 0 || u >= p.size->cx || v >= p.size->cy) continue;
                // The clamped rectangle is spread over the whole size, and the division rounds
                // down. Shrinking 16 columns to 7 picks columns 0, 2, 4, 6, 9, 11 and 13; doubling
                // shows each column twice.
                sx = clamped.left + u * (clamped.right - clamped.left) / p.size->cx;
                sy = clamped.top + v * (clamped.bottom - clamped.top) / p.size->cy;
            } else {
                // Counted from the unclamped corner, so cutting the rectangle does not shift the
                // picture: with left = -4 and x = 2, source column 0 lands on target column 6.
                sx = r.left + x - p.x;
                sy = r.top + y - p.y;
                if (sx < clamped.left || sx >= clamped.right || sy < clamped.top || sy >= clamped.bottom) continue;
            }
            const Pixel s = source.GetPixel(sx, sy);
            // The key belongs to the source plane and is compared with the source pixel as stored,
            // before any mixing.
            if (IsKeyed(mode) && s == source.KeyInPixelFormat()) continue;
            // Mixes with the untouched target, never with a pixel already written to the result.
            out.SetPixel(x, y, Reference(mode, s, target.GetPixel(x, y)));
        }
    return out;
}

// The blitters' row kernels come in sixteen-pixel lanes (where the CPU has AVX2) and
// eight-pixel lanes; the table tests draw with each the CPU can run.
template <class Body> void ForEachLaneWidth(Body&& body) {
    for (const bool wide : {true, false}) {
        // The call reports the width now in force; a different answer means the CPU lacks the wide
        // lanes, and that round is skipped.
        if (platform::gfx::UseWideLanes(wide) != wide) continue;
        SCOPED_TRACE(wide ? "sixteen-pixel lanes" : "eight-pixel lanes");
        body();
    }
    // Later tests share this setting. A failed ASSERT in the body returns from the lambda alone,
    // so the line is still reached.
    platform::gfx::UseWideLanes(true);
}

TEST(PlaneBlits, EveryModeAndPlacementMatchesThePerPixelRules) {
    ForEachLaneWidth([&] {
        CFastPlane source, background;
        FillPattern(source, 16, 12, 7, true);
        source.SetKeyRGB(0, 255, 0);
        FillPattern(background, 40, 30, 99, false);
        const Mode modes[] = {Mode::Copy, Mode::Keyed, Mode::Add, Mode::KeyedAdd, Mode::AddAlpha, Mode::Blend, Mode::KeyedBlend};
        for (Mode mode : modes)
            for (const Placement& p : kPlacements) {
                CFastPlane target;
                // A fresh target for each case, with the seed and size of the background;
                // otherwise earlier blits would show through and the model would start from
                // another picture.
                FillPattern(target, 40, 30, 99, false);
                RunMode(mode, target, &source, p.x, p.y, p.rect ? &*p.rect : nullptr, p.size ? &*p.size : nullptr,
                    p.clip ? &*p.clip : nullptr);
                const CFastPlane expected = Expected(mode, background, source, p);
                EXPECT_EQ(Hash(target), Hash(expected)) << "mode " << static_cast<int>(mode) << ", " << p.name;
            }
    });
}

// Rows of every length up to a few vector widths, each mode, also cut by the clip.
TEST(PlaneBlits, EveryRowLengthMatchesThePerPixelRules) {
    ForEachLaneWidth([&] {
        const Mode modes[] = {Mode::Copy, Mode::Keyed, Mode::Add, Mode::KeyedAdd, Mode::AddAlpha, Mode::Blend, Mode::KeyedBlend};
        // Widths 1 to 70 meet every remainder of eight and sixteen, so whole lanes and leftover
        // pixels are both drawn: 70 is four lanes of sixteen and six pixels more.
        for (int width = 1; width <= 70; ++width) {
            CFastPlane source, background;
            FillPattern(source, width, 3, 1000 + width, true);
            source.SetKeyRGB(0, 255, 0);
            FillPattern(background, 80, 3, 5, false);
            for (Mode mode : modes)
                for (const std::optional<RECT>& clip : {std::optional<RECT>{}, std::optional<RECT>{RECT{4, 0, 4 + width / 2, 3}}}) {
                    // The row starts at x = 3 and the clip at x = 4, so the clip drops the first
                    // source column and roughly the right half. Width 70 keeps 35 pixels, width 1
                    // keeps none. The target is 80 wide, so a write past the row's end at 73 shows
                    // up in the hash.
                    const Placement p{"row", 3, 0, {}, {}, clip};
                    CFastPlane target;
                    FillPattern(target, 80, 3, 5, false);
                    RunMode(mode, target, &source, p.x, p.y, nullptr, nullptr, clip ? &*clip : nullptr);
                    EXPECT_EQ(Hash(target), Hash(Expected(mode, background, source, p)))
                        << "mode " << static_cast<int>(mode) << ", width " << width << (clip ? ", clipped" : "");
                }
        }
    });
}

// Wide keyed pictures are drawn span by span from a packed copy of their visible pixels:
// rings and bars of key pixels of every width, cut by clips and source rectangles.
TEST(PlaneBlits, WideKeyedPicturesMatchThePerPixelRules) {
    ForEachLaneWidth([&] {
        CFastPlane source, background;
        const int w = 150, h = 9;
        FillPattern(source, w, h, 31, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Twice the distance from the centre, which keeps the arithmetic in whole numbers;
                // the vertical distance is doubled once more.
                const int dx = 2 * x - w, dy = 4 * y - 2 * h;
                // Leaves a band between an outer ellipse and one a third of its size. In row 4 it
                // covers columns 1 to 50 and 100 to 149, with a gap of 49 key pixels between them.
                const bool ring = dx * dx + dy * dy < w * w && dx * dx + dy * dy > w * w / 9;
                // The bars cut y key pixels out of every 23 columns, so row 0 has none and row 8
                // has bars eight wide.
                if (!ring || (x + 3 * y) % 23 < y) source.SetPixel(x, y, px::kGreenKey);
            }
        source.SetKeyRGB(0, 255, 0);
        FillPattern(background, 200, 12, 8, false);
        // The cuts fall inside the picture: x = -37 starts at source column 37, and the clip from
        // 45 with x = 10 starts at column 35. Drawing then has to begin partway through a row's
        // spans.
        const Placement placements[] = {
            {"whole", 20, 1, {}, {}, {}},
            {"cut on the left", -37, 2, {}, {}, {}},
            {"clipped", 10, 0, {}, {}, RECT{45, 0, 160, 12}},
            {"source rect", 3, 3, RECT{17, 1, 149, 8}, {}, {}},
        };
        for (Mode mode : {Mode::Keyed, Mode::KeyedAdd, Mode::KeyedBlend})
            for (const Placement& p : placements) {
                CFastPlane target;
                FillPattern(target, 200, 12, 8, false);
                RunMode(mode, target, &source, p.x, p.y, p.rect ? &*p.rect : nullptr, nullptr, p.clip ? &*p.clip : nullptr);
                EXPECT_EQ(Hash(target), Hash(Expected(mode, background, source, p)))
                    << "mode " << static_cast<int>(mode) << ", " << p.name;
            }
    });
}

// Every ratio over every pair of channel values, in rows wide enough for the widest lanes:
// x and y pick the source's and the destination's channel values.
TEST(PlaneBlits, EveryRatioOfEveryChannelPairRoundsAsTheRuleSays) {
    ForEachLaneWidth([&] {
        CFastPlane source, background;
        source.CreateBlank(64, 64);
        background.CreateBlank(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Along x, red takes each value 0..31 and green each value 0..63. Blue is offset
                // from red so that swapped channels are noticed: x = 10 gives 10, 10 and 12.
                source.SetPixel(x, y, px::FromChannels(x % 32, x, (x / 2 + 7) % 32));
                background.SetPixel(x, y, px::FromChannels(y % 32, y, (y / 2 + 7) % 32));
            }
        // The source has no key set, so the keyed blend is held to the same formula as the plain
        // one, with no pixel skipped.
        for (const Mode mode : {Mode::Blend, Mode::KeyedBlend, Mode::AddAlpha})
            for (int alpha = 0; alpha < 256; ++alpha) {
                CFastPlane target;
                target.CreateBlank(64, 64);
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) target.SetPixel(x, y, background.GetPixel(x, y));
                // The loop counts in int because an eight-bit counter would wrap from 255 to 0 and
                // never end.
                const auto a = static_cast<std::uint8_t>(alpha);
                if (mode == Mode::Blend) target.BlendByAlpha(&source, 0, 0, a);
                if (mode == Mode::KeyedBlend) target.KeyedBlendByAlpha(&source, 0, 0, a);
                if (mode == Mode::AddAlpha) target.AddBlitWithAlpha(&source, 0, 0, a);
                // Mismatches are counted and asserted once for each ratio, so a broken kernel
                // gives one message instead of up to 4096.
                int wrong = 0;
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const Pixel s = source.GetPixel(x, y), d = background.GetPixel(x, y);
                        Pixel expected = 0;
                        if (mode == Mode::AddAlpha) {
                            const std::uint32_t r = std::min((px::Red5(s) * a + 127) / 255 + px::Red5(d), 31u);
                            const std::uint32_t g = std::min((px::Green6(s) * a + 127) / 255 + px::Green6(d), 63u);
                            const std::uint32_t b = std::min((px::Blue5(s) * a + 127) / 255 + px::Blue5(d), 31u);
                            expected = px::FromChannels(r, g, b);
                        } else {
                            expected = px::FromChannels((px::Red5(s) * a + px::Red5(d) * (255 - a) + 127) / 255,
                                                        (px::Green6(s) * a + px::Green6(d) * (255 - a) + 127) / 255,
                                                        (px::Blue5(s) * a + px::Blue5(d) * (255 - a) + 127) / 255);
                        }
                        wrong += target.GetPixel(x, y) != expected;
                    }
                ASSERT_EQ(wrong, 0) << "mode " << static_cast<int>(mode) << ", alpha " << alpha;
            }
    });
}

// Keyed mixes remember where a source's key pixels are; changing the pixels or the key
// must be seen by the next blit.
TEST(PlaneBlits, KeyedBlitsSeeChangedPixelsAndKeys) {
    CFastPlane source, target;
    source.CreateBlank(40, 1);
    source.SetKeyRGB(0, 0, 0);
    // Blanks the target first, so the returned pixel comes from this blit alone: 0 means that
    // pixel 10 was skipped as a key.
    auto draw = [&] {
        target.CreateBlank(40, 1);
        target.KeyedAddBlit(&source, 0, 0);
        return target.GetPixel(10, 0);
    };
    EXPECT_EQ(draw(), 0);
    // The draw before this line matters: it lets the source remember its key pixels, so that this
    // change has something stale to expose. The same holds for each later change and draw.
    source.SetPixel(10, 0, 0x0841);
    EXPECT_EQ(draw(), 0x0841);
    source.SetFillColour(0xFFFFFF);
    source.FillArea(nullptr);
    EXPECT_EQ(draw(), 0xFFFF);
    // The pixels stay white and only the key moves, turning the whole row into key pixels.
    source.SetKeyColour(0xFFFFFF);
    EXPECT_EQ(draw(), 0);
    // Written through the raw pointer, past SetPixel and FillArea; the next blit must notice this
    // route too.
    source.Pixels()[10] = 0x1234;
    EXPECT_EQ(draw(), 0x1234);
}

// Pinned results: a change to rounding, stretching or clipping shows up here even when
// the per-pixel model above is changed with it.
TEST(PlaneBlits, GoldenHashes) {
    ForEachLaneWidth([&] {
        CFastPlane source;
        FillPattern(source, 16, 12, 7, true);
        source.SetKeyRGB(0, 255, 0);
        // One hash for each entry of modes, in the same order, and the same for both lane widths.
        // The values also depend on the seeds, the plane sizes and the order of kPlacements, since
        // the placements are drawn over one another on one target.
        const std::uint64_t golden[] = {
            0xd26c69c350b001cf, 0xcb19a09485d5a594, 0xfd9b9422841a5ed7, 0xe03589e949ae9357,
            0xe9ddcd7834aa0381, 0xf59fc275268044e8, 0x1f5ce73db1be0f13,
        };
        const Mode modes[] = {Mode::Copy, Mode::Keyed, Mode::Add, Mode::KeyedAdd, Mode::AddAlpha, Mode::Blend, Mode::KeyedBlend};
        for (int m = 0; m < 7; ++m) {
            CFastPlane target;
            FillPattern(target, 40, 30, 99, false);
            for (const Placement& p : kPlacements)
                RunMode(modes[m], target, &source, p.x, p.y, p.rect ? &*p.rect : nullptr, p.size ? &*p.size : nullptr,
                    p.clip ? &*p.clip : nullptr);
            EXPECT_EQ(Hash(target), golden[m]) << "mode " << m << " hash 0x" << std::hex << Hash(target);
        }
    });
}

// A missing or empty source must leave the target as it was. An empty source rectangle counts as
// nothing to draw, unlike a null one, which stands for the whole plane.
TEST(PlaneBlits, NullAndEmptyPlanesDrawNothing) {
    CFastPlane target, empty, source;
    FillPattern(target, 8, 8, 3, false);
    FillPattern(source, 4, 4, 5, false);
    const std::uint64_t before = Hash(target);
    target.CopyBlit(nullptr, 0, 0);
    target.KeyedBlit(&empty, 0, 0);
    target.AddBlit(&source, 0, 0, Ptr(RECT{2, 2, 2, 4}) /* empty source rect */);
    EXPECT_EQ(Hash(target), before);
    empty.CopyBlit(&source, 0, 0); // an empty target takes nothing and does not crash
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(PlaneBlits, BlendEndsAreExactAndAddSaturates) {
    CFastPlane target, source;
    source.CreateBlank(1, 1);
    target.CreateBlank(1, 1);
    const Pixel s = px::FromChannels(20, 40, 3), d = px::FromChannels(9, 63, 30);
    source.SetPixel(0, 0, s);
    for (int alpha : {0, 255}) {
        // Each blit overwrites the pixel, so the destination is restored before the next one.
        target.SetPixel(0, 0, d);
        target.BlendByAlpha(&source, 0, 0, static_cast<std::uint8_t>(alpha));
        EXPECT_EQ(target.GetPixel(0, 0), alpha ? s : d);
    }
    target.SetPixel(0, 0, d);
    target.AddBlit(&source, 0, 0);
    // Red adds up to 20 + 9 = 29, green to 40 + 63 = 103 and blue to 3 + 30 = 33; the last two
    // stop at 63 and 31.
    EXPECT_EQ(target.GetPixel(0, 0), px::FromChannels(29, 63, 31));
    target.SetPixel(0, 0, d);
    target.AddBlitWithAlpha(&source, 0, 0, 255);
    EXPECT_EQ(target.GetPixel(0, 0), px::FromChannels(29, 63, 31));
    target.SetPixel(0, 0, d);
    target.AddBlitWithAlpha(&source, 0, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), d);
}

TEST(PixelFormat, DivisionTrickIsRoundToNearestOverTheWholeRange) {
    // 255 * 255 = 65025 is the largest weighted sum of two eight-bit values; the blends of five-
    // and six-bit channels stay well below it.
    for (std::uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(px::DivideBy255Rounded(x), (x + 127) / 255) << x;
}

TEST(PlaneKeys, KeyCompareIsExactInPixelFormat) {
    CFastPlane target, source;
    target.CreateBlank(3, 1);
    source.CreateBlank(3, 1);
    // The key's two neighbours differ from it by one step, in blue and in green. A comparison that
    // ignored low bits would skip them as well.
    source.SetPixel(0, 0, 0x07E0);
    source.SetPixel(1, 0, 0x07E1);
    source.SetPixel(2, 0, 0x07C0);
    source.SetKeyColour(0x00FF00);
    EXPECT_EQ(source.KeyInPixelFormat(), 0x07E0);
    target.KeyedBlit(&source, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), 0);
    EXPECT_EQ(target.GetPixel(1, 0), 0x07E1);
    EXPECT_EQ(target.GetPixel(2, 0), 0x07C0);
    // A colour reference is 0x00BBGGRR: 0xF6987F keys the pixel red 0x7F, green 0x98, blue 0xF6.
    source.SetKeyColour(0xF6987F);
    EXPECT_EQ(source.KeyInPixelFormat(), px::Pack(0x7F, 0x98, 0xF6));
    source.SetKeyRGB(0, 0, 0);
    EXPECT_EQ(source.KeyInPixelFormat(), 0);
}

TEST(PlaneAreas, FillAndAddColourFollowTheAreaRules) {
    CFastPlane plane;
    plane.CreateBlank(6, 4);
    plane.SetFillColour(0x7B2810);
    // An empty rectangle fills nothing; the null pointer further down fills the whole plane.
    plane.FillArea(Ptr(RECT{0, 0, 0, 0}));
    EXPECT_EQ(plane.GetPixel(0, 0), 0);
    // Reaches past the plane on the left and at the bottom; what remains is columns 0 and 1 of
    // rows 2 and 3.
    plane.FillArea(Ptr(RECT{-3, 2, 2, 99}));
    EXPECT_EQ(plane.GetPixel(1, 3), px::Pack(0x10, 0x28, 0x7B));
    EXPECT_EQ(plane.GetPixel(2, 3), 0);
    EXPECT_EQ(plane.GetPixel(1, 1), 0);
    plane.FillArea(nullptr);
    EXPECT_EQ(plane.GetPixel(5, 0), px::Pack(0x10, 0x28, 0x7B));

    // A grey L adds L >> 3 to red and blue and L >> 2 to green, stopping at 31 and 63.
    plane.SetFillColour(0);
    plane.FillArea(nullptr);
    plane.AddColourToArea(0x3F3F3F, Ptr(RECT{0, 0, 1, 1}));
    EXPECT_EQ(plane.GetPixel(0, 0), px::FromChannels(7, 15, 7));
    EXPECT_EQ(plane.GetPixel(1, 0), 0);
    // Five additions bring pixel (1, 0) to 35 and 75 before the limits, so all its channels are
    // full; four would stop at 28 and 60.
    for (int i = 0; i < 5; ++i) plane.AddColourToArea(0x3F3F3F, nullptr);
    EXPECT_EQ(plane.GetPixel(0, 0), 0xFFFF);
    EXPECT_EQ(plane.GetPixel(1, 0), 0xFFFF);
    plane.AddColourToArea(0xFFFFFF, Ptr(RECT{0, 0, 0, 0}));
}

TEST(PlaneLifecycle, CreateBlankReleaseAndSizes) {
    CFastPlane plane;
    // Starting at -1 shows that QuerySize writes zeros for an empty plane rather than leaving its
    // arguments alone.
    int w = -1, h = -1;
    plane.QuerySize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    plane.SetKeyColour(0x00FF00);
    plane.CreateBlank(5, 3);
    plane.QuerySize(w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(plane.GetPixel(4, 2), 0) << "blank planes are black";
    EXPECT_EQ(plane.KeyInPixelFormat(), px::kGreenKey) << "making a plane blank keeps its key";
    // One zero dimension is enough to make the plane empty, and the old 5 x 3 picture must not
    // remain.
    plane.CreateBlank(0, 7);
    EXPECT_TRUE(plane.IsEmpty());
    plane.CreateBlank(2, 2);
    plane.Release();
    EXPECT_TRUE(plane.IsEmpty());
    EXPECT_TRUE(plane.SourceFileName().empty());
}

TEST(PlaneBlits, SelfBlitReadsTheOriginalPixels) {
    CFastPlane plane;
    plane.CreateBlank(4, 1);
    for (int x = 0; x < 4; ++x) plane.SetPixel(x, 0, static_cast<Pixel>(x + 1));
    // Source and destination overlap by two pixels. Copying in place from left to right would
    // smear the first pixel into 1, 1, 1, 1; the result must be 1, 1, 2, 3.
    plane.CopyBlit(&plane, 1, 0, Ptr(RECT{0, 0, 3, 1}));
    EXPECT_EQ(plane.GetPixel(1, 0), 1);
    EXPECT_EQ(plane.GetPixel(2, 0), 2);
    EXPECT_EQ(plane.GetPixel(3, 0), 3);
}

TEST(PlaneBlits, BlitAutoKeysOnlyWhenTheSourceHasAKey) {
    CFastPlane target, source;
    target.CreateBlank(1, 1);
    target.SetPixel(0, 0, 0x1234);
    // The same black pixel is drawn twice: without a key it overwrites the target, and with black
    // as the key it is skipped. A black key therefore differs from no key.
    source.CreateBlank(1, 1); // black, no key set
    target.BlitAuto(&source, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), 0);
    target.SetPixel(0, 0, 0x1234);
    source.SetKeyRGB(0, 0, 0);
    target.BlitAuto(&source, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), 0x1234);
}

TEST(PlaneDIB, BlitFromDIBConvertsByTruncation) {
    CDIB32 dib;
    dib.CreateBlank(2, 1);
    dib.SetPixel(0, 0, 0x7F98F6);
    dib.SetPixel(1, 0, 0x07FC07); // near green becomes the green key
    CFastPlane plane;
    plane.CreateBlank(3, 1);
    // Converting drops the low bits: 0x07FC07 becomes 0x07 >> 3 = 0, 0xFC >> 2 = 63 and 0, which
    // is exactly the key. The third target pixel lies outside the DIB and stays black.
    plane.BlitFromDIB(dib);
    EXPECT_EQ(plane.GetPixel(0, 0), px::Pack(0x7F, 0x98, 0xF6));
    EXPECT_EQ(plane.GetPixel(1, 0), px::kGreenKey);
    EXPECT_EQ(plane.GetPixel(2, 0), 0);
    // The DIB pixel has red in its high byte and the colour reference has blue there; both must
    // reach the same stored pixel.
    plane.SetKeyColour(0xF6987F);
    EXPECT_EQ(plane.KeyInPixelFormat(), plane.GetPixel(0, 0));
}

} // namespace
