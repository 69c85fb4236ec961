#pragma once

#include "tools/datagen/Canvas.h"

#include <string>

namespace datagen {

// A vector arcade lettering for captions and digit strips: capitals, digits and a few
// signs drawn as round-ended strokes, so that it scales to any height and glows well.
// Cells are 4 units wide and 6 high (cap height); `height` is the cap height in pixels.
struct TextLayout {
    float height;         // cap height in pixels
    float weight;         // stroke radius in pixels
    float spacing = 1.5f; // units between letters
};

float TextWidth(const std::string& text, const TextLayout& layout);
// The text as one shape with its top-left corner at (x, y).
Shape TextShape(const std::string& text, float x, float y, const TextLayout& layout);

} // namespace datagen
