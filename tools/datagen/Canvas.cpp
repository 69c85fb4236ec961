/*
 * Paints pictures in software from shapes given as distance functions. The shape builders return
 * closures with bounds; Span turns those bounds plus a margin into a pixel rectangle inside the
 * current region, and Fill, Body and GlowShape sample the field at the pixel centres of that
 * rectangle. Their results go through Blend or Add, which keep painted pixels off the key colour,
 * into the one image the Canvas holds. Colours stay unclamped floats until ToRgb packs them. Dice
 * and SeedOf supply repeatable random numbers and do not touch the canvas.
 */
#include "tools/datagen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Painted colours never land exactly on the key.
std::uint32_t OffKey(std::uint32_t p) {
    return p == tools::kKeyGreen ? tools::Rgb(0, 254, 0) : p;
}

} // namespace

Colour FromHue(float hue, float s, float v) {
    // The inner fmod keeps the sign, so -30 becomes 330 after the addition; the outer one folds
    // sums of 360 and more back, which keeps the switch index in 0..5.
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f);
    const float c = v * s;
    // With hue 30, s 0.5 and v 1, c is 0.5, x is 0.25 and m is 0.5, giving (255, 191.25, 127.5).
    const float x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    switch (int(hue / 60.0f)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {(r + m) * 255, (g + m) * 255, (b + m) * 255};
}

Colour Mix(const Colour& a, const Colour& b, float t) {
    return a * (1 - t) + b * t;
}

Colour FromRgb(std::uint32_t rgb) {
    return {float(tools::Red(rgb)), float(tools::Green(rgb)), float(tools::Blue(rgb))};
}

std::uint32_t ToRgb(const Colour& c) {
    // Clamping waits until here, so sums above 255 saturate instead of spilling into another
    // channel.
    auto q = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    return tools::Rgb(q(c.r), q(c.g), q(c.b));
}

