/*
 * Turns caption text into a float coverage mask and paints such masks onto a canvas, either opaque
 * with a dark rim or as added light. TextMaskAt sets text at a given size and TextMask looks for a
 * size that fits a box; both go through Rasterize, which scales the coverage to 0..1 and trims
 * blank rows. The resulting mask then goes to one of the two draw functions. A false return means
 * that there is no mask to draw.
 */
#include "tools/datagen/Lettering.h"

#include "platform/text/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace datagen {
namespace {

// The rasterizer keeps its fonts in shared tables: one caller at a time.
std::mutex rasterLock;

// `out` is written only after both checks have passed, so a failed call leaves the caller's mask
// as it was.
bool Rasterize(const std::string& text, int em, Mask& out) {
    platform::text::Coverage c;
    {
        std::lock_guard<std::mutex> hold(rasterLock);
        if (!platform::text::RasterizeText("", em, text, c) || c.width <= 0 || c.height <= 0) return false;
    }
    // Trim the empty rows above and below the glyphs, so captions centre on their ink.
    int top = c.height, bottom = -1;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (c.alpha[std::size_t(y) * c.width + x] > 0)
                top = std::min(top, y), bottom = std::max(bottom, y);
    if (bottom < top) return false;
    out.width = c.width;
    out.height = bottom - top + 1;
    out.alpha.assign(std::size_t(out.width) * out.height, 0.0f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.alpha[std::size_t(y) * out.width + x] = c.alpha[std::size_t(y + top) * c.width + x] / 255.0f;
    return true;
}

// Box blur, three passes each way: close to a Gaussian of the radius.
Mask Blur(const Mask& m, int r, int pad) {
    Mask out;
    out.width = m.width + 2 * pad, out.height = m.height + 2 * pad;
    out.alpha.assign(std::size_t(out.width) * out.height, 0.0f);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            out.alpha[std::size_t(y + pad) * out.width + x + pad] = m.At(x, y);
    // The row pass reads `out` and writes `tmp`, the column pass goes back, so no sum reads a
    // pixel already blurred in its own pass. Pixels outside the mask count as zero.
    std::vector<float> tmp(out.alpha.size());
    const float k = 1.0f / float(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                float s = 0;
                for (int d = -r; d <= r; ++d)
                    s += out.At(x + d, y);
                tmp[std::size_t(y) * out.width + x] = s * k;
            }
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                float s = 0;
                for (int d = -r; d <= r; ++d) {
                    const int yy = y + d;
                    if (yy >= 0 && yy < out.height) s += tmp[std::size_t(yy) * out.width + x];
                }
                out.alpha[std::size_t(y) * out.width + x] = s * k;
            }
    }
    return out;
}

} // namespace

bool TextMaskAt(const std::string& text, int em, Mask& out) {
    return Rasterize(text, em, out);
}

bool TextMask(const std::string& text, float w, float h, Mask& out, int* emOut) {
    // The mask may fill 95% of the width and 90% of the height. With a 200 x 50 box the first try
    // is 52; a mask 380 wide is twice the allowed 190, so the next try is 26.
    int em = std::max(6, int(h * 1.05f));
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (!Rasterize(text, em, out)) return false;
        const float over = std::max(out.width / (w * 0.95f), out.height / (h * 0.9f));
        const int smaller = std::max(6, int(em / over));
        if (over <= 1.0f || smaller >= em) break;
        em = smaller;
    }
    if (emOut) *emOut = em;
    return true;
}

void DrawMaskKeyed(Canvas& cv, const Mask& m, int x0, int y0, const Colour& c, int outline) {
    const Colour dark = c * 0.22f;
    for (int y = -outline; y < m.height + outline; ++y)
        for (int x = -outline; x < m.width + outline; ++x) {
            float edge = 0;
            // The strongest coverage within the outline radius decides whether the pixel is
            // painted. An outline of 2 takes offsets up to a squared distance of 6, which leaves
            // out the corners at 8.
            for (int dy = -outline; dy <= outline; ++dy)
                for (int dx = -outline; dx <= outline; ++dx)
                    if (dx * dx + dy * dy <= outline * outline + outline)
                        edge = std::max(edge, m.At(x + dx, y + dy));
            if (edge <= 0) continue;
            const float a = m.At(x, y);
            const float t = m.height > 1 ? std::clamp(float(y) / float(m.height - 1), 0.0f, 1.0f) : 0.0f;
            const Colour fill = Mix(Mix(c, Colour{255, 255, 255}, 0.45f), c * 0.85f, t); // lit from above
            cv.Blend(x0 + x, y0 + y, Mix(dark, fill, a), std::min(1.0f, edge * 1.4f));
        }
}

void DrawMaskGlow(Canvas& cv, const Mask& m, int x0, int y0, const Colour& c, float radius, float strength) {
    // The three box passes spread light by 3r pixels, and the padding must hold that: radius 10
    // gives r = 4, a spread of 12 and a pad of 17.
    const int r = std::max(1, int(radius / 2.2f)), pad = int(radius * 1.5f) + 2;
    const Mask halo = Blur(m, r, pad);
    for (int y = 0; y < halo.height; ++y)
        for (int x = 0; x < halo.width; ++x) {
            const float g = halo.alpha[std::size_t(y) * halo.width + x];
            const float core = m.At(x - pad, y - pad);
            if (g <= 0.002f && core <= 0) continue;
            cv.Add(x0 + x - pad, y0 + y - pad, c, std::min(1.0f, g * 1.8f) * strength);
            cv.Add(x0 + x - pad, y0 + y - pad, Mix(c, Colour{255, 255, 255}, 0.6f), core * 0.9f);
        }
}

} // namespace datagen
