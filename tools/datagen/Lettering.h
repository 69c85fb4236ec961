#pragma once

#include "tools/datagen/Canvas.h"

#include <string>
#include <vector>

namespace datagen {

// Captions set in the installed Japanese gothic through the game's own text rasterizer,
// with the vector lettering of StrokeFont as the fall-back when no font is installed.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> alpha; // 0..1, rows top to bottom
    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : alpha[std::size_t(y) * width + x];
    }
};

// The text's coverage at the largest size that fits the box (w x h); false without a font.
// `em` receives the size used.
bool TextMask(const std::string& text, float w, float h, Mask& out, int* em = nullptr);
// The text's coverage at a given size.
bool TextMaskAt(const std::string& text, int em, Mask& out);

// Draws a mask at (x, y): on a keyed canvas with a dark outline of `outline` pixels and a
// top-lit fill; additively as a glow of `radius` pixels around a bright core.
void DrawMaskKeyed(Canvas& cv, const Mask& m, int x, int y, const Colour& c, int outline);
void DrawMaskGlow(Canvas& cv, const Mask& m, int x, int y, const Colour& c, float radius, float strength);

} // namespace datagen
