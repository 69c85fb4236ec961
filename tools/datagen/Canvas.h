#pragma once

#include "tools/lib/Image.h"

#include <cstdint>
#include <functional>

namespace datagen {

// Colours while painting: channels 0..255 as floats.
struct Colour {
    float r = 0, g = 0, b = 0;
    Colour operator*(float k) const { return {r * k, g * k, b * k}; }
    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b}; }
};

Colour FromHue(float hueDegrees, float saturation = 0.8f, float value = 1.0f);
Colour Mix(const Colour& a, const Colour& b, float t);
Colour FromRgb(std::uint32_t rgb);
std::uint32_t ToRgb(const Colour& c);

// A signed distance field: negative inside the shape, in pixels, with the rectangle that
// holds its inside (the painters visit only that rectangle and their margin around it).
struct Shape {
    std::function<float(float x, float y)> field;
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;

    Shape() = default;
    template <class F>
    Shape(F f, float left = -1e9f, float top = -1e9f, float right = 1e9f, float bottom = 1e9f)
        : field(std::move(f)), x0(left), y0(top), x1(right), y1(bottom) {}
    float operator()(float x, float y) const { return field(x, y); }
};

Shape Circle(float cx, float cy, float r);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Box(float cx, float cy, float hw, float hh, float round = 0);
Shape Capsule(float x0, float y0, float x1, float y1, float radius);
Shape Polygon(std::initializer_list<std::pair<float, float>> points);
Shape Union(Shape a, Shape b);
Shape Cut(Shape a, Shape b);     // a without b

// How a body is painted: cel shading lit from the top left, with a dark outline.
struct Material {
    Colour base;
    float outline = 1.2f;  // outline width in pixels; 0 for none
    float shading = 1.0f;  // 0 flat, 1 full
    bool highlight = true; // a small specular spot
};

// A picture being painted. On a keyed canvas (green background) the edge of a shape is
// hard where it meets the key, so the key never bleeds into sprites; elsewhere edges blend.
class Canvas {
  public:
    Canvas(int width, int height, std::uint32_t background);

    int Width() const { return image.width; }
    int Height() const { return image.height; }
    bool Keyed() const { return keyed; }

    // Limits the shape painters to a rectangle (they test every pixel of it).
    void SetRegion(int x0, int y0, int x1, int y1);
    void ClearRegion() { SetRegion(0, 0, Width(), Height()); }

    void Blend(int x, int y, const Colour& c, float alpha);
    void Add(int x, int y, const Colour& c, float amount);
    Colour Get(int x, int y) const;
    void Set(int x, int y, const Colour& c);

    void Body(const Shape& shape, const Material& m);
    void Fill(const Shape& shape, const Colour& c, float alpha = 1.0f);
    // Additive glow: a soft falloff of `radius` pixels around the shape, and its core.
    void GlowShape(const Shape& shape, const Colour& c, float radius, float strength = 1.0f);
    void Gradient(int x0, int y0, int x1, int y1, const Colour& top, const Colour& bottom);

    // The finished picture. Painted pixels never hold the key colour: a painted pure
    // green is nudged to (0, 254, 0).
    tools::Image Finish();

  private:
    // The pixel rectangle to visit for a shape and a margin, inside the region.
    void Span(const Shape& s, float margin, int& x0, int& y0, int& x1, int& y1) const;

    tools::Image image;
    bool keyed;
    int rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;
};

// Deterministic pseudo-random numbers for the art (never the game's generators).
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : state(seed ^ 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next();
    float Unit() { return float(Next() >> 40) / float(1 << 24); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    int Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint64_t(n)); }

  private:
    std::uint64_t state;
};

std::uint64_t SeedOf(const char* text);

} // namespace datagen
