/*
 * Builds caption text as one distance-field shape from strokes stored as short strings. Find maps
 * a character to its glyph, TextShape parses the strokes into line segments in pixels, and the
 * shape it returns gives the distance from a point to the nearest segment less the stroke radius,
 * so negative means ink. TextWidth adds up the same advances without parsing and has to stay in
 * step with TextShape's pen. Both derive the pixel scale from the cap height, which is six units.
 */
#include "tools/datagen/StrokeFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace datagen {
namespace {

// Coordinates run right and down from the top-left of the cell, with capitals from y = 0 to y = 6;
// the comma's tail goes down to 7. A point written twice is a dot, as in '!'.
struct Glyph {
    char c;
    float width;         // advance in units
    const char* strokes; // polylines "x,y x,y ...", separated by ';'
};

// Indexed by character; letters are capitals (lower case is drawn as capitals).
constexpr Glyph kGlyphs[] = {
    {'A', 4, "0,6 0,2 2,0 4,2 4,6;0,4 4,4"},
    {'B', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3;3,3 4,4 4,5 3,6 0,6"},
    {'C', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
    {'D', 4, "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
    {'E', 4, "4,0 0,0 0,6 4,6;0,3 3,3"},
    {'F', 4, "4,0 0,0 0,6;0,3 3,3"},
    {'G', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.5 2.5,3.5"},
    {'H', 4, "0,0 0,6;4,0 4,6;0,3 4,3"},
    {'I', 2, "1,0 1,6;0,0 2,0;0,6 2,6"},
    {'J', 4, "4,0 4,5 3,6 1,6 0,5"},
    {'K', 4, "0,0 0,6;4,0 0,3.5;1.3,2.7 4,6"},
    {'L', 4, "0,0 0,6 4,6"},
    {'M', 5, "0,6 0,0 2.5,3 5,0 5,6"},
    {'N', 4, "0,6 0,0 4,6 4,0"},
    {'O', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {'P', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
    {'Q', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;2.5,4.5 4,6"},
    {'R', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3;2,3 4,6"},
    {'S', 4, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    {'T', 4, "0,0 4,0;2,0 2,6"},
    {'U', 4, "0,0 0,5 1,6 3,6 4,5 4,0"},
    {'V', 4, "0,0 2,6 4,0"},
    {'W', 5, "0,0 1.2,6 2.5,2.5 3.8,6 5,0"},
    {'X', 4, "0,0 4,6;4,0 0,6"},
    {'Y', 4, "0,0 2,3 4,0;2,3 2,6"},
    {'Z', 4, "0,0 4,0 0,6 4,6"},
    {'0', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0;3.5,1 0.5,5"},
    {'1', 3, "0,1 1.5,0 1.5,6;0,6 3,6"},
    {'2', 4, "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
    {'3', 4, "0,0 4,0 2,2.5 3,2.5 4,3.5 4,5 3,6 1,6 0,5"},
    {'4', 4, "3,6 3,0 0,4 4,4"},
    {'5', 4, "4,0 0,0 0,2.5 3,2.5 4,3.5 4,5 3,6 0,6"},
    {'6', 4, "3.5,0 1,0 0,1.5 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
    {'7', 4, "0,0 4,0 1.5,6"},
    {'8', 4, "1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3;1,3 0,2 0,1 1,0"},
    {'9', 4, "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,4.5 2.5,6 0.5,6"},
    {' ', 2.5f, ""},
    {'!', 1, "0.5,0 0.5,4;0.5,6 0.5,6"},
    {'?', 4, "0,1 1,0 3,0 4,1 4,2 2,3.5 2,4;2,6 2,6"},
    {'.', 1, "0.5,6 0.5,6"},
    {',', 1, "0.7,5.5 0.2,7"},
    {':', 1, "0.5,1.5 0.5,1.5;0.5,5 0.5,5"},
    {'/', 3, "3,0 0,6"},
    {'-', 3, "0,3 3,3"},
    {'+', 4, "0,3 4,3;2,1 2,5"},
    {'=', 4, "0,2 4,2;0,4 4,4"},
    {'x', 3, "0,2 3,6;3,2 0,6"},
    {'\'', 1, "0.5,0 0.5,1.5"},
    {'%', 4, "0,6 4,0;0.5,0.5 0.5,0.5;3.5,5.5 3.5,5.5"},
    {'(', 2, "2,0 0.5,1.5 0.5,4.5 2,6"},
    {')', 2, "0,0 1.5,1.5 1.5,4.5 0,6"},
};

const Glyph* Find(char c) {
    // 'x' is the times sign; every other lower-case letter is drawn as a capital.
    if (c != 'x' && std::islower(static_cast<unsigned char>(c)))
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    // The table has to contain '?', or this call would repeat itself without end. Text is looked
    // up byte by byte, so a UTF-8 letter of three bytes draws three question marks.
    return Find('?');
}

} // namespace

float TextWidth(const std::string& text, const TextLayout& layout) {
    // Spacing goes between letters only, and the stroke radius is added at both ends. "AB" at
    // height 12, weight 1 and spacing 1.5 has a unit of 2 pixels: 8 + 3 + 8 + 2 = 21.
    const float unit = layout.height / 6.0f;
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += Find(text[i])->width * unit;
        if (i + 1 < text.size()) w += layout.spacing * unit;
    }
    return w + 2 * layout.weight;
}

Shape TextShape(const std::string& text, float x0, float y0, const TextLayout& layout) {
    struct Segment {
        float ax, ay, bx, by;
    };
    const float unit = layout.height / 6.0f;
    std::vector<Segment> segments;
    float pen = x0 + layout.weight;
    const float top = y0 + layout.weight;
    for (char c : text) {
        const Glyph* g = Find(c);
        const char* s = g->strokes;
        bool havePrev = false;
        float px = 0, py = 0;
        while (*s) {
            if (*s == ';') {
                havePrev = false;
                ++s;
                continue;
            }
            if (*s == ' ') {
                ++s;
                continue;
            }
            char* end = nullptr;
            // strtof has to stop at the comma, which it does as long as the locale's decimal point
            // is a dot.
            const float ux = std::strtof(s, &end);
            s = end + 1; // past the comma
            const float uy = std::strtof(s, &end);
            s = end;
            const float qx = pen + ux * unit, qy = top + uy * unit;
            if (havePrev)
                segments.push_back({px, py, qx, qy});
            else
                segments.push_back({qx, qy, qx, qy});
            px = qx, py = qy;
            havePrev = true;
        }
        pen += (g->width + layout.spacing) * unit;
    }
    const float r = layout.weight;
    float left = 1e9f, upper = 1e9f, right = -1e9f, lower = -1e9f;
    for (const Segment& s : segments) {
        left = std::min({left, s.ax, s.bx}), right = std::max({right, s.ax, s.bx});
        upper = std::min({upper, s.ay, s.by}), lower = std::max({lower, s.ay, s.by});
    }
    // The segments are held by value, as the shape outlives this call. Squared distances are
    // compared and one root is taken at the end.
    return Shape(
        [segments, r](float x, float y) {
            float d = 1e30f;
            for (const Segment& s : segments) {
                const float pxv = x - s.ax, pyv = y - s.ay, bx = s.bx - s.ax, by = s.by - s.ay;
                const float len = bx * bx + by * by;
                // Clamping to the segment makes the ends round: for a stroke from (0,0) to (10,0),
                // the point (13,4) has h = 1.3, cut to 1, so the offset is (3,4) and the distance
                // 5 before the radius comes off.
                float h = len > 0 ? (pxv * bx + pyv * by) / len : 0.0f;
                h = h < 0 ? 0 : (h > 1 ? 1 : h);
                const float ex = pxv - bx * h, ey = pyv - by * h;
                d = std::min(d, ex * ex + ey * ey);
            }
            return std::sqrt(d) - r;
        },
        left - r, upper - r, right + r, lower + r);
}

} // namespace datagen