Shape Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // A scaled circle; the distance is exact enough for outlines of a pixel or two.
    const float k = std::min(rx, ry);
    // Scaling by the smaller radius underestimates distance along the long axis: with radii 20 and
    // 10, a point 10 pixels beyond the long end reads as 5. Both radii divide, so neither may be
    // zero.
    return {[=](float x, float y) {
                const float dx = (x - cx) / rx, dy = (y - cy) / ry;
                return (std::sqrt(dx * dx + dy * dy) - 1.0f) * k;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape Box(float cx, float cy, float hw, float hh, float round) {
    return {[=](float x, float y) {
                // hw and hh are half sizes and include the rounding. For hw 10, hh 5, round 2, the
                // middle of the right edge has qx 2 and qy -3, so the result is 2 + 0 - 2 = 0.
                const float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                return outside + std::min(std::max(qx, qy), 0.0f) - round;
            },
            cx - hw, cy - hh, cx + hw, cy + hh};
}

Shape Capsule(float x0, float y0, float x1, float y1, float radius) {
    return {[=](float x, float y) {
                const float px = x - x0, py = y - y0, bx = x1 - x0, by = y1 - y0;
                const float len = bx * bx + by * by;
                // h is the nearest point's position along the segment, 0 to 1. Equal end points
                // have no direction, so h stays 0 and the capsule becomes a circle.
                const float h = len > 0 ? std::clamp((px * bx + py * by) / len, 0.0f, 1.0f) : 0.0f;
                return std::hypot(px - bx * h, py - by * h) - radius;
            },
            std::min(x0, x1) - radius, std::min(y0, y1) - radius, std::max(x0, x1) + radius,
            std::max(y0, y1) + radius};
}

Shape Polygon(std::initializer_list<std::pair<float, float>> list) {
    // The closure outlives the initializer list, so the points are copied into a vector that it
    // captures by value.
    std::vector<std::pair<float, float>> v(list);
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const auto& [px, py] : v)
        left = std::min(left, px), top = std::min(top, py), right = std::max(right, px),
        bottom = std::max(bottom, py);
    return {[v](float x, float y) {
                float d = 1e30f;
                bool inside = false;
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    const float ex = v[j].first - v[i].first, ey = v[j].second - v[i].second;
                    const float wx = x - v[i].first, wy = y - v[i].second;
                    const float len = ex * ex + ey * ey;
                    const float h = len > 0 ? std::clamp((wx * ex + wy * ey) / len, 0.0f, 1.0f) : 0.0f;
                    d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
                    // Each crossing of the point's row to its right flips inside. The test is true
                    // only when the two ends lie on different sides, so horizontal edges never
                    // reach the division, and a shared corner is not counted twice.
                    if ((v[i].second > y) != (v[j].second > y) &&
                        x < (v[j].first - v[i].first) * (y - v[i].second) / (v[j].second - v[i].second) +
                                v[i].first)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            left, top, right, bottom};
}

Shape Union(Shape a, Shape b) {
    const float l = std::min(a.x0, b.x0), t = std::min(a.y0, b.y0), r = std::max(a.x1, b.x1),
                btm = std::max(a.y1, b.y1);
    return {[a, b](float x, float y) { return std::min(a(x, y), b(x, y)); }, l, t, r, btm};
}

Shape Cut(Shape a, Shape b) {
    // Cutting can only shrink a, so its bounds still hold; the negated field of b turns the inside
    // of b into outside.
    const float l = a.x0, t = a.y0, r = a.x1, btm = a.y1;
    return {[a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, l, t, r, btm};
}

void Canvas::Span(const Shape& s, float margin, int& x0, int& y0, int& x1, int& y1) const {
    // The result is half-open: a circle at x 10 with radius 4 and margin 2 gives 4 to 17 before
    // the region clips it. A shape outside the region yields an empty range, so the callers' loops
    // do nothing. The 1e6 limits keep open-ended bounds small enough for int.
    x0 = std::max(rx0, int(std::floor(std::max(s.x0 - margin, -1e6f))));
    y0 = std::max(ry0, int(std::floor(std::max(s.y0 - margin, -1e6f))));
    x1 = std::min(rx1, int(std::ceil(std::min(s.x1 + margin, 1e6f))) + 1);
    y1 = std::min(ry1, int(std::ceil(std::min(s.y1 + margin, 1e6f))) + 1);
}

Canvas::Canvas(int width, int height, std::uint32_t background)
    : image(width, height, background), keyed(background == tools::kKeyGreen), rx1(width), ry1(height) {}

void Canvas::SetRegion(int x0, int y0, int x1, int y1) {
    // Only painters that go through Span obey the region; Set, Blend, Add and Gradient check the
    // picture's own edges.
    rx0 = std::max(x0, 0);
    ry0 = std::max(y0, 0);
    rx1 = std::min(x1, Width());
    ry1 = std::min(y1, Height());
}

Colour Canvas::Get(int x, int y) const {
    return FromRgb(image.At(x, y));
}

void Canvas::Set(int x, int y, const Colour& c) {
    if (image.Inside(x, y)) image.At(x, y) = OffKey(ToRgb(c));
}

void Canvas::Blend(int x, int y, const Colour& c, float alpha) {
    if (!image.Inside(x, y) || alpha <= 0) return;
    std::uint32_t& p = image.At(x, y);
    // An untouched key pixel has no colour worth mixing, so it is either replaced whole or left
    // alone: alpha 0.6 writes the full colour, 0.4 writes nothing. Once painted, the pixel blends
    // normally.
    if (keyed && p == tools::kKeyGreen) {
        if (alpha >= 0.5f) p = OffKey(ToRgb(c));
        return;
    }
    p = OffKey(ToRgb(Mix(FromRgb(p), c, Clamp01(alpha))));
}

void Canvas::Add(int x, int y, const Colour& c, float amount) {
    if (!image.Inside(x, y) || amount <= 0) return;
    std::uint32_t& p = image.At(x, y);
    // Unlike in Blend, amount may exceed 1; GlowShape relies on that for its core.
    p = OffKey(ToRgb(FromRgb(p) + c * amount));
}

void Canvas::Fill(const Shape& shape, const Colour& c, float alpha) {
    int sx0, sy0, sx1, sy1;
    Span(shape, 2, sx0, sy0, sx1, sy1);
    for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            // Coverage falls from full at half a pixel inside the edge to none at half a pixel
            // outside; a distance of 0.2 gives 0.3.
            if (d < 0.5f) Blend(x, y, c, alpha * Clamp01(0.5f - d));
        }
}

void Canvas::Body(const Shape& shape, const Material& m) {
    const Colour dark = m.base * 0.25f;
    const float lx = -0.6f, ly = -0.8f; // light from the top left
    int sx0, sy0, sx1, sy1;
    Span(shape, m.outline + 2, sx0, sy0, sx1, sy1);
    for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = shape(px, py);
            // The outline lies outside the shape's edge, so the painted body is wider than the
            // shape by the outline width.
            if (d >= 0.5f + m.outline) continue;
            Colour c = dark;
            if (d < 0) {
                // Normal from the field's gradient: edges facing the light are lit,
                // the far side falls into shadow; the interior stays the base colour.
                // Deep inside, the rim term has faded: skip the gradient there.
                float facing = 0, rim = 0;
                // At depth 12 the rim is exp(-3), about 0.05, too weak to change a band, so four
                // further field calls per pixel are saved.
                if (d > -12.0f) {
                    const float gx = shape(px + 1, py) - shape(px - 1, py);
                    const float gy = shape(px, py + 1) - shape(px, py - 1);
                    const float gl = std::hypot(gx, gy) + 1e-6f;
                    facing = -(gx * lx + gy * ly) / gl;
                    rim = std::exp(d / 4.0f); // 1 at the edge, falling inside
                }
                // The 0.08 bias vanishes in the rounding below: a deep pixel at full shading gets
                // 0.92, which rounds to 6/6 and keeps the base colour. With facing and rim both 1
                // the light is 1.27 and becomes 8/6.
                float light = 1.0f + m.shading * (0.35f * facing * rim - 0.08f);
                light = std::round(light * 6.0f) / 6.0f; // a few bands: a cel look
                c = m.base * light;
                if (m.highlight && facing > 0.55f && d > -3.5f && d < -1.5f)
                    c = Mix(c, Colour{255, 255, 255}, 0.55f);
            }
            const float edge = d < 0 ? 1.0f : Clamp01(0.5f + m.outline - d);
            // With an outline, the last half pixel inside fades towards dark, so fill and outline
            // meet without a step: at distance -0.2 the fill's share is 0.7.
            const float inner = m.outline > 0 ? Clamp01(0.5f - d) : 1.0f;
            if (m.outline > 0 && d >= 0) {
                Blend(x, y, dark, edge);
            } else {
                Blend(x, y, Mix(dark, c, inner), m.outline > 0 ? 1.0f : Clamp01(0.5f - d));
            }
        }
}

void Canvas::GlowShape(const Shape& shape, const Colour& c, float radius, float strength) {
    int sx0, sy0, sx1, sy1;
    Span(shape, radius + 2, sx0, sy0, sx1, sy1);
    for (int y = sy0; y < sy1; ++y)
        for (int x = sx0; x < sx1; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            float a;
            if (d <= 0) {
                a = 1.0f + std::min(-d / 3.0f, 1.0f) * 0.6f; // hot white core
            } else {
                // The squared falloff is 1 at the edge and 0.25 at half the radius. A radius of 0
                // makes t infinite, which leaves the core without a halo.
                const float t = d / radius;
                a = t >= 1 ? 0 : (1 - t) * (1 - t);
            }
            if (a <= 0) continue;
            Colour col = d <= 0 ? Mix(c, Colour{255, 255, 255}, std::min(-d / 3.0f, 1.0f) * 0.7f) : c;
            Add(x, y, col, a * strength);
        }
}

void Canvas::Gradient(int x0, int y0, int x1, int y1, const Colour& top, const Colour& bottom) {
    for (int y = std::max(y0, 0); y < std::min(y1, Height()); ++y) {
        // Measured from the unclipped rows, so clipping does not shift the ramp. The last row, y1
        // - 1, gets exactly the bottom colour; a single row gets the top one.
        const float t = y1 - y0 > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0.0f;
        const Colour c = Mix(top, bottom, t);
        for (int x = std::max(x0, 0); x < std::min(x1, Width()); ++x)
            Set(x, y, c);
    }
}

tools::Image Canvas::Finish() {
    return image;
}

std::uint64_t Dice::Next() {
    // This is SplitMix64: the state moves by a fixed step and only the returned copy is scrambled.
    // Changing it alters every picture and song drawn from Dice.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t SeedOf(const char* text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // FNV-1a over the bytes; the cast makes the hash independent of whether char is signed.
    for (; *text; ++text)
        h = (h ^ std::uint8_t(*text)) * 0x100000001b3ull;
    return h;
}

} // namespace datagen
