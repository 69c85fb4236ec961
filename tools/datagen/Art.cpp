/*
 * Paints the sample pictures of the game from shapes and lettering instead of loading artwork.
 * PaintPicture takes one file entry, settles the size and the background colour, and sends the
 * canvas to the painter for the entry's look; the painters share the colour, caption and heroine
 * helpers. What a picture shows follows from the entry's look and parameter and from the file's
 * own text, parameter, index and path. Painters lay shapes from back to front, so the order of
 * calls decides what covers what. Those that limit drawing to a region must clear it again before
 * anything else is painted.
 */
#include "tools/datagen/Art.h"

#include "tools/datagen/Canvas.h"
#include "tools/datagen/Lettering.h"
#include "tools/datagen/StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace datagen {
namespace {

constexpr float kPi = 3.14159265f;
// The background of additive pictures: adding black changes nothing on screen, so untouched pixels
// disappear without a key colour.
constexpr std::uint32_t kBlack = 0;
const Colour kWhite{255, 255, 255};
const Colour kInk{18, 22, 44}; // the HUD's panel colour
const Colour kPanelEdge{90, 110, 170};

// Each heroine's colour, by heroine index.
constexpr float kHeroHue[6] = {330, 200, 28, 150, 270, 48};
static_assert(std::size(kHeroHue) == 6);

// An index outside 0..5 takes the nearest heroine's colour, so a bad parameter gives a wrong tint
// but no read outside the table.
Colour Hero(int h, float s = 0.75f, float v = 0.95f) {
    return FromHue(kHeroHue[std::clamp(h, 0, 5)], s, v);
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// plain char can hold for bytes above 127.
std::string Upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Gives the file name without folders and extension: "a/b/m9b.bmp" becomes "m9b". Without a slash
// find_last_of returns npos, and npos + 1 wraps to 0, so the whole string is used. The cut is at
// the first dot, not the last.
std::string Stem(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

// ---------------------------------------------------------------- lettering

// Fits a caption into a box: the largest cap height that keeps it inside.
TextLayout FitText(const std::string& text, float boxW, float boxH, float weightRatio = 0.12f) {
    // Starts at 62% of the box height and shrinks by 6% a step until the text takes at most 94% of
    // the width. In a 40 pixel box the heights tried are 24.8, 23.3, 21.9 and so on. After 40
    // steps about 8% of the first height is left, and that size is returned even if the text is
    // still too wide, so the loop ends for any text.
    float hgt = boxH * 0.62f;
    for (int i = 0; i < 40; ++i) {
        TextLayout l{hgt, std::max(0.7f, hgt * weightRatio)};
        if (TextWidth(text, l) <= boxW * 0.94f) return l;
        hgt *= 0.94f;
    }
    return {hgt, std::max(0.7f, hgt * weightRatio)};
}

// Draws a caption with a solid outline, for pictures that use a key colour or are opaque. It first
// asks for a rendered text mask, and if there is none it builds the caption from the stroke font.
// Both ways centre the text vertically; `centred` concerns the horizontal direction only.
void CaptionKeyed(Canvas& cv, const std::string& text, float x, float y, float w, float h, const Colour& c,
                  bool centred = true) {
    Mask m;
    // A sixteenth of the height, at least one pixel: 2 for a 36 pixel line. The mask is fitted
    // into the box less this outline on both sides, so the outline stays inside the box too.
    const int outline = std::max(1, int(std::lround(h / 16.0f)));
    if (TextMask(text, w - 2 * outline, h - 2 * outline, m)) {
        const int mx = int(centred ? x + (w - m.width) / 2 : x + outline);
        DrawMaskKeyed(cv, m, mx, int(y + (h - m.height) / 2), c, outline);
        return;
    }
    // The stroke fallback. Strokes reach beyond the cap height by their weight, above and below,
    // which is why twice the weight goes into the vertical centring.
    const TextLayout l = FitText(text, w, h);
    const float tw = TextWidth(text, l);
    const float tx = centred ? x + (w - tw) / 2 : x;
    const float ty = y + (h - l.height - 2 * l.weight) / 2;
    cv.Body(TextShape(text, tx, ty, l), Material{c, std::max(1.0f, l.weight * 0.6f), 0.4f, false});
}

// The counterpart of CaptionKeyed for light added to the picture: the outline is replaced by a
// soft halo, and room for the halo is kept free on all sides. A 60 pixel box keeps 7.2 pixels for
// it.
void CaptionGlow(Canvas& cv, const std::string& text, float x, float y, float w, float h, const Colour& c,
                 bool centred = true) {
    Mask m;
    const float halo = std::max(2.0f, h * 0.12f);
    if (TextMask(text, w - 2 * halo, h - 2 * halo, m)) {
        const int mx = int(centred ? x + (w - m.width) / 2 : x + halo);
        DrawMaskGlow(cv, m, mx, int(y + (h - m.height) / 2), c, halo, 0.9f);
        return;
    }
    TextLayout l = FitText(text, w - 6, h - 6, 0.1f);
    const float tw = TextWidth(text, l);
    const float tx = centred ? x + (w - tw) / 2 : x + 3;
    const float ty = y + (h - l.height - 2 * l.weight) / 2;
    cv.GlowShape(TextShape(text, tx, ty, l), c, std::max(2.5f, l.height * 0.25f), 0.8f);
}

// A strip of equal glyph cells, each glyph centred in its cell.
void DigitStrip(Canvas& cv, const std::string& glyphs, const Colour& c, bool glow) {
    const int n = int(glyphs.size());
    // A fractional cell width spreads the remainder over the strip: 11 glyphs in 100 pixels are
    // 9.09 wide and start at 0, 9, 18 and so on. Rounding the width once would let the error grow
    // toward the last glyph.
    const float cell = float(cv.Width()) / float(n);
    for (int i = 0; i < n; ++i) {
        // A space leaves its cell empty, but the cell still counts, so the glyphs after it keep
        // their places.
        if (glyphs[i] == ' ') continue;
        const std::string g(1, glyphs[i]);
        // Clips to the cell, because a halo reaches past its glyph and would otherwise light the
        // edge of the neighbouring cell, which shows as soon as cells are copied one by one.
        cv.SetRegion(int(i * cell), 0, int((i + 1) * cell), cv.Height());
        if (glow)
            CaptionGlow(cv, g, i * cell, 0, cell, float(cv.Height()), c);
        else
            CaptionKeyed(cv, g, i * cell, 0, cell, float(cv.Height()), c);
    }
    cv.ClearRegion();
}

// ---------------------------------------------------------------- heroines

// A heroine's head, centred at (cx, cy), s pixels per unit (the head is about 20 units).
// Expression 0 smiling, 1 worried, 2 hurt.
void Head(Canvas& cv, int hero, float cx, float cy, float s, int expression) {
    const Colour hair = Hero(hero, 0.7f, 0.85f);
    const Colour skin{250, 214, 186};
    const Material hairM{hair, 1.4f, 1.0f, true};
    // Maps head units to canvas pixels, with the origin at the centre of the head and y growing
    // downward.
    auto P = [&](float x, float y) { return std::pair<float, float>{cx + x * s, cy + y * s}; };
    // Hair behind the face, by heroine.
    switch (hero) {
    case 0: // twin tails
        cv.Body(Ellipse(cx - 12 * s, cy + 6 * s, 4 * s, 10 * s), hairM);
        cv.Body(Ellipse(cx + 12 * s, cy + 6 * s, 4 * s, 10 * s), hairM);
        break;
    case 3: // ponytail
        cv.Body(Polygon({P(6, -6), P(16, -2), P(18, 12), P(10, 4)}), hairM);
        break;
    case 4: // long straight hair
        cv.Body(Box(cx, cy + 6 * s, 11 * s, 13 * s, 4 * s), hairM);
        break;
    case 5: // a bun on top
        cv.Body(Circle(cx, cy - 12 * s, 4.5f * s), hairM);
        break;
    default:
        break;
    }
    // The skull of hair is larger than the face painted over it (10.5 units against 8.5 across),
    // so a rim of hair stays visible around the face. The fringe comes after the face, since it
    // has to cover the forehead.
    cv.Body(Ellipse(cx, cy - 2 * s, 10.5f * s, 10.5f * s), hairM);
    cv.Body(Ellipse(cx, cy + 1.5f * s, 8.5f * s, 9 * s), Material{skin, 1.2f, 0.6f, false});
    // Bangs.
    if (hero == 2) { // spiky
        cv.Body(Polygon({P(-10, -4), P(-7, -12), P(-3, -6), P(0, -13), P(3, -6), P(7, -12), P(10, -4),
                         P(8, -1), P(-8, -1)}),
                hairM);
    } else if (hero == 1) { // bob with a straight fringe
        cv.Body(Box(cx, cy - 6 * s, 9.5f * s, 4 * s, 2 * s), hairM);
    } else {
        cv.Body(Polygon({P(-10, -3), P(-9, -10), P(0, -12), P(9, -10), P(10, -3), P(4, -6), P(-1, -2),
                         P(-5, -5)}),
                hairM);
    }
    // Eyes and mouth.
    const Colour iris = FromHue(kHeroHue[hero] + 150, 0.6f, 0.7f);
    // Runs for side -1 and +1 only, which puts the eyes 3.6 units left and right of the middle.
    // The highlight keeps the same offset in both eyes, as if lit from one side.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + side * 3.6f * s, ey = cy + 1.5f * s;
        if (expression == 2) {
            cv.Fill(Capsule(ex - 1.6f * s, ey - 1.2f * s, ex + 1.6f * s, ey + 1.2f * s, 0.45f * s), kInk);
            cv.Fill(Capsule(ex - 1.6f * s, ey + 1.2f * s, ex + 1.6f * s, ey - 1.2f * s, 0.45f * s), kInk);
        } else {
            // Dark outline, iris, then highlight: each is smaller than the one before and must be
            // painted after it to be seen.
            cv.Fill(Ellipse(ex, ey, 1.7f * s, 2.3f * s), kInk);
            cv.Fill(Ellipse(ex, ey + 0.4f * s, 1.2f * s, 1.6f * s), iris);
            cv.Fill(Circle(ex - 0.5f * s, ey - 0.8f * s, 0.55f * s), kWhite);
        }
        if (expression == 1) // worried brows
            cv.Fill(Capsule(ex - 1.8f * s, ey - 3.4f * s + side * 0.8f * s, ex + 1.8f * s,
                            ey - 3.4f * s - side * 0.8f * s, 0.35f * s),
                    kInk);
    }
    const float my = cy + 6.2f * s;
    // The smile is what remains of one circle after a slightly larger one, 1.1 units higher, is
    // cut away: a thin crescent along the lower rim. The other expressions get an oval mouth,
    // twice as tall when hurt as when worried.
    if (expression == 0)
        cv.Fill(Cut(Circle(cx, my - 1.5f * s, 2.2f * s), Circle(cx, my - 2.6f * s, 2.4f * s)),
                Colour{170, 60, 70});
    else
        cv.Fill(Ellipse(cx, my, 1.4f * s, expression == 2 ? 1.2f * s : 0.6f * s), Colour{150, 50, 60});
    cv.Fill(Ellipse(cx - 6 * s, cy + 4.5f * s, 1.6f * s, 0.8f * s), Colour{255, 160, 160}, 0.6f);
    cv.Fill(Ellipse(cx + 6 * s, cy + 4.5f * s, 1.6f * s, 0.8f * s), Colour{255, 160, 160}, 0.6f);
    if (expression == 1) cv.Fill(Ellipse(cx + 9 * s, cy - 4 * s, 1.0f * s, 1.8f * s), Colour{150, 210, 255});
}

// One of the six ships, designed in a 48 x 32 box facing right and scaled to the canvas.
// Frame 1 and 2 cycle the engine flame, 3 is the near-miss shimmer, 4 the hit flash.
void Ship(Canvas& cv, int hero, int frame) {
    // Ships are designed at 48 by 32, and the two axes scale separately. The helpers below apply
    // the scale to points and sizes; corner and capsule radii follow the vertical scale alone, so
    // a canvas of other proportions keeps round ends round.
    const float sx = cv.Width() / 48.0f, sy = cv.Height() / 32.0f;
    auto P = [&](float x, float y) { return std::pair<float, float>{x * sx, y * sy}; };
    auto E = [&](float x, float y, float rx, float ry) { return Ellipse(x * sx, y * sy, rx * sx, ry * sy); };
    auto B = [&](float x, float y, float hw, float hh, float r) {
        return Box(x * sx, y * sy, hw * sx, hh * sy, r * sy);
    };
    auto C = [&](float x0, float y0, float x1, float y1, float r) {
        return Capsule(x0 * sx, y0 * sy, x1 * sx, y1 * sy, r * sy);
    };
    Colour main = Hero(hero);
    Colour trim{225, 230, 240};
    // The hit flash recolours hull and trim before the materials are built from them, so each ship
    // turns red without code of its own. Canopy glass and flame keep their colours.
    if (frame == 4) main = Mix(main, Colour{255, 60, 40}, 0.6f), trim = Colour{255, 150, 130};
    const float ol = std::max(1.0f, 1.1f * sy);
    const Material hull{main, ol, 1.0f, true};
    const Material metal{trim, ol, 1.0f, true};
    const Material glass{Colour{120, 220, 255}, ol, 1.0f, true};

    // Engine flame behind the ship.
    const float flame = frame == 2 ? 9.0f : 6.0f;
    // Painted before the hull, which then covers its front end. In the design box the outer flame
    // spans x -3 to 7 normally and -6 to 8 in frame 2; the part left of 0 falls off the canvas, so
    // the flicker shows at its front and in its shape.
    cv.Fill(E(4 - flame / 3, 16, flame / 1.5f + 1, 2.6f), Colour{255, 140, 40});
    cv.Fill(E(5 - flame / 4, 16, flame / 2.5f + 0.5f, 1.4f), Colour{255, 245, 170});

    // In the designs below the canopy comes late so that the hull does not hide it, and wings or
    // guns painted before the hull seem to pass under it. An index outside 0..4 gets the last
    // design.
    switch (hero) {
    case 0: // Lumi: a slim dart with swept wings
        cv.Body(Polygon({P(14, 15), P(27, 15), P(15, 2), P(10, 3)}), metal);
        cv.Body(Polygon({P(14, 17), P(27, 17), P(15, 30), P(10, 29)}), metal);
        cv.Body(Polygon({P(5, 12), P(30, 10), P(46, 16), P(30, 22), P(5, 20)}), hull);
        cv.Body(E(31, 14.5f, 6, 2.6f), glass);
        break;
    case 1: // Wenna: a round pod with twin fins
        cv.Body(Polygon({P(6, 12), P(16, 10), P(11, 1), P(4, 3)}), metal);
        cv.Body(Polygon({P(6, 20), P(16, 22), P(11, 31), P(4, 29)}), metal);
        cv.Body(E(25, 16, 17, 9), hull);
        cv.Body(B(25, 16, 14, 1.5f, 1), metal);
        cv.Body(E(32, 12.5f, 6, 3.2f), glass);
        break;
    case 2: // Oskra: a heavy gunship with twin cannons
        cv.Body(B(38, 10, 9, 2.2f, 1), metal);
        cv.Body(B(38, 22, 9, 2.2f, 1), metal);
        cv.Body(B(21, 16, 16, 9, 3), hull);
        cv.Body(B(10, 16, 5, 12, 2), metal);
        cv.Body(E(26, 13, 6, 3), glass);
        break;
    case 3: // Verel: forward-swept wings
        cv.Body(Polygon({P(28, 15), P(34, 15), P(17, 2), P(13, 3)}), metal);
        cv.Body(Polygon({P(28, 17), P(34, 17), P(17, 30), P(13, 29)}), metal);
        cv.Body(C(7, 16, 43, 16, 4.2f), hull);
        cv.Body(Polygon({P(38, 15), P(41, 15), P(36, 10)}), metal);
        cv.Body(E(31, 14.5f, 5, 2.4f), glass);
        break;
    case 4: // Drusa: a delta with a long nose
        cv.Body(Polygon({P(3, 3), P(36, 16), P(3, 29), P(10, 16)}), hull);
        cv.Body(C(24, 16, 47, 16, 1.6f), metal);
        cv.Body(E(24, 16, 5, 2.6f), glass);
        break;
    default: // Teyla: a biplane with blade wings
        cv.Body(B(20, 6, 11, 2, 1.5f), hull);
        cv.Body(B(20, 26, 11, 2, 1.5f), hull);
        cv.Body(C(15, 7, 17, 25, 1), metal);
        cv.Body(C(25, 7, 23, 25, 1), metal);
        cv.Body(C(6, 16, 39, 16, 5), hull);
        cv.Body(E(44, 16, 2, 9), Material{Colour{255, 240, 190}, ol, 0.5f, false});
        cv.Body(E(28, 13.5f, 5, 2.5f), glass);
        break;
    }
    // Every third diagonal is mixed 35% toward cyan. Pixels with a green value of 250 or more are
    // left alone, which keeps the shimmer off a pure green key: a key pixel that was blended would
    // no longer match the key and would show as a speck.
    if (frame == 3) { // near miss: a cyan shimmer along the outline
        for (int y = 0; y < cv.Height(); ++y)
            for (int x = 0; x < cv.Width(); ++x)
                if ((x + y) % 3 == 0 && cv.Get(x, y).g < 250) cv.Blend(x, y, Colour{160, 255, 255}, 0.35f);
    }
}

} // namespace
} // namespace datagen

namespace datagen {
namespace {

// ---------------------------------------------------------------- enemies

struct EnemyName {
    char kind; // '0'..'9', 'a'..'z'; 0 for the fallback picture
    // Zero-based, while the file name counts from 1: the picture z9 has variant 8.
    int variant;
    int frame;
};

// Splits a three-character stem into kind, variant and frame: "m9b" gives 'm', 8 and 1. A stem of
// another length gives the fallback picture. The characters themselves are not checked, so names
// of other pictures parse to meaningless values; PaintPicture parses each path but uses the result
// for enemy looks alone.
EnemyName ParseEnemyName(const std::string& path) {
    const std::string s = Stem(path);
    if (s.size() != 3) return {0, 0, 0};
    return {char(std::tolower(static_cast<unsigned char>(s[0]))), s[1] - '1', s[2] - 'a'};
}

// Sizes by kind and variant: small fighters, mid-size craft, turrets, large enemies and bosses.
void EnemySize(const EnemyName& e, int& w, int& h) {
    // The default, kept by the kinds without a case below. The caller's size is overwritten in any
    // event, so for enemies the size in the catalogue entry has no effect.
    w = 32, h = 24;
    switch (e.kind) {
    case 'c':
    case 'q':
        w = 32, h = 32;
        break;
    case 'd':
    case 'e':
    case 'j':
        w = 40, h = 32;
        break;
    case 'g':
    case 'i':
    case 'k':
        w = 32, h = 32;
        break;
    case 'h':
        w = 48, h = 48;
        break;
    case 'l':
    case 'm':
    case 'n':
        w = 40, h = 40;
        // Variant 8, the ninth, is far larger than its siblings, and Enemy() draws it as a walker
        // instead of a turret. The two tests have to stay in step.
        if (e.variant == 8) w = 128, h = 96;
        break;
    case 'o':
        w = 72, h = 56;
        break;
    case 'p':
        w = 80, h = 64;
        break;
    case 'r':
        w = 24, h = 24;
        break;
    case 'x':
        w = 96, h = 72;
        break;
    case 'y':
        w = 64, h = 56;
        break;
    case 'z':
        w = 176, h = 136;
        if (e.variant == 8) w = 200, h = 160;
        break;
    default:
        break;
    }
}

// Enemy colours keep clear of green, so that no enemy melts into the key or the meadows.
float EnemyHue(const EnemyName& e) {
    // No entry lies between 55 and 185, which is the green part of the circle. Sixteen entries
    // match the modulo below.
    static constexpr float kHues[16] = {0,   15,  30,  45,  200, 215, 230, 250,
                                        270, 285, 300, 320, 340, 185, 55,  350};
    if (e.kind == 0) return 0;
    // Digits map to 0..9 and letters to 10..35. Steps of 5 per kind and 3 per variant then scatter
    // neighbours over the table: a1 has 10 x 5 = 50, entry 2, hue 30, and a2 has 53, entry 5, hue
    // 215.
    const int k = std::isdigit(static_cast<unsigned char>(e.kind)) ? e.kind - '0' : e.kind - 'a' + 10;
    return kHues[(k * 5 + e.variant * 3) % 16];
}

// Mid-bosses (x) and bosses (z), a silhouette per variant: z1 battleship, z2 twin hulls,
// z3 ringed core, z4 jaws, z6 carrier, z8 flying-wing bomber, z9 fortress.
void Boss(Canvas& cv, const EnemyName& e, const Material& m, const Material& md, const Colour& eye) {
    const float W = float(cv.Width()), H = float(cv.Height()), cx = W / 2, cy = H / 2;
    const float f = e.frame % 2 ? 1.0f : 0.0f;
    // Unlike the helpers of the heads and ships, this one takes fractions of the canvas, so the
    // shapes stretch to whatever size EnemySize chose.
    auto P = [&](float x, float y) { return std::pair<float, float>{x * W, y * H}; };
    const Material core{eye, 1.4f, 0.8f, true};
    // Enemies face left, so the exhaust sits at the right edge. It is 3 or 6 pixels in half-width
    // by frame, which makes it flicker.
    auto flame = [&](float y, float size) {
        cv.Fill(Ellipse(W * 0.985f, y, 3 + 3 * f, size), Colour{255, 200, 90});
    };
    // Bosses use their variant directly and mid-bosses start at 10, so one switch serves both: z1
    // is shape 0, z9 is 8, x1 is 10.
    const int shape = e.kind == 'x' ? 10 + e.variant : e.variant;
    switch (shape) {
    case 0: // battleship
        cv.Body(Polygon({P(0.02f, 0.55f), P(0.2f, 0.35f), P(0.95f, 0.38f), P(0.98f, 0.7f), P(0.15f, 0.75f)}),
                m);
        cv.Body(Box(W * 0.55f, H * 0.28f, W * 0.12f, H * 0.1f, 4), md);
        for (int i = 0; i < 3; ++i)
            cv.Body(Capsule(W * (0.3f + 0.2f * i), H * 0.36f, W * (0.2f + 0.2f * i), H * 0.3f, 3), md);
        cv.Body(Circle(W * 0.2f, H * 0.55f, H * 0.09f), core);
        flame(H * 0.55f, H * 0.08f);
        break;
    case 1: // twin hulls joined by a bridge
        cv.Body(Box(W * 0.6f, cy, W * 0.08f, H * 0.3f, 4), md);
        cv.Body(Ellipse(cx, H * 0.27f, W * 0.46f, H * 0.15f), m);
        cv.Body(Ellipse(cx, H * 0.73f, W * 0.46f, H * 0.15f), m);
        cv.Body(Circle(W * 0.45f, cy, H * 0.1f), core);
        flame(H * 0.27f, H * 0.06f), flame(H * 0.73f, H * 0.06f);
        break;
    case 2: // a core inside a turning ring
        cv.Body(Cut(Circle(cx, cy, H * 0.47f), Circle(cx, cy, H * 0.36f)), md);
        // Eight studs stand 45 degrees apart, and odd frames turn them by half that distance.
        // Another half step would look like the first frame again, so two frames are enough for a
        // ring that seems to turn.
        for (int i = 0; i < 8; ++i) {
            const float a = (i * 45 + f * 22.5f) * kPi / 180;
            cv.Body(Circle(cx + std::cos(a) * H * 0.42f, cy + std::sin(a) * H * 0.42f, H * 0.05f), m);
        }
        cv.Body(Circle(cx, cy, H * 0.3f), m);
        cv.Body(Circle(cx - H * 0.05f, cy, H * 0.14f), core);
        break;
    case 3: { // jaws that open and close
        // The distance of each jaw tip from the middle line, as a fraction of the height. At 136
        // pixels the mouth opens from about 16 to about 33 pixels between the two frames.
        const float open = 0.06f + 0.06f * f;
        cv.Body(Polygon({P(0.02f, 0.5f - open), P(0.4f, 0.1f), P(0.95f, 0.2f), P(0.7f, 0.48f)}), m);
        cv.Body(Polygon({P(0.02f, 0.5f + open), P(0.4f, 0.9f), P(0.95f, 0.8f), P(0.7f, 0.52f)}), m);
        cv.Body(Ellipse(W * 0.75f, cy, W * 0.22f, H * 0.2f), md);
        cv.Body(Circle(W * 0.62f, cy, H * 0.08f), core);
        flame(cy, H * 0.1f);
        break;
    }
    case 5: // carrier with a flight deck
        cv.Body(Box(cx, H * 0.6f, W * 0.47f, H * 0.2f, 8), m);
        cv.Body(Box(W * 0.4f, H * 0.42f, W * 0.36f, H * 0.05f, 2), md);
        cv.Body(Box(W * 0.75f, H * 0.3f, W * 0.08f, H * 0.14f, 3), md);
        for (int i = 0; i < 4; ++i)
            cv.Fill(Box(W * (0.15f + 0.15f * i), H * 0.42f, W * 0.03f, 1.5f), Colour{255, 230, 120});
        cv.Body(Circle(W * 0.15f, H * 0.62f, H * 0.08f), core);
        flame(H * 0.62f, H * 0.1f);
        break;
    case 7: // flying-wing bomber
        cv.Body(Polygon({P(0.05f, 0.5f), P(0.85f, 0.02f), P(0.98f, 0.12f), P(0.7f, 0.5f), P(0.98f, 0.88f),
                         P(0.85f, 0.98f)}),
                m);
        cv.Body(Ellipse(W * 0.45f, cy, W * 0.3f, H * 0.14f), md);
        for (int i = 0; i < 4; ++i)
            cv.Body(Circle(W * (0.55f + 0.07f * i), H * (0.3f + 0.13f * i), H * 0.04f), md);
        cv.Body(Circle(W * 0.25f, cy, H * 0.08f), core);
        break;
    case 8: // fortress: armour blocks and turrets around a great core
        cv.Body(Box(cx, cy, W * 0.46f, H * 0.4f, 12), m);
        for (int i = 0; i < 3; ++i) {
            cv.Body(Box(W * (0.25f + 0.25f * i), H * 0.12f, W * 0.08f, H * 0.08f, 3), md);
            cv.Body(Box(W * (0.25f + 0.25f * i), H * 0.88f, W * 0.08f, H * 0.08f, 3), md);
            cv.Body(Capsule(W * (0.25f + 0.25f * i), H * 0.1f, W * (0.15f + 0.25f * i), H * 0.06f, 3), md);
        }
        // Cutting a smaller circle from a larger one leaves a collar, and the core painted
        // afterwards is smaller than the hole, so a ring of armour shows between them.
        cv.Body(Cut(Circle(W * 0.35f, cy, H * 0.22f), Circle(W * 0.35f, cy, H * 0.15f)), md);
        cv.Body(Circle(W * 0.35f, cy, H * 0.12f), core);
        break;
    case 10:
    case 11:
    case 12: // mid-bosses: armoured pods, the trio smaller and rounder
        cv.Body(Polygon({P(0.5f, 0.2f), P(0.95f, 0.05f), P(0.85f, 0.45f)}), md);
        cv.Body(Polygon({P(0.5f, 0.8f), P(0.95f, 0.95f), P(0.85f, 0.55f)}), md);
        // The third shape is narrower and taller than the first: on a 96 by 72 canvas its radii
        // are about 36 and 29, against 44 and 22.
        cv.Body(Ellipse(cx, cy, W * (shape == 12 ? 0.38f : 0.46f), H * (0.3f + 0.05f * (shape - 10))), m);
        cv.Body(Box(W * 0.62f, cy, W * 0.18f, H * 0.1f, 4), md);
        cv.Body(Circle(W * 0.25f, cy, H * 0.12f), core);
        flame(cy, H * 0.1f);
        break;
    default: // the variants no boss uses
        // Reached by the variants without a case, such as z5 and z7, so a file with such a name
        // still gets a complete picture.
        cv.Body(Ellipse(cx, cy, W * 0.46f, H * 0.3f), m);
        cv.Body(Circle(W * 0.25f, cy, H * 0.1f), core);
        break;
    }
}

void Enemy(Canvas& cv, const EnemyName& e, bool stageOverride) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const float cx = W / 2, cy = H / 2;
    float hue = EnemyHue(e);
    // A picture that a stage brings itself is moved 160 degrees round the colour circle, so it can
    // be told from the common one of the same name: hue 30 becomes 190. The modulo brings larger
    // sums back below 360.
    if (stageOverride) hue = std::fmod(hue + 160, 360.0f);
    const Colour body = FromHue(hue, 0.65f, 0.8f);
    const Colour dark = FromHue(hue + 20, 0.5f, 0.45f);
    const Colour eye = e.frame % 2 ? Colour{255, 250, 160} : Colour{255, 90, 60};
    const Material m{body, 1.2f, 1.0f, true};
    const Material md{dark, 1.2f, 1.0f, true};
    const Material glow{eye, 1.0f, 0.3f, false};
    // Signed, so the two frames move a part to opposite sides of its rest position. Shapes that
    // need more than two poses compute their motion from the frame number instead.
    const float wob = e.frame % 2 ? 1.0f : -1.0f; // frames differ by a small motion
    auto P = [&](float x, float y) { return std::pair<float, float>{x * W, y * H}; };
    switch (e.kind) {
    case 'a':
    case 'b':
    case 's': // arrowhead fighters, nose to the left
        cv.Body(Polygon({P(0.55f, 0.5f), P(0.95f, 0.05f + 0.03f * wob), P(0.8f, 0.5f),
                         P(0.95f, 0.95f - 0.03f * wob)}),
                md);
        cv.Body(Polygon({P(0.03f, 0.5f), P(0.5f, 0.25f), P(0.85f, 0.5f), P(0.5f, 0.75f)}), m);
        cv.Body(Circle(cx * 0.8f, cy, H * 0.12f), glow);
        break;
    case 'c':
    case 'u': // saucers
        cv.Body(Ellipse(cx, cy + 3, W * 0.46f, H * 0.2f), md);
        cv.Body(Ellipse(cx, cy - 2, W * 0.26f, H * 0.26f), m);
        for (int i = 0; i < 3; ++i)
            cv.Body(Circle(cx + (i - 1) * W * 0.26f + wob, cy + 3, 2.2f), glow);
        break;
    case 'd':
    case 'e':
    case 'v': { // insect craft with beating wings
        // A quarter of a sine period per frame: rest, spread, rest, folded, then the same again.
        // On a 32 pixel canvas the wings move almost 4 pixels each way, the upper one up while the
        // lower one goes down.
        const float beat = std::sin(e.frame * kPi / 2) * H * 0.12f;
        cv.Body(Ellipse(cx + 4, cy - H * 0.22f - beat, W * 0.22f, H * 0.16f), md);
        cv.Body(Ellipse(cx + 4, cy + H * 0.22f + beat, W * 0.22f, H * 0.16f), md);
        cv.Body(Ellipse(cx, cy, W * 0.42f, H * 0.22f), m);
        cv.Body(Circle(W * 0.2f, cy, H * 0.13f), glow);
        break;
    }
    case 'f':
    case 'w': // dart missiles
        cv.Body(Polygon({P(0.6f, 0.5f), P(0.98f, 0.1f), P(0.9f, 0.5f), P(0.98f, 0.9f)}), md);
        cv.Body(Capsule(W * 0.12f, cy, W * 0.8f, cy, H * 0.22f), m);
        cv.Fill(Ellipse(W * 0.97f, cy, W * 0.06f + wob, H * 0.12f), Colour{255, 200, 80});
        break;
    case 'g':
    case 't': // ring drones
        cv.Body(Cut(Circle(cx, cy, W * 0.46f), Circle(cx, cy, W * 0.26f)), m);
        cv.Body(Circle(cx, cy, W * 0.16f), glow);
        for (int i = 0; i < 4; ++i) {
            // Four studs 90 degrees apart, turned 22.5 degrees per frame, so the fifth frame would
            // look like the first.
            const float a = (i * 90 + e.frame * 22.5f) * kPi / 180;
            cv.Body(Circle(cx + std::cos(a) * W * 0.36f, cy + std::sin(a) * W * 0.36f, W * 0.07f), md);
        }
        break;
    case 'h': // destructible crates and bonus pieces
        cv.Body(Box(cx, cy, W * 0.44f, H * 0.44f, 3), md);
        cv.Body(Box(cx, cy, W * 0.32f, H * 0.32f, 2), m);
        cv.Fill(Capsule(W * 0.25f, H * 0.25f, W * 0.75f, H * 0.75f, 1.5f), dark);
        cv.Fill(Capsule(W * 0.25f, H * 0.75f, W * 0.75f, H * 0.25f, 1.5f), dark);
        break;
    case 'i':
    case 'k': { // spinning stars
        const float turn = e.frame * 20.0f * kPi / 180;
        std::pair<float, float> pts[10];
        for (int i = 0; i < 10; ++i) {
            // Ten points at 36 degree steps alternate between the outer and the inner radius,
            // which makes a five-pointed star. It turns 20 degrees per frame.
            const float a = turn + i * kPi / 5, r = (i % 2 ? 0.22f : 0.48f) * W;
            pts[i] = {cx + std::cos(a) * r, cy + std::sin(a) * r};
        }
        cv.Body(Polygon({pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]}), m);
        cv.Body(Circle(cx, cy, W * 0.12f), glow);
        break;
    }
    case 'j': // jellyfish
        for (int i = 0; i < 4; ++i) {
            const float x = W * (0.25f + 0.17f * i);
            cv.Body(Capsule(x, cy, x + wob * 2, H * 0.92f, 1.6f), md);
        }
        // The cut removes everything below 55% of the height and leaves the upper part of the
        // ellipse as the bell. The tentacles were painted first, so the bell hides where they
        // begin.
        cv.Body(Cut(Ellipse(cx, cy, W * 0.42f, H * 0.4f), Box(cx, H, W, H * 0.45f)), m);
        cv.Body(Circle(cx - W * 0.12f, cy - H * 0.08f, 2.2f), glow);
        cv.Body(Circle(cx + W * 0.12f, cy - H * 0.08f, 2.2f), glow);
        break;
    case 'l':
    case 'm':
    case 'n': {
        if (e.variant == 8) { // the large walkers m9 / n9
            cv.Body(Box(W * 0.3f, H * 0.85f, W * 0.08f, H * 0.14f, 2), md);
            cv.Body(Box(W * 0.7f, H * 0.85f, W * 0.08f, H * 0.14f, 2), md);
            cv.Body(Box(cx, cy, W * 0.45f, H * 0.3f, 8), m);
            cv.Body(Box(W * 0.12f, cy - 4, W * 0.12f, H * 0.07f, 2), md);
            cv.Body(Circle(W * 0.32f, cy - 8, 6), glow);
            cv.Body(Circle(W * 0.5f, cy - 8, 6), glow);
            break;
        }
        // Turrets: a dome on a base with a barrel; the bank mirrors them for the other side.
        const float bx = e.kind == 'l' ? 0.1f : (e.kind == 'm' ? 0.0f : 0.05f);
        cv.Body(Box(cx, H * 0.82f, W * 0.46f, H * 0.16f, 2), md);
        cv.Body(Capsule(cx, cy, W * bx, H * (0.25f + 0.03f * wob), 3.2f), md);
        // A circle cut off at its own centre line, which leaves the upper half as a dome. It is
        // painted over the inner end of the barrel, so the barrel seems to come out of it.
        cv.Body(Cut(Circle(cx, H * 0.68f, W * 0.34f), Box(cx, H, W, H * 0.32f)), m);
        cv.Body(Circle(cx, H * 0.55f, 3), glow);
        break;
    }
    case 'o':
    case 'p':
    case 'y': { // large craft
        cv.Body(Polygon({P(0.7f, 0.5f), P(1.0f, 0.08f), P(0.92f, 0.5f), P(1.0f, 0.92f)}), md);
        cv.Body(Ellipse(cx, cy, W * 0.47f, H * 0.3f), m);
        cv.Body(Box(W * 0.55f, cy, W * 0.3f, H * 0.08f, 2), md);
        cv.Body(Ellipse(W * 0.28f, cy - H * 0.06f, W * 0.12f, H * 0.1f), glow);
        cv.Fill(Ellipse(W * 0.99f, cy, 3 + wob, H * 0.1f), Colour{255, 200, 90});
        break;
    }
    case 'q':
    case 'r': // orbs and mines
        for (int i = 0; i < 8; ++i) {
            // Eight spikes at 45 degrees with a turn of 22.5 per frame, so even frames look alike
            // and odd frames look alike. The body covers the point where the spikes meet.
            const float a = (i * 45 + e.frame * 22.5f) * kPi / 180;
            cv.Body(Capsule(cx, cy, cx + std::cos(a) * W * 0.48f, cy + std::sin(a) * H * 0.48f, 1.3f), md);
        }
        cv.Body(Circle(cx, cy, W * 0.32f), m);
        cv.Body(Circle(cx, cy, W * 0.12f), glow);
        break;
    case 'x':
    case 'z':
        Boss(cv, e, m, md, eye);
        break;
    default: // the fallback picture and kinds without a design: a pod with an eye
        cv.Body(Ellipse(cx, cy, W * 0.45f, H * 0.38f), Material{Colour{150, 150, 165}, 1.2f, 1.0f, true});
        cv.Body(Circle(cx - W * 0.1f, cy, H * 0.15f), glow);
        break;
    }
}

// ---------------------------------------------------------------- small sprites

void EnemyShot(Canvas& cv, float hue) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const Colour c = FromHue(hue, 0.7f, 1.0f);
    // The shape follows from the proportions of the picture: 24 by 10 is a missile with its nose
    // to the left, while 16 by 16 or 16 by 10 is a ball, because 16 is not more than 1.6 times 10.
    if (W > H * 1.6f) { // a missile
        cv.Body(Polygon({{W * 0.65f, H * 0.5f}, {W, 0}, {W * 0.85f, H * 0.5f}, {W, H}}),
                Material{FromHue(hue, 0.4f, 0.6f), 1.0f, 1.0f, false});
        cv.Body(Capsule(H * 0.45f, H * 0.5f, W * 0.8f, H * 0.5f, H * 0.3f), Material{c, 1.0f, 1.0f, true});
        return;
    }
    cv.Body(Circle(W / 2, H / 2, std::min(W, H) * 0.44f), Material{c, 1.0f, 0.8f, false});
    cv.Fill(Circle(W / 2, H / 2, std::min(W, H) * 0.22f), Colour{255, 255, 230});
}

void BossPart(Canvas& cv, float hue) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const Colour c = FromHue(hue, 0.6f, 0.85f);
    // Tall pictures become shields and the others a hub with six spokes, so the catalogue picks
    // the shape through the size alone.
    if (H > W * 1.1f) { // a shield: a crescent facing left
        // The second ellipse is cut from the right side of the first. At mid-height what remains
        // runs from 10% to 45% of the width, narrowing toward the top and bottom.
        cv.Body(Cut(Ellipse(W * 0.7f, H / 2, W * 0.6f, H * 0.48f),
                    Ellipse(W * 0.95f, H / 2, W * 0.5f, H * 0.42f)),
                Material{c, 1.3f, 1.0f, true});
        return;
    }
    for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3;
        cv.Body(Capsule(W / 2, H / 2, W / 2 + std::cos(a) * W * 0.46f, H / 2 + std::sin(a) * H * 0.46f, 2),
                Material{FromHue(hue, 0.4f, 0.55f), 1.0f, 1.0f, false});
    }
    cv.Body(Circle(W / 2, H / 2, W * 0.3f), Material{c, 1.2f, 1.0f, true});
    cv.Body(Circle(W / 2, H / 2, W * 0.1f), Material{Colour{255, 240, 150}, 1.0f, 0.2f, false});
}

void CapsulePickup(Canvas& cv, int kind, int frame) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const Colour c = kind == 0 ? Colour{235, 70, 60} : Colour{60, 200, 150};
    cv.Body(Box(W / 2, H / 2, W / 2 - 1.5f, H / 2 - 1.5f, H / 2 - 2), Material{c, 1.3f, 1.0f, true});
    const std::string letter = kind == 0 ? "P" : "+";
    CaptionKeyed(cv, letter, 0, 0, W, H, kWhite);
    // Only the second frame has this highlight, so alternating the frames makes the capsule blink.
    if (frame == 2) cv.Fill(Ellipse(W * 0.3f, H * 0.3f, W * 0.12f, H * 0.12f), kWhite, 0.8f);
}

// Options and barriers are drawn additively: a glowing orb with a ring, pulsing between
// its two frames.
void Option(Canvas& cv, int hero, int frame) {
    const float W = float(cv.Width()), H = float(cv.Height());
    // The core shrinks in frame 2 while the ring keeps its size, so the pulse is visible without
    // the outline jumping.
    const float r = std::min(W, H) * (frame == 2 ? 0.16f : 0.2f);
    const Colour c = Hero(hero, 0.6f, 1.0f);
    cv.GlowShape(Circle(W / 2, H / 2, r), c, std::min(W, H) * 0.3f);
    cv.GlowShape(
        Cut(Circle(W / 2, H / 2, std::min(W, H) * 0.44f), Circle(W / 2, H / 2, std::min(W, H) * 0.38f)), c,
        2.0f, 0.6f);
}

// A power slot's icon (slots 1..6), normal or under the cursor, or a spent slot.
void SlotMark(Canvas& cv, int slot, int state) {
    const float W = float(cv.Width()), H = float(cv.Height());
    // Negative states are spent slots, and 1 and -2 have the cursor on them. A spent slot under
    // the cursor keeps its grey frame and differs by its background alone.
    const bool spent = state < 0, cursor = state == 1 || state == -2;
    const Colour frame =
        spent ? Colour{90, 90, 100} : (cursor ? Colour{255, 230, 120} : Colour{110, 150, 230});
    cv.Body(Box(W / 2, H / 2, W / 2 - 1, H / 2 - 1, 3),
            Material{cursor ? frame * 0.6f : kInk, 1.0f, 0.5f, false});
    cv.Fill(Cut(Box(W / 2, H / 2, W / 2 - 1, H / 2 - 1, 3), Box(W / 2, H / 2, W / 2 - 2.5f, H / 2 - 2.5f, 2)),
            frame);
    static constexpr const char* kSymbols[7] = {"-", "S", "M", "W", "B", "O", "!"};
    // A spent slot shows a dash whatever its number. The clamp also covers slot 0, which
    // PaintPicture passes for negative states.
    const std::string symbol = spent ? "-" : kSymbols[std::clamp(slot, 0, 6)];
    CaptionKeyed(cv, symbol, 2, 2, W - 4, H - 4, spent ? Colour{150, 150, 150} : kWhite);
}

// Small keyed objects of the heroines' weapons, told apart by their file name.
void Prop(Canvas& cv, const std::string& stem, float hue, int index) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const Colour c = FromHue(hue, 0.6f, 0.9f);
    const Material m{c, 1.1f, 1.0f, true};
    // rfind with position 0 tests whether the stem begins with the word. The order of the tests
    // matters below: "GlumpoBack" has to be tried before "Glumpo", which is a prefix of it and
    // would catch it otherwise.
    if (stem.rfind("TaiYaki", 0) == 0) { // a fish-shaped cake
        cv.Body(Polygon({{W * 0.7f, H * 0.5f}, {W, H * 0.1f}, {W, H * 0.9f}}), m);
        cv.Body(Ellipse(W * 0.42f, H / 2, W * 0.38f, H * 0.38f), m);
        cv.Fill(Circle(W * 0.2f, H * 0.4f, 1.5f), kInk);
    } else if (stem.rfind("nikuman", 0) == 0 || stem.rfind("NapalmFog", 0) == 0 ||
               stem.rfind("GlumpoBack", 0) == 0) {
        // round buns and puffs; the numbered frames turn
        cv.Body(Circle(W / 2, H / 2, std::min(W, H) * 0.42f),
                Material{Mix(c, kWhite, 0.5f), 1.1f, 1.0f, true});
        // A quarter turn per numbered frame. The body is round, so this mark is the only thing
        // that shows the rotation.
        const float a = index * kPi / 2;
        cv.Fill(Capsule(W / 2, H / 2, W / 2 + std::cos(a) * W * 0.25f, H / 2 + std::sin(a) * H * 0.25f, 1.2f),
                c * 0.6f);
    } else if (stem.rfind("Glumpo", 0) == 0) { // a round mascot with ears
        cv.Body(Circle(W * 0.3f, H * 0.25f, W * 0.14f), m);
        cv.Body(Circle(W * 0.7f, H * 0.25f, W * 0.14f), m);
        cv.Body(Circle(W / 2, H * 0.58f, W * 0.36f), m);
        cv.Fill(Circle(W * 0.38f, H * 0.55f, 1.6f), kInk);
        cv.Fill(Circle(W * 0.62f, H * 0.55f, 1.6f), kInk);
    } else if (stem == "Shokaki") { // a fire extinguisher
        cv.Body(Box(W * 0.5f, H * 0.58f, W * 0.26f, H * 0.36f, 4),
                Material{Colour{220, 40, 40}, 1.1f, 1.0f, true});
        cv.Body(Capsule(W * 0.5f, H * 0.2f, W * 0.85f, H * 0.15f, 2),
                Material{Colour{60, 60, 60}, 1.0f, 1.0f, false});
    } else { // pods, rockets, guns: a capsule body with fins
        // Any stem not named above ends here, so a new prop gets a usable picture without new
        // code.
        cv.Body(Polygon({{W * 0.1f, 0}, {W * 0.35f, H * 0.5f}, {W * 0.1f, H}}),
                Material{c * 0.6f, 1.0f, 1.0f, false});
        cv.Body(Capsule(W * 0.2f, H / 2, W * 0.82f, H / 2, H * 0.32f), m);
        cv.Fill(Circle(W * 0.72f, H * 0.42f, H * 0.12f), kWhite, 0.8f);
    }
}

} // namespace
} // namespace datagen

namespace datagen {
namespace {

// ---------------------------------------------------------------- additive pictures

// A shot's glow; `angle` in degrees tilts elongated shots (negative up).
void GlowShot(Canvas& cv, float hue, float angle) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const Colour c = FromHue(hue, 0.7f, 1.0f);
    // A given angle forces the elongated form even on a square picture, where a round glow would
    // hide the direction. With y growing downward a negative angle lifts the right end.
    if (W >= H * 1.5f || angle != 0) {
        const float len = W * 0.36f, a = angle * kPi / 180;
        const float dx = std::cos(a) * len, dy = std::sin(a) * len;
        // The core is thin and never below 0.6 pixels, and the glow reaches at least 2 pixels, so
        // that shots a few pixels high do not vanish.
        const float core = std::max(0.6f, std::min(W, H) * 0.14f);
        cv.GlowShape(datagen::Capsule(W / 2 - dx, H / 2 - dy, W / 2 + dx, H / 2 + dy, core), c,
                     std::max(2.0f, std::min(W, H) * 0.35f));
        return;
    }
    cv.GlowShape(Circle(W / 2, H / 2, std::min(W, H) * 0.16f), c, std::min(W, H) * 0.36f);
}

void Beam(Canvas& cv, float hue, float taper) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const Colour c = FromHue(hue, 0.75f, 1.0f);
    const float core = std::max(0.8f, H * 0.12f);
    // `taper` draws the ends in, measured in picture heights: with 0.6 a beam 20 pixels high
    // starts 12 pixels from the edge, with 0.3 only 6. That leaves room for the glow to fade out
    // before the picture ends.
    cv.GlowShape(datagen::Capsule(H * taper, H / 2, W - H * taper, H / 2, core), c, H * 0.45f, 0.9f);
}

// Explosion frame i of 12: a fireball that grows, whitens, then breaks into smoke and sparks.
void Burst(Canvas& cv, int i, float hue, std::uint64_t seed) {
    const float W = float(cv.Width()), H = float(cv.Height());
    // Frames count from 1, so frame 1 is time 0 and frame 12 is time 1. The clamp holds numbers
    // outside that range at the ends.
    const float t = std::clamp((i - 1) / 11.0f, 0.0f, 1.0f);
    const float R = std::min(W, H) * 0.5f;
    // Full strength for the first 30% of the time, then a straight fall. Dividing by 0.75 and not
    // 0.7 leaves about 7% at the end, so the last frame is faint but not empty.
    const float fade = t < 0.3f ? 1.0f : 1.0f - (t - 0.3f) / 0.75f;
    // The near-white start changes into the given hue and reaches it at t = 0.625, well before the
    // fireball is gone.
    const Colour hot = Mix(Colour{255, 250, 220}, FromHue(hue, 0.85f, 1.0f), std::min(1.0f, t * 1.6f));
    cv.GlowShape(Circle(W / 2, H / 2, R * (0.15f + 0.45f * std::sqrt(t)) * (1 - 0.5f * t)), hot,
                 R * (0.3f + 0.4f * t), fade);
    Dice dice(seed);
    for (int k = 0; k < 10; ++k) {
        // Each spark takes three draws in a fixed order: angle, speed and, further down, hue.
        // Adding or moving a draw changes every spark after it, and so the picture a seed stands
        // for.
        const float a = dice.Range(0, 2 * kPi), speed = dice.Range(0.5f, 1.0f);
        const float r = R * (0.2f + 0.75f * t * speed);
        cv.GlowShape(Circle(W / 2 + std::cos(a) * r, H / 2 + std::sin(a) * r, R * 0.05f * (1 - t) + 0.4f),
                     FromHue(hue + dice.Range(-20, 20), 0.7f, 1.0f), R * 0.12f, fade);
    }
}

void Ring(Canvas& cv, int i, float hue) {
    const float W = float(cv.Width()), H = float(cv.Height());
    const float t = std::clamp((i - 1) / 11.0f, 0.0f, 1.0f);
    const float R = std::min(W, H) * 0.5f;
    // Grows from 15% to 87% of the half-size. With R = 32 that is 4.8 to 27.8 pixels, which leaves
    // a margin for the thickness and the glow. Meanwhile the band thins and dims to 30%.
    const float r = R * (0.15f + 0.72f * t);
    const float thick = std::max(0.8f, R * 0.06f * (1 - t) + 0.6f);
    cv.GlowShape(Cut(Circle(W / 2, H / 2, r + thick), Circle(W / 2, H / 2, r - thick)),
                 FromHue(hue, 0.7f, 1.0f), R * 0.12f, 1.0f - 0.7f * t);
}

// The particle sheets: cells laid out as the particle code reads them.
void Sheet(Canvas& cv, int which) {
    const float W = float(cv.Width()), H = float(cv.Height());
    // The grid must match the cells the particle code cuts out. Sheets without a line below use 2
    // columns and 4 rows.
    int cols = 2, rows = 4;
    if (which == 5) cols = 10, rows = 10;
    if (which == 30) cols = 8, rows = 10;
    if (which == 7) cols = 4, rows = 2;
    const float cw = W / cols, ch = H / rows;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const float x = col * cw + cw / 2, y = row * ch + ch / 2;
            // The glow is clipped to its cell, since light from a neighbour would appear as a
            // stray edge when the cell is drawn alone.
            cv.SetRegion(int(col * cw), int(row * ch), int((col + 1) * cw), int((row + 1) * ch));
            if (which == 5) { // yellow stars: spin by column
                // 2 pi / 50 is 7.2 degrees, so ten columns turn the star by 72 degrees. That is
                // one fifth of a circle, after which a five-pointed star looks the same, and the
                // spin loops without a jump.
                const float a0 = col * 2 * kPi / 50;
                const float r = cw * 0.42f;
                std::pair<float, float> p[10];
                for (int k = 0; k < 10; ++k) {
                    const float a = a0 + k * kPi / 5, rr = k % 2 ? r * 0.45f : r;
                    p[k] = {x + std::cos(a) * rr, y + std::sin(a) * rr};
                }
                cv.GlowShape(Polygon({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]}),
                             Colour{255, 220, 60}, cw * 0.12f, 0.9f);
            } else if (which == 30) { // colour balls: spin by column, fading by row (age)
                // Runs from 0 to 0.9 over the ten rows, so the last row still has 28% of the light
                // and 55% of the size.
                const float age = row / float(rows);
                cv.GlowShape(Circle(x, y, cw * 0.22f * (1 - 0.5f * age)), FromHue(col * 45.0f, 0.7f, 1.0f),
                             cw * 0.28f, 1.0f - 0.8f * age);
            } else { // crosses: small and large by column (or sparkle cells), shrinking by row
                // Each row is smaller by 18% of the first: with four rows the factors are 1, 0.82,
                // 0.64 and 0.46. Sheet 7 uses one size for all columns; the others put the small
                // cross in column 0 and the large one in the next.
                const float size = (which == 7 ? 0.45f : (col == 0 ? 0.3f : 0.48f)) * cw * (1 - row * 0.18f);
                const float wgt = std::max(0.5f, cw * 0.07f);
                const Colour c =
                    which == 31 ? FromHue(row * 80.0f + col * 40, 0.6f, 1.0f) : Colour{230, 240, 255};
                cv.GlowShape(Union(datagen::Capsule(x - size, y, x + size, y, wgt),
                                   datagen::Capsule(x, y - size, x, y + size, wgt)),
                             c, std::max(1.0f, cw * 0.15f), 1.0f - row * 0.15f);
            }
        }
    cv.ClearRegion();
}

void Tape(Canvas& cv) {
    for (int y = 0; y < cv.Height(); ++y)
        for (int x = 0; x < cv.Width(); ++x) {
            // Diagonal bands 8 pixels wide. Pixels outside a band or edge are not touched and keep
            // the black background, which adds nothing when the tape is drawn.
            const bool stripe = ((x + y) / 8) % 2 == 0;
            const bool edge = y < 2 || y >= cv.Height() - 2;
            if (stripe || edge) cv.Set(x, y, edge ? Colour{255, 80, 40} : Colour{230, 40, 20});
        }
}

// ---------------------------------------------------------------- panels and bars

void PanelFrame(Canvas& cv, const Colour& edge, const std::string& caption) {
    const float W = float(cv.Width()), H = float(cv.Height());
    // Low panels get a smaller radius, a quarter of the height at most, so the corners cannot
    // meet.
    const float r = std::min(8.0f, H / 4);
    cv.Fill(Box(W / 2, H / 2, W / 2 - 1, H / 2 - 1, r), kInk);
    cv.Fill(Cut(Box(W / 2, H / 2, W / 2 - 1, H / 2 - 1, r), Box(W / 2, H / 2, W / 2 - 3, H / 2 - 3, r - 1)),
            edge);
    if (!caption.empty()) {
        const float ch = std::min(H - 6, 16.0f);
        // The caption is measured in a box 1000 pixels wide, so that only the height limits it,
        // and gets 8 pixels of room. It may take at most 40% of the panel; a longer one is then
        // shrunk by CaptionKeyed.
        const float cw = std::min(W * 0.4f, TextWidth(caption, FitText(caption, 1000, ch)) + 8);
        CaptionKeyed(cv, caption, 5, (H - ch) / 2, cw, ch, Colour{200, 215, 255}, false);
    }
}

void GaugeBar(Canvas& cv, float hue, bool danger, bool bright) {
    const float W = float(cv.Width()), H = float(cv.Height());
    for (int y = 0; y < cv.Height(); ++y) {
        // The lower limit on the divisor prevents a division by zero for a bar one pixel high.
        const float t = y / std::max(1.0f, H - 1);
        // The light peaks at 1.15 at 30% of the height and falls to 0.73 at the bottom, which
        // makes the flat bar look rounded.
        const float light = 1.15f - 0.6f * std::fabs(t - 0.3f);
        for (int x = 0; x < cv.Width(); ++x) {
            Colour c = FromHue(hue, 0.7f, 0.9f) * light;
            if (danger)
                c = ((x + y) / 6) % 2 ? Colour{200, 30, 20} * (bright ? 1.2f : 0.7f) : Colour{90, 10, 10};
            if (!danger && x % 8 == 0) c = c * 0.85f;
            if (y == 0 || y == cv.Height() - 1) c = c * 0.5f;
            cv.Set(x, y, c);
        }
    }
    (void)W;
}

// A title menu label, all four at one size, starting at the item's x; `y` is the top of a
// 40-pixel line.
void MenuLabel(Canvas& cv, int item, int y, const Colour& c) {
    static constexpr const char* kItems[4] = {"GAME START", "RANKING", "CONFIG", "EXIT"};
    // Larger than any size that can come back, so the first fitted label sets it and the others
    // can only lower it.
    int em = 1 << 20;
    Mask m;
    for (int i = 0; i < 4; ++i) {
        int fitted = 0;
        // Each label is fitted into its own width and the smallest size wins, so that no label
        // outgrows its place and all look alike. If one mask cannot be made, the wanted label is
        // drawn by the general caption code, which sizes it alone.
        if (!TextMask(kItems[i], float(kTitleItemWidth[i]), 36, m, &fitted)) {
            CaptionKeyed(cv, kItems[item], float(kTitleItemX[item]), float(y), float(kTitleItemWidth[item]),
                         40, c, false);
            return;
        }
        em = std::min(em, fitted);
    }
    // The mask left by the loop belongs to the last label, so the wanted one is rendered again at
    // the common size.
    TextMaskAt(kItems[item], em, m);
    DrawMaskKeyed(cv, m, kTitleItemX[item], y + (40 - m.height) / 2, c, 2);
}

void ScreenBar(Canvas& cv, int style, int index, const std::string& caption) {
    const int W = cv.Width(), H = cv.Height();
    if (style == 1) { // a title menu highlight: a light band behind the lit label
        const int i = std::clamp(index - 1, 0, 3);
        // The band reaches 16 pixels past the label on both sides. `index` counts from 1 and is
        // clamped to the four items.
        const float x0 = float(kTitleItemX[i]) - 16, x1 = float(kTitleItemX[i] + kTitleItemWidth[i]) + 16;
        cv.Fill(Box((x0 + x1) / 2, H / 2.0f, (x1 - x0) / 2, 22, 11), Colour{40, 70, 150});
        cv.Fill(Cut(Box((x0 + x1) / 2, H / 2.0f, (x1 - x0) / 2, 22, 11),
                    Box((x0 + x1) / 2, H / 2.0f, (x1 - x0) / 2 - 2, 20, 10)),
                Colour{150, 200, 255});
        // Row 8 is the same offset the title picture adds to the item's y. A highlight placed at
        // that y therefore covers the dim label with the lit one exactly.
        MenuLabel(cv, i, 8, Colour{255, 245, 170});
        return;
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float t = float(y) / float(H - 1);
            Colour c = Mix(Colour{50, 70, 140}, Colour{15, 20, 50}, t);
            if (style == 3 && ((x / 16 + y / 6) % 2) == 0) c = c * 1.3f; // the under bars' moving pattern
            // The two bright rows lie at the top for style 3 and at the bottom for the others.
            if (y == (style == 3 ? 0 : H - 1) || y == (style == 3 ? 1 : H - 2)) c = Colour{150, 190, 255};
            cv.Set(x, y, c);
        }
    if (!caption.empty()) CaptionKeyed(cv, caption, 16, 6, W * 0.6f, H - 12.0f, kWhite, false);
}

} // namespace
} // namespace datagen

namespace datagen {

// Returns string literals, so the caller need not copy or free them. Labels and thumbnails both
// take the title from here, which keeps the two in agreement. An unknown number gives a plain
// "STAGE".
const char* StageTitle(int stage) {
    switch (stage) {
    case 1:
        return "SKYLINE";
    case 2:
        return "CANYON RUN";
    case 3:
        return "IRON FORTRESS";
    case 4:
        return "OPEN SEA";
    case 5:
        return "NEBULA";
    case 89:
        return "DUSK PATROL";
    case 90:
        return "SCORE ATTACK 2 MIN";
    case 91:
        return "SCORE ATTACK 5 MIN";
    case 99:
        return "LAST STAND";
    default:
        return "STAGE";
    }
}

namespace {

float ThemeHue(int stage) {
    switch (stage) {
    case 1:
        return 205;
    case 2:
        return 25;
    case 3:
        return 215;
    case 4:
        return 190;
    case 5:
        return 280;
    case 89:
        return 310;
    case 90:
    case 91:
        return 235;
    // Stage 99 and any unlisted number share this red, just as Backdrop sends both to its default
    // scene.
    default:
        return 350;
    }
}

// Multi-line keyed text, lines split at '\n', centred in the canvas.
void TextBlock(Canvas& cv, const std::string& text, const Colour& c) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        // On the last line nl is npos, and npos - start is at least the length that is left, so
        // substr takes the rest. An empty text still gives one empty line, so the division by the
        // number of lines below is sound.
        lines.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const float lh = float(cv.Height()) / float(lines.size());
    // One size for every line: the largest that fits them all.
    int em = 1 << 20;
    std::vector<Mask> masks(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int fitted = 0;
        // One line that cannot be fitted sets the common size to 0, and then all lines go through
        // CaptionKeyed. Mixing both ways would put two styles of lettering into one block.
        if (!TextMask(lines[i], cv.Width() - 12.0f, lh * 0.8f, masks[i], &fitted)) em = 0;
        em = std::min(em, fitted);
    }
    // Two lines on an 80 pixel canvas have 40 pixels each: the text may be 32 high and gets an
    // outline of 2.
    const int outline = std::max(1, int(std::lround(lh / 20.0f)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (em > 0 && TextMaskAt(lines[i], em, masks[i])) {
            DrawMaskKeyed(cv, masks[i], (cv.Width() - masks[i].width) / 2,
                          int(i * lh + (lh - masks[i].height) / 2), c, outline);
        } else {
            CaptionKeyed(cv, lines[i], 4, i * lh + lh * 0.1f, cv.Width() - 8.0f, lh * 0.8f, c);
        }
    }
}

// Periodic hills: a ridge line that repeats every `period` pixels.
float Ridge(float x, float period, float phase, float amp, std::uint64_t seed) {
    // The generator starts anew with the same seed on each call, so all columns of a ridge get the
    // same five phases. One generator kept across calls would give each column different phases
    // and turn the ridge into noise.
    Dice d(seed);
    float y = 0;
    // Each wave has a whole number of cycles per period, so the line meets itself at the picture's
    // edge. The amplitudes fall as 1/k and add up to at most 2.28 x amp.
    for (int k = 1; k <= 5; ++k)
        y += std::sin(2 * kPi * k * x / period + phase + d.Range(0, 6.28f)) * amp / float(k);
    return y;
}

// A soft cloud of light added to the picture: a Gaussian of radius r.
void Haze(Canvas& cv, float cx, float cy, float r, const Colour& c, float strength) {
    for (int y = std::max(0, int(cy - 2 * r)); y < std::min(cv.Height(), int(cy + 2 * r)); ++y)
        for (int x = std::max(0, int(cx - 2 * r)); x < std::min(cv.Width(), int(cx + 2 * r)); ++x) {
            const float d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (r * r);
            // At distance r the light is down to 13.5%, and at the limit of 2r to 0.03%, so the
            // cut-off leaves no visible edge. The loops cover just this square, limited to the
            // canvas.
            if (d2 < 4) cv.Add(x, y, c, strength * std::exp(-2.0f * d2));
        }
}

void Stars(Canvas& cv, int count, std::uint64_t seed, int maxY) {
    Dice d(seed);
    for (int i = 0; i < count; ++i) {
        const int x = d.Below(cv.Width()), y = d.Below(maxY);
        const float b = d.Range(0.3f, 1.0f);
        cv.Add(x, y, Colour{200, 210, 255}, b);
        // Stars in the top part of the brightness range get a bluish second pixel to the right and
        // below, so they look larger. In the last column or row these lie one past the edge.
        if (b > 0.85f) {
            cv.Add(x + 1, y, Colour{120, 130, 200}, b * 0.5f);
            cv.Add(x, y + 1, Colour{120, 130, 200}, b * 0.5f);
        }
    }
}

// A stage background; variant 1 is the wide looping picture, 2 and 3 its alternates.
void Backdrop(Canvas& cv, int stage, int variant) {
    const int W = cv.Width(), H = cv.Height();
    const float hue = ThemeHue(stage) + (variant - 1) * 25.0f;
    // A separate seed for each stage and variant, so their ridges and stars differ but repeat from
    // run to run.
    const std::uint64_t seed = std::uint64_t(stage) * 131 + variant;
    const float fw = float(W);
    auto sky = [&](const Colour& top, const Colour& bottom) { cv.Gradient(0, 0, W, H, top, bottom); };
    auto hills = [&](float base, float amp, const Colour& c, std::uint64_t s) {
        for (int x = 0; x < W; ++x) {
            // The picture width is the ridge's period, so the left and right ends join when the
            // background loops. Below the ridge the colour darkens to 70% over 120 pixels.
            const float top = base + Ridge(float(x), fw, 0, amp, s);
            for (int y = std::max(0, int(top)); y < H; ++y)
                cv.Set(x, y, Mix(c, c * 0.7f, std::min(1.0f, (y - top) / 120.0f)));
        }
    };
    switch (stage) {
    case 1:
    case 89: {
        const bool dusk = stage == 89 || variant == 3;
        sky(dusk ? FromHue(290, 0.5f, 0.35f) : FromHue(hue, 0.6f, 0.75f),
            dusk ? FromHue(25, 0.7f, 0.95f) : FromHue(hue - 10, 0.25f, 1.0f));
        cv.GlowShape(Circle(fw * 0.7f, H * 0.3f, 18), dusk ? Colour{255, 150, 80} : Colour{255, 250, 210}, 60,
                     0.8f);
        // The distant range comes first and the nearer, lower one covers its foot. The second seed
        // gives it another outline.
        hills(H * 0.62f, 26, FromHue(hue + 40, 0.35f, dusk ? 0.35f : 0.6f), seed);
        hills(H * 0.78f, 18, FromHue(hue + 80, 0.45f, dusk ? 0.25f : 0.45f), seed + 7);
        break;
    }
    case 2:
        sky(FromHue(20, 0.6f, 0.9f), FromHue(45, 0.4f, 1.0f));
        hills(H * 0.55f, 40, FromHue(15, 0.6f, 0.55f), seed);
        for (int x = 0; x < W; x += 160) { // mesas, flat-topped with sloping sides
            // The tops step through 38%, 46% and 54% of the height and then start again, so
            // neighbouring mesas differ.
            const float top = H * (0.38f + 0.08f * float((x / 160) % 3));
            cv.Fill(
                Polygon({{x + 30.0f, H * 0.8f}, {x + 55.0f, top}, {x + 115.0f, top}, {x + 135.0f, H * 0.8f}}),
                FromHue(12, 0.6f, 0.42f));
            cv.Fill(Box(x + 85.0f, top + 3, 30, 2), FromHue(25, 0.5f, 0.6f));
        }
        hills(H * 0.82f, 10, FromHue(35, 0.55f, 0.7f), seed + 3);
        break;
    case 3: {
        // A hangar: wall panels with lit windows and pipes above row 192, a striped deck
        // below it (the step scroll slides its strips at growing speeds).
        const int deck = H / 2;
        sky(FromHue(hue, 0.3f, 0.25f), FromHue(hue, 0.3f, 0.14f));
        // Panels of 64 by 48 in three shades. Both the shade and the lit windows depend on column
        // plus row, so they run in diagonals and not in columns.
        for (int y = 0; y < deck; y += 48)
            for (int x = 0; x < W; x += 64) {
                cv.Fill(Box(x + 32.0f, y + 24.0f, 30, 22, 3),
                        FromHue(hue, 0.2f, 0.28f + 0.05f * ((x / 64 + y / 48) % 3)));
                cv.Fill(Circle(x + 6.0f, y + 6.0f, 1.5f), FromHue(hue, 0.1f, 0.55f));
                if ((x / 64 + y / 48) % 4 == 1)
                    cv.Fill(Box(x + 32.0f, y + 20.0f, 14, 5, 2), Colour{255, 210, 120});
            }
        for (int k = 0; k < 2; ++k) { // pipes
            const float py = 60.0f + 70 * k;
            cv.Fill(Box(fw / 2, py, fw / 2, 6), FromHue(hue + 10, 0.25f, 0.45f));
            cv.Fill(Box(fw / 2, py - 3, fw / 2, 1.5f), FromHue(hue, 0.1f, 0.75f));
            for (int x = 40; x < W; x += 160)
                cv.Fill(Box(float(x), py, 5, 8, 1), FromHue(hue, 0.2f, 0.3f));
        }
        for (int y = deck; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // 0 at the deck's back edge and 1 at the bottom. The lighter colour toward the
                // viewer gives depth, and the seams every 48 columns and 16 rows divide it into
                // plates.
                const float t = float(y - deck) / float(H - deck);
                Colour c = Mix(FromHue(hue, 0.25f, 0.3f), FromHue(hue, 0.3f, 0.5f), t);
                if (x % 48 < 3) c = c * 0.6f;
                if ((y - deck) % 16 == 0) c = c * 1.3f;
                cv.Set(x, y, c);
            }
        for (int x = 0; x < W; ++x) // a warning stripe along the deck's edge
            for (int y = deck; y < deck + 8; ++y)
                cv.Set(x, y, ((x + y) / 8) % 2 ? Colour{230, 180, 30} : Colour{30, 30, 35});
        break;
    }
    case 4:
        sky(FromHue(200, 0.5f, 0.85f), FromHue(190, 0.2f, 1.0f));
        for (int y = int(H * 0.45f); y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float t = (y - H * 0.45f) / (H * 0.55f);
                // Eight whole waves over the width, so the swell continues across the seam of the
                // loop. The part that depends on y shifts the crests from row to row, which makes
                // them run diagonally.
                const float wave = std::sin(2 * kPi * (x * 8.0f / fw) + y * 0.35f) * 0.5f + 0.5f;
                cv.Set(x, y,
                       Mix(FromHue(200, 0.7f, 0.7f), FromHue(215, 0.8f, 0.35f), t) * (0.9f + 0.2f * wave));
            }
        break;
    case 5:
        sky(FromHue(hue, 0.6f, 0.12f), FromHue(hue + 40, 0.6f, 0.2f));
        for (int k = 0; k < 9; ++k) { // clouds of gas, wrapping at the picture's width
            Dice d(seed + k);
            const float x = d.Range(0, fw), y = d.Range(0, float(H)), r = d.Range(50, 140);
            const Colour c = FromHue(hue + d.Range(-50, 50), 0.6f, 1.0f);
            // Each cloud is painted three times, one picture width apart, so what leaves on one
            // side comes in on the other. Without the copies a cloud at the edge would be cut off
            // at the seam.
            for (float shift : {-fw, 0.0f, fw})
                Haze(cv, x + shift, y, r, c, 0.35f);
        }
        Stars(cv, W / 3, seed, H);
        break;
    case 90:
    case 91:
        sky(FromHue(hue, 0.7f, 0.1f), FromHue(hue, 0.7f, 0.25f));
        // Vertical lines every 32 pixels, with horizontal ones to follow. The light is added, so
        // the crossings come out brighter than the lines.
        for (int x = 0; x < W; x += 32)
            for (int y = 0; y < H; ++y)
                cv.Add(x, y, FromHue(hue - 40, 0.6f, 1.0f), 0.35f);
        for (int y = 0; y < H; y += 32)
            for (int x = 0; x < W; ++x)
                cv.Add(x, y, FromHue(hue - 40, 0.6f, 1.0f), 0.35f);
        break;
    default:
        sky(FromHue(hue, 0.7f, 0.25f), FromHue(hue, 0.5f, 0.08f));
        Stars(cv, W / 4, seed, H);
        for (float shift : {-fw, 0.0f, fw})
            Haze(cv, fw * 0.6f + shift, H * 0.5f, 150, Colour{255, 80, 60}, 0.3f);
        for (int x = 0; x < W; x += 160) { // girders between the hull plates
            cv.Fill(datagen::Capsule(float(x), 60, x + 80.0f, H - 60.0f, 3), FromHue(hue, 0.3f, 0.22f));
            cv.Fill(datagen::Capsule(x + 80.0f, 60, x + 160.0f, H - 60.0f, 3), FromHue(hue, 0.3f, 0.22f));
        }
        for (int x = 0; x < W; x += 80) {
            cv.Fill(Box(x + 40.0f, 30, 36, 30, 4), FromHue(hue, 0.4f, 0.3f));
            cv.Fill(Box(x + 40.0f, H - 30.0f, 36, 30, 4), FromHue(hue, 0.4f, 0.3f));
            cv.GlowShape(Circle(x + 40.0f, H - 52.0f, 3), Colour{255, 90, 60}, 10, 0.6f);
        }
        break;
    }
    // Runs after the scene is finished, so it darkens all of it: each colour is cut to 70% and
    // gets a little blue.
    if (variant == 2) // the alternate is a darker time of day
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                cv.Set(x, y, cv.Get(x, y) * 0.7f + Colour{0, 0, 20});
}

// Scenery pieces: a 4 x 2 sheet of 64 x 64 tiles, or the single far and panel pictures.
void Scenery(Canvas& cv, int stage, int which) {
    const float hue = ThemeHue(stage);
    const Colour ground = FromHue(hue + 60, 0.45f, 0.55f);
    const Colour rock = FromHue(hue + 20, 0.25f, 0.5f);
    // Each tile is painted inside its own cell, so no outline reaches a neighbour.
    auto tile = [&](int t, float& x, float& y) {
        // Four tiles to a row: tile 5 lies at (64, 64). The call also moves the clipping region,
        // so it has to come before the tile is painted.
        x = (t % 4) * 64.0f, y = (t / 4) * 64.0f;
        cv.SetRegion(int(x), int(y), int(x) + 64, int(y) + 64);
    };
    if (which == 8) { // far.bmp: a distant structure
        const float W = float(cv.Width()), H = float(cv.Height());
        cv.Body(Polygon({{0, H},
                         {W * 0.2f, H * 0.4f},
                         {W * 0.35f, H * 0.55f},
                         {W * 0.55f, H * 0.1f},
                         {W * 0.75f, H * 0.5f},
                         {W, H}}),
                Material{FromHue(hue + 30, 0.3f, 0.45f), 1.0f, 0.6f, false});
        return;
    }
    // This picture is the one scenery piece that PaintPicture treats as opaque, so it has to fill
    // its canvas and cannot count on the key colour for holes.
    if (which == 9) { // panel.bmp: an opaque plate drawn without key
        cv.Gradient(0, 0, 64, 64, FromHue(hue, 0.2f, 0.6f), FromHue(hue, 0.2f, 0.35f));
        for (int i = 0; i < 4; ++i)
            cv.Fill(Circle(8.0f + (i % 2) * 48, 8.0f + (i / 2) * 48, 2.5f), FromHue(hue, 0.1f, 0.8f));
        return;
    }
    float x, y;
    tile(0, x, y); // hill
    cv.Body(Polygon({{x, y + 64}, {x + 14, y + 26}, {x + 30, y + 12}, {x + 48, y + 28}, {x + 64, y + 64}}),
            Material{ground, 1.2f, 1.0f, false});
    tile(1, x, y); // cloud
    cv.Body(Union(Union(Circle(x + 22, y + 36, 14), Circle(x + 38, y + 30, 17)), Circle(x + 50, y + 40, 11)),
            Material{Colour{245, 248, 255}, 1.2f, 0.7f, false});
    tile(2, x, y); // solid rock block
    cv.Body(Box(x + 32, y + 32, 30, 30, 6), Material{rock, 1.4f, 1.0f, true});
    cv.Fill(datagen::Capsule(x + 14, y + 20, x + 30, y + 36, 1.2f), rock * 0.5f);
    tile(3, x, y); // foreground plant
    for (int i = 0; i < 5; ++i)
        cv.Body(datagen::Capsule(x + 32, y + 62, x + 8 + i * 12, y + 14 + (i % 2) * 10, 2.5f),
                Material{FromHue(hue + 100, 0.6f, 0.6f), 1.0f, 0.8f, false});
    tile(4, x, y); // crate
    cv.Body(Box(x + 32, y + 32, 24, 24, 3), Material{Colour{180, 120, 60}, 1.4f, 1.0f, true});
    cv.Fill(datagen::Capsule(x + 14, y + 14, x + 50, y + 50, 2), Colour{110, 70, 30});
    cv.Fill(datagen::Capsule(x + 14, y + 50, x + 50, y + 14, 2), Colour{110, 70, 30});
    tile(5, x, y); // gem
    cv.Body(Polygon({{x + 32, y + 8}, {x + 54, y + 28}, {x + 32, y + 58}, {x + 10, y + 28}}),
            Material{Colour{90, 230, 255}, 1.4f, 1.0f, true});
    // The same tower twice, in tiles 6 and 7, so that switching between them changes the lamp and
    // nothing else.
    for (int lit = 0; lit < 2; ++lit) { // a beacon tower, lamp off and on
        tile(6 + lit, x, y);
        cv.Body(Box(x + 32, y + 44, 8, 20, 2), Material{rock, 1.2f, 1.0f, false});
        cv.Body(Circle(x + 32, y + 18, 9),
                Material{lit ? Colour{255, 140, 80} : Colour{110, 60, 50}, 1.2f, 0.6f, lit == 1});
    }
    cv.ClearRegion();
}

void Face(Canvas& cv, int hero, int expression) {
    cv.Gradient(0, 0, cv.Width(), cv.Height(), Colour{40, 48, 90}, Colour{12, 14, 34});
    cv.Fill(Box(80, 48, 76, 44, 8), Hero(hero, 0.35f, 0.45f));
    cv.Fill(Cut(Box(80, 48, 76, 44, 8), Box(80, 48, 73, 41, 7)), kPanelEdge);
    // Hair such as the bun or the twin tails can reach past the frame, so the head is clipped to
    // its inside. The numbers in this function assume a picture of 160 by 96.
    cv.SetRegion(6, 6, 154, 90);
    Head(cv, hero, 80, 54, 3.3f, expression);
    // The red tint is blended over the finished face, still within the region, so the border keeps
    // its colour.
    if (expression == 2)
        for (int y = 6; y < 90; ++y)
            for (int x = 6; x < 154; ++x)
                cv.Blend(x, y, Colour{255, 40, 30}, 0.25f);
    cv.ClearRegion();
}

void StatusWindow(Canvas& cv, int hero) {
    const int W = cv.Width(), H = cv.Height();
    cv.Gradient(0, 0, W, H, Colour{34, 40, 80}, Colour{14, 16, 38});
    cv.Fill(Cut(Box(W / 2.0f, H / 2.0f, W / 2.0f - 2, H / 2.0f - 2, 6),
                Box(W / 2.0f, H / 2.0f, W / 2.0f - 4, H / 2.0f - 4, 5)),
            Hero(hero, 0.4f, 0.8f));
    // The gauge trough at (70, 36) 200 x 40, the digits below it, the six slots at x 271.
    cv.Fill(Box(170, 56, 102, 22, 3), kInk * 0.5f);
    cv.Fill(Box(200, 76, 52, 10, 2), kInk);
    // Keeps the labels within the top 36 rows, above the gauge trough and the slots, should a
    // letter or its outline come out too tall.
    cv.SetRegion(0, 0, W, 36);
    CaptionKeyed(cv, "SHIELD", 70, 20, 80, 14, Colour{190, 205, 255}, false);
    CaptionKeyed(cv, "POWER", 271, 20, 80, 14, Colour{190, 205, 255}, false);
    // The name table is indexed directly, so `hero` must be a valid heroine index here.
    CaptionKeyed(cv, tools::HeroineNames()[hero], 12, 4, 120, 16, Hero(hero, 0.5f, 1.0f), false);
    cv.ClearRegion();
    // The wells are 26 wide at a spacing of 25, so neighbours share a column and look like one
    // strip. Their centres run from x 283 to 408.
    for (int n = 0; n < 6; ++n)
        cv.Fill(Box(283.0f + 25 * n, 48, 13, 13, 3), kInk * 0.5f);
}

void EyeCatch(Canvas& cv, int hero, bool emblem) {
    const float W = float(cv.Width()), H = float(cv.Height());
    if (emblem) { // the full-screen bomb's pictures: the heroine in a burning ring
        cv.Body(Circle(W / 2, H / 2, W * 0.47f), Material{Hero(hero, 0.8f, 0.9f), 2.0f, 1.0f, true});
        cv.Body(Circle(W / 2, H / 2, W * 0.36f), Material{Hero(hero, 0.3f, 1.0f), 1.5f, 0.6f, false});
        // The scale follows the width: on a 160 pixel picture a unit is 2 pixels, so a head of
        // about 20 units is some 40 pixels wide inside the ring.
        Head(cv, hero, W / 2, H / 2 + W * 0.03f, W / 80.0f, 0);
        return;
    }
    cv.Body(Polygon({{W * 0.12f, H * 0.12f}, {W, H * 0.12f}, {W * 0.88f, H * 0.88f}, {0, H * 0.88f}}),
            Material{Hero(hero, 0.7f, 0.85f), 2.0f, 0.5f, false});
    Head(cv, hero, W * 0.28f, H * 0.52f, H / 42.0f, 0);
    CaptionKeyed(cv, Upper(tools::HeroineNames()[hero]), W * 0.5f, H * 0.3f, W * 0.45f, H * 0.4f, kWhite);
}

// A bust of the heroine filling the box (x, y, w, h): shoulders in her colour, then her head.
void Portrait(Canvas& cv, int hero, float x, float y, float W, float H) {
    // Shoulders, collar, neck and head are painted in this order, so each covers the upper edge of
    // the one before and no joint shows.
    cv.Body(Polygon({{x + W * 0.1f, y + H},
                     {x + W * 0.22f, y + H * 0.62f},
                     {x + W * 0.78f, y + H * 0.62f},
                     {x + W * 0.9f, y + H}}),
            Material{Hero(hero, 0.6f, 0.8f), 2.0f, 1.0f, true});
    cv.Body(
        Polygon({{x + W * 0.4f, y + H * 0.62f}, {x + W * 0.5f, y + H * 0.8f}, {x + W * 0.6f, y + H * 0.62f}}),
        Material{Colour{235, 238, 245}, 1.5f, 0.6f, false});
    cv.Body(Box(x + W / 2, y + H * 0.6f, W * 0.08f, H * 0.06f, 3),
            Material{Colour{250, 214, 186}, 1.5f, 0.5f, false});
    // In a box 300 wide a unit is 8.8 pixels, which makes the head about 176 pixels across.
    Head(cv, hero, x + W / 2, y + H * 0.38f, W / 34.0f, 0);
}

} // namespace
} // namespace datagen

namespace datagen {
namespace {

// Where the config screen copies its item highlights and value pictures. It copies them
// plainly, so each is the piece of the background under it with its caption lit; the
// background shows every one of them dim.
struct ConfigSpot {
    // Compared with the file name without extension, so it must match exactly, capitals included.
    const char* stem;
    const char* caption;
    // Place and size on the 640 by 480 screen; w and h are also the size of the finished picture.
    // The rectangle must lie inside the screen, because ConfigPiece copies it without a check.
    int x, y, w, h;
};
constexpr ConfigSpot kConfigSpots[] = {
    {"sound2", "SOUND", 240, 60, 160, 32},       {"frame2", "FRAME SKIP", 240, 100, 160, 32},
    {"soundtest2", "SOUND TEST", 240, 140, 160, 32}, {"key2", "KEY CONFIG", 240, 180, 160, 32},
    {"exit2", "EXIT", 240, 220, 160, 32},         {"s-ari2", "ON", 400, 70, 56, 24},
    {"s-nasi2", "OFF", 460, 70, 56, 24},          {"s-skipari2", "ON", 400, 110, 56, 24},
    {"s-skipnasi2", "OFF", 510, 110, 56, 24},     {"s-a2", "A", 400, 190, 36, 24},
    {"s-b2", "B", 440, 190, 36, 24},              {"s-c2", "C", 480, 190, 36, 24},
    {"s-d2", "D", 520, 190, 36, 24},              {"s-e2", "E", 560, 190, 36, 24},
    {"s-f2", "F", 600, 190, 36, 24},
};

const ConfigSpot* FindConfigSpot(const std::string& path) {
    // Stems like "key2" or "exit2" are short and could turn up in other folders, so they count
    // only under /config/. Null tells the caller to paint the file in the ordinary way.
    if (path.find("/config/") == std::string::npos) return nullptr;
    for (const ConfigSpot& spot : kConfigSpots)
        if (Stem(path) == spot.stem) return &spot;
    return nullptr;
}

void MenuBackground(Canvas& cv) {
    cv.Gradient(0, 0, cv.Width(), cv.Height(), FromHue(230, 0.6f, 0.3f), FromHue(260, 0.6f, 0.08f));
    // Lightens every fourth row, a faint scan-line pattern over the gradient.
    for (int y = 0; y < cv.Height(); y += 4)
        for (int x = 0; x < cv.Width(); ++x)
            cv.Add(x, y, Colour{30, 40, 80}, 0.4f);
}

void ConfigBackground(Canvas& cv) {
    MenuBackground(cv);
    CaptionKeyed(cv, "CONFIG", 20, 14, 300, 36, Colour{200, 220, 255}, false);
    // Paints all captions dim, through the same call and rectangles that ConfigPiece uses for the
    // lit ones. A lit caption therefore lands exactly on its dim copy.
    for (const ConfigSpot& spot : kConfigSpots)
        CaptionKeyed(cv, spot.caption, float(spot.x), float(spot.y), float(spot.w), float(spot.h),
                     Colour{110, 120, 160});
}

// The piece of the config background under a spot, its caption lit on a light band.
tools::Image ConfigPiece(const ConfigSpot& spot) {
    // Paints the whole screen and cuts the piece out at the end. The copy in the game is opaque,
    // so the pixels around the band must equal the background beneath, and repainting it
    // guarantees that at the cost of some work.
    Canvas cv(640, 480, ToRgb(kInk));
    ConfigBackground(cv);
    const float cx = spot.x + spot.w / 2.0f, cy = spot.y + spot.h / 2.0f;
    cv.Fill(Box(cx, cy, spot.w / 2.0f - 1, spot.h / 2.0f - 2, 6), Colour{40, 70, 150}, 0.8f);
    CaptionKeyed(cv, spot.caption, float(spot.x), float(spot.y), float(spot.w), float(spot.h),
                 Colour{255, 245, 170});
    const tools::Image screen = cv.Finish();
    tools::Image piece(spot.w, spot.h);
    for (int y = 0; y < spot.h; ++y)
        for (int x = 0; x < spot.w; ++x) piece.At(x, y) = screen.At(spot.x + x, spot.y + y);
    return piece;
}

void Logo(Canvas& cv, float x, float y, float w, float h) {
    // The glow goes first and the solid letters over it, so the light shows around them and not
    // across them.
    CaptionGlow(cv, "LARKWIND", x, y, w, h, Colour{120, 190, 255});
    CaptionKeyed(cv, "LARKWIND", x, y, w, h, Colour{240, 248, 255});
}

void FullPicture(Canvas& cv, const std::string& scene, int index, int param) {
    const int W = cv.Width(), H = cv.Height();
    const float fw = float(W), fh = float(H);
    if (scene == "title") {
        Backdrop(cv, 1, 1);
        Logo(cv, 60, 40, 520, 110);
        CaptionKeyed(cv, "SIX PILOTS, ONE SKY", 160, 150, 320, 26, Colour{255, 240, 190});
        // All four labels are dim here; the lit versions come from ScreenBar, which uses the same
        // offset of 8 below the item's y.
        for (int i = 0; i < 4; ++i)
            MenuLabel(cv, i, kTitleItemY[i] + 8, Colour{150, 170, 210});
    } else if (scene == "logo") {
        CaptionGlow(cv, "LARKWIND PROJECT", 0, 20, fw, 60, Colour{255, 170, 80});
        CaptionGlow(cv, "PRESENTS", 0, 82, fw, 26, Colour{200, 200, 255});
    } else if (scene == "caution") {
        CaptionGlow(cv, "CAUTION", 0, 120, fw, 70, Colour{255, 80, 60});
        CaptionKeyed(cv, "THIS GAME RUNS ON SAMPLE DATA", 70, 220, 500, 28, kWhite);
        CaptionKeyed(cv, "MADE BY ITS OWN GENERATOR", 70, 260, 500, 28, kWhite);
        CaptionKeyed(cv, "NOW LOADING...", 200, 380, 240, 24, Colour{160, 180, 255});
    } else if (scene == "nowloading") {
        cv.Gradient(0, 0, W, H, Colour{20, 24, 60}, Colour{6, 8, 20});
        CaptionGlow(cv, "NOW LOADING", 4, 4, fw * 0.62f, fh - 8, Colour{120, 170, 255});
        // The ship gets a small canvas of its own in the key colour, and only pixels that differ
        // from the key are copied. Painting it straight on this picture would scale it to the full
        // canvas. The modulo cycles through the six ships as the index counts up.
        Canvas ship(48, 32, tools::kKeyGreen);
        Ship(ship, (index - 1) % 6, 1);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                const Colour c = ship.Get(x, y);
                if (ToRgb(c) != tools::kKeyGreen) cv.Set(W - 54 + x, (H - 32) / 2 + y, c);
            }
    } else if (scene == "gameover") {
        cv.Gradient(0, 0, W, H, Colour{60, 10, 20}, Colour{10, 0, 5});
        Stars(cv, 120, 77, H);
        CaptionGlow(cv, "THE SKY FALLS SILENT", 0, 180, fw, 40, Colour{255, 120, 100});
    } else if (scene == "gameovertitle") {
        cv.Gradient(0, 0, W, H, Colour{30, 0, 10}, Colour{70, 10, 20});
        CaptionKeyed(cv, "GAME OVER", 0, 0, fw, fh, Colour{255, 220, 220});
    } else if (scene == "shutter") {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float slat = float(y % 24) / 23.0f;
                Colour c = Mix(Colour{150, 155, 170}, Colour{70, 72, 85}, slat);
                // A dark seam two pixels wide in the middle, where the halves of the shutter meet.
                // The handles sit 24 pixels to either side of it.
                if (x == W / 2 - 1 || x == W / 2) c = Colour{30, 30, 35};
                cv.Set(x, y, c);
            }
        cv.Fill(Box(fw / 2 - 24, fh / 2, 8, 30, 3), Colour{230, 180, 40});
        cv.Fill(Box(fw / 2 + 24, fh / 2, 8, 30, 3), Colour{230, 180, 40});
    } else if (scene == "config") {
        ConfigBackground(cv);
    } else if (scene == "ranking" || scene == "soundtest") {
        MenuBackground(cv);
        if (scene == "soundtest") CaptionKeyed(cv, "SOUND TEST", 20, 14, 300, 36, Colour{200, 220, 255}, false);
    } else if (scene == "ending") {
        // The first ending picture returns to the opening sky and gets the logo; the others use
        // the nebula and leave room for text.
        Backdrop(cv, index == 1 ? 1 : 5, 1);
        if (index == 1) Logo(cv, 120, 380, 400, 70);
    } else { // a heroine's ending picture
        Backdrop(cv, 89, 1);
        Portrait(cv, param, 170, 60, 300, 400);
        CaptionKeyed(cv, "THANK YOU FOR PLAYING", 0, 420, fw, 40, kWhite);
    }
}

void DialogArt(Canvas& cv, int which) {
    const float W = float(cv.Width()), H = float(cv.Height());
    // The buttons as the dialog places them: (150..310, 100..160) and (150..310, 170..230);
    // the button sheets are drawn at (140, 90), so their buttons sit 140, 90 further up.
    auto button = [&](float ox, float oy, int b, int state) {
        // `ox` and `oy` are where the sheet lies in the dialog. On a button sheet at (140, 90) the
        // first button is at (10, 10) and the second at (10, 80); on the full dialog both offsets
        // are 0.
        const float x = 150 - ox, y = (b == 0 ? 100 : 170) - oy;
        const Colour face =
            state == 2 ? Colour{40, 80, 170} : (state == 1 ? Colour{90, 150, 255} : Colour{60, 70, 110});
        cv.Body(Box(x + 80, y + 30, 79, 29, 8), Material{face, 1.5f, state == 2 ? 0.3f : 1.0f, state == 1});
        CaptionKeyed(cv, b == 0 ? "FULL SCREEN" : "WINDOW", x + 10, y + 14, 140, 32,
                     state == 0 ? Colour{200, 205, 220} : kWhite);
    };
    if (which == 5) { // the icon: the first heroine's ship on a round badge
        cv.Gradient(0, 0, 32, 32, Colour{40, 60, 140}, Colour{10, 16, 50});
        // Ship scales its design to the canvas, so a 28 by 18 canvas gives a small ship. It is
        // then copied over the badge without its key pixels.
        Canvas ship(28, 18, tools::kKeyGreen);
        Ship(ship, 0, 1);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 28; ++x)
                if (ToRgb(ship.Get(x, y)) != tools::kKeyGreen) cv.Set(x + 2, y + 7, ship.Get(x, y));
        return;
    }
    if (which == 0) {
        cv.Gradient(0, 0, int(W), int(H), Colour{30, 40, 90}, Colour{8, 10, 30});
        Logo(cv, 20, 10, W - 40, 60);
        CaptionKeyed(cv, "SELECT THE SCREEN MODE", 20, 66, W - 40, 22, Colour{200, 210, 240});
        button(0, 0, 0, 0);
        button(0, 0, 1, 0);
        return;
    }
    cv.Gradient(0, 0, int(W), int(H), Colour{30, 40, 90}, Colour{8, 10, 30}); // under the buttons
    // Sheets 1 and 2 light the first button, 3 and 4 the second. Odd numbers give state 1, even
    // ones state 2, while the other button keeps state 0, so a sheet can replace both at once.
    const int lit = which <= 2 ? 0 : 1, state = which % 2 ? 1 : 2;
    button(140, 90, 0, lit == 0 ? state : 0);
    button(140, 90, 1, lit == 1 ? state : 0);
}

void Thumbnail(Canvas& cv, int stage) {
    // The backdrop is painted at 640 by 384 and then reduced, so the thumbnail shows the real
    // scene; its elements have fixed pixel sizes and would come out different on a small canvas.
    Canvas full(640, 384, 0);
    Backdrop(full, stage, 1);
    // Columns are squeezed from 640 to 400 by picking the nearest one to the left, so column 5
    // reads column 8. Rows are taken one to one from the strip 132 to 251.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 400; ++x)
            cv.Set(x, y, full.Get(x * 640 / 400, 132 + y));
    cv.Fill(Cut(Box(200, 60, 199, 59, 4), Box(200, 60, 196, 56, 3)), Colour{200, 220, 255});
    char number[16];
    // 90 and 91 are printed as "SA 90" and "SA 91". 99 also passes the first test, so it is
    // excluded by name and stays "STAGE 99".
    std::snprintf(number, sizeof number, stage >= 90 && stage != 99 ? "SA %d" : "STAGE %d", stage);
    // Top right: the stage select adds its clear mark over the top-left corner.
    CaptionKeyed(cv, number, 208, 8, 180, 30, kWhite);
    CaptionKeyed(cv, StageTitle(stage), 12, 76, 370, 34, Colour{255, 240, 180}, false);
}

void Tile(Canvas& cv) {
    for (int y = 0; y < cv.Height(); ++y)
        for (int x = 0; x < cv.Width(); ++x) {
            // Two by two checks repeat every 64 pixels, so a tile whose sides are multiples of 64
            // continues without a seam.
            const bool check = ((x / 32) + (y / 32)) % 2 == 0;
            Colour c = check ? Colour{40, 60, 130} : Colour{30, 44, 100};
            if (x % 32 == 0 || y % 32 == 0) c = Colour{70, 100, 190};
            cv.Set(x, y, c);
        }
    cv.GlowShape(Circle(32, 32, 3), Colour{120, 160, 255}, 10, 0.5f);
}

// Captions that the inventory names by role.
// The stage number in a file name such as "stage03.bmp" or "name90.bmp".
int StageNumberIn(const std::string& stem) {
    const std::size_t digit = stem.find_first_of("0123456789");
    // atoi reads from the first digit to the first character that is none, so "stage03" gives 3. A
    // name without digits gives 0, which StageTitle turns into its default.
    return digit == std::string::npos ? 0 : std::atoi(stem.c_str() + digit);
}

std::string LabelCaption(const tools::SampleFile& f) {
    const std::string& t = f.text;
    // The path decides before the text is looked at, so stage select labels take their title from
    // the number in the file name.
    if (f.path.find("/stageselect") != std::string::npos) return StageTitle(StageNumberIn(Stem(f.path)));
    if (t == "name") return Upper(tools::HeroineNames()[f.param]);
    if (t == "stagename") return StageTitle(f.param);
    if (t == "power") {
        static constexpr const char* kPowers[6][6] = {
            {"SPEED UP", "VULCAN", "LASER WING", "TAIYAKI", "FAMILIAR", "SCREEN BEAM"},
            {"SPEED UP", "VULCAN", "SWING SHOT", "GUN POD", "BARRIER", "TIME STOP"},
            {"SPEED UP", "SHOT GUN", "NAPALM", "PET ROCKET", "FAMILIAR", "MEGA CRUSH"},
            {"SPEED UP", "VULCAN", "REFLEX", "GLUMPO", "FAMILIAR", "MEGA CRUSH"},
            {"SPEED UP", "HOMING", "SEARCHER", "RESIDUAL", "FAMILIAR", "MEGA CRUSH"},
            {"SPEED UP", "BLADE", "SONIC WAVE", "SHOKAKI", "FAMILIAR", "MEGA CRUSH"}};
        // Rows are heroines and columns the slots, counted from 1: param 2 with index 3 gives
        // "NAPALM". Out-of-range values take the nearest entry.
        return kPowers[std::clamp(f.param, 0, 5)][std::clamp(f.index - 1, 0, 5)];
    }
    if (t == "story") {
        static constexpr const char* kStory[6] = {"THE LAST FORTRESS FELL\nAND THE SKY WAS QUIET",
                                                  "SIX PILOTS FLEW HOME\nTHROUGH THE DAWN",
                                                  "THE SEA SHONE AGAIN\nBELOW THEIR WINGS",
                                                  "OLD FRIENDS WAITED\nAT THE AIRFIELD",
                                                  "SOMEONE BAKED CAKES\nFOR EVERYONE",
                                                  "AND TOMORROW\nTHEY FLY AGAIN"};
        return kStory[std::clamp(f.index - 1, 0, 5)];
    }
    if (t == "staff") {
        static constexpr const char* kStaff[10] = {"LARKWIND\nSTAFF",
                                                   "PROGRAM\nTHE LARKWIND TEAM",
                                                   "PICTURES\nTHE DATA GENERATOR",
                                                   "MUSIC\nTHE DATA GENERATOR",
                                                   "SOUND\nTHE DATA GENERATOR",
                                                   "STAGES\nTHE DATA GENERATOR",
                                                   "TESTING\nEVERY HELPER",
                                                   "SPECIAL THANKS\nYOU",
                                                   "AND ALL THE\nHEROINES",
                                                   "THE END"};
        return kStaff[std::clamp(f.index - 1, 0, 9)];
    }
    if (t == "sound") return "SOUND";
    if (t == "frame") return "FRAME SKIP";
    if (t == "soundtest") return "SOUND TEST";
    if (t == "key") return "KEY CONFIG";
    if (t == "exit") return "EXIT";
    if (t == "ari" || t == "skipari") return "ON";
    if (t == "nasi" || t == "skipnasi") return "OFF";
    if (t.size() == 1) return Upper(t);
    // The comparison is case-sensitive: "sound" above is the menu item, "Sound" its two-line
    // explanation. The line break in the result makes PaintPicture lay it out as a text block.
    if (t == "Sound") return "TURN MUSIC AND\nSOUND EFFECTS ON OR OFF";
    if (t == "Draw") return "SKIP DRAWING FRAMES\nON SLOW MACHINES";
    if (t == "SoundTest") return "LISTEN TO\nTHE MUSIC";
    if (t == "KeyConfig") return "CHOOSE THE\nJOYSTICK LAYOUT";
    if (t == "Exit") return "BACK TO\nTHE TITLE";
    if (t == "SoundValue") return f.index == 1 ? "SOUND ON\nMUSIC AND EFFECTS PLAY" : "SOUND OFF\nSILENT PLAY";
    if (t == "DrawValue")
        return f.index == 1 ? "FRAME SKIP ON\nLATE FRAMES ARE NOT DRAWN" : "FRAME SKIP OFF\nEVERY FRAME IS DRAWN";
    if (t == "KeyValue") { // the pad's buttons for shot, power-up and special (input/KeyMap.h)
        static constexpr const char* kLayouts[6] = {
            "LAYOUT A\nSHOT 1  POWER 2  SPECIAL 3", "LAYOUT B\nSHOT 1  POWER 3  SPECIAL 2",
            "LAYOUT C\nSHOT 2  POWER 1  SPECIAL 4", "LAYOUT D\nSHOT 3  POWER 4  SPECIAL 1",
            "LAYOUT E\nSHOT 2  POWER 4  SPECIAL 1", "LAYOUT F\nSHOT 3  POWER 1  SPECIAL 4"};
        return kLayouts[std::clamp(f.index - 1, 0, 5)];
    }
    // A text without a role of its own is its own caption.
    return Upper(t);
}

} // namespace

tools::Image PaintPicture(const tools::SampleFile& f) {
    using tools::Look;
    // Config highlights are cut from a painted screen and bring their own size, so they leave
    // before the catalogue's look and size are used.
    if (const ConfigSpot* spot = FindConfigSpot(f.path)) return ConfigPiece(*spot);
    const tools::SampleEntry& e = *f.entry;
    int w = e.width, h = e.height;
    const EnemyName enemy = ParseEnemyName(f.path);
    // The enemy's name fixes its size, and the canvas below is created from w and h, so this has
    // to come first.
    if (e.look == Look::Enemy) EnemySize(enemy, w, h);

    bool additive = false;
    switch (e.look) {
    case Look::Glow:
    case Look::Beam:
    case Look::Burst:
    case Look::Ring:
    case Look::Sheet:
    case Look::Option:
    case Look::GlowText:
    case Look::GlowDigits:
    case Look::Tape:
        additive = true;
        break;
    default:
        break;
    }
    const bool opaque = e.look == Look::Backdrop || e.look == Look::Picture || e.look == Look::Tile ||
                        e.look == Look::Thumbnail || e.look == Look::DialogArt || e.look == Look::Gauge ||
                        e.look == Look::Face || e.look == Look::StatusWindow ||
                        (e.look == Look::Bar && e.param != 1) || (e.look == Look::Scenery && e.param == 9);
    // Pictures that the HUD copies onto its panels are painted on the panel colour.
    const std::string stem = Stem(f.path);
    // The soft edges of these letters mix with whatever lies behind them. Painted on the panel
    // colour they blend into the panel; on the key colour they would carry a green fringe.
    const bool onPanel = stem == "HpNumbers" || stem == "HpDanger" || stem.rfind("Lv", 0) == 0;
    const bool onBlack = e.look == Look::Picture && (f.text == "logo" || f.text == "caution");
    // Additive and black pictures are tested first, then opaque ones and those for the panel; what
    // is left is a sprite on the key colour. A look that is missing from both lists above
    // therefore gets a keyed background.
    const std::uint32_t background =
        additive || onBlack ? kBlack : (opaque || onPanel ? ToRgb(kInk) : tools::kKeyGreen);
    Canvas cv(w, h, background);
    // The catalogue's parameter is a hue for many looks, but a variant, hero, state or stage piece
    // for others. Those read e.param directly and ignore this value.
    const float hue = float(e.param);
    const std::uint64_t seed = SeedOf(f.path.c_str());

    switch (e.look) {
    case Look::Ship:
        // Index 0 means a file without a frame number, and it shows the first frame.
        Ship(cv, f.param, f.index == 0 ? 1 : f.index);
        break;
    case Look::Face:
        Face(cv, f.param, f.index - 1);
        break;
    case Look::EyeCatch:
        EyeCatch(cv, f.param, e.param == 1);
        break;
    case Look::Portrait:
        Portrait(cv, f.param, 0, 0, float(w), float(h));
        break;
    case Look::Option:
        Option(cv, e.param, f.index);
        break;
    case Look::Capsule:
        CapsulePickup(cv, e.param, f.index);
        break;
    case Look::Enemy:
        // Pictures under a stage folder are the stage's own versions and get the shifted hue.
        Enemy(cv, enemy, f.path.rfind("GameData/Stage", 0) == 0);
        break;
    case Look::EnemyShot:
        EnemyShot(cv, hue);
        break;
    case Look::BossPart:
        BossPart(cv, hue);
        break;
    case Look::Label: {
        const std::string text = LabelCaption(f);
        const Colour c = e.param == 0 ? kWhite : FromHue(hue, 0.5f, 1.0f);
        // Texts of several lines go to TextBlock, which gives them one common size. Under /config/
        // a panel is painted first, so the text lies on it.
        if (text.find('\n') != std::string::npos) {
            if (f.path.find("/config/") != std::string::npos) PanelFrame(cv, kPanelEdge, "");
            TextBlock(cv, text, c);
        } else {
            CaptionKeyed(cv, text, 0, 0, float(w), float(h), c);
        }
        break;
    }
    case Look::Digits:
        DigitStrip(cv, f.text, e.param == 0 ? Colour{235, 240, 255} : FromHue(hue), false);
        break;
    case Look::Panel:
        PanelFrame(cv, kPanelEdge, f.text);
        if (stem == "LevelWindow") { // labels beside the level, the shield and the experience bar
            CaptionKeyed(cv, "LV", 8, 6, 40, 18, Colour{200, 215, 255}, false);
            CaptionKeyed(cv, "SH", 8, 28, 34, 18, Colour{200, 215, 255}, false);
            CaptionKeyed(cv, "EXP", 87, 1, 50, 14, Colour{200, 215, 255}, false);
            cv.Fill(Box(147, 20, 61, 5, 2), kInk * 0.5f);
        }
        break;
    case Look::StatusWindow:
        StatusWindow(cv, f.param);
        break;
    case Look::Gauge:
        GaugeBar(cv, f.path.find("Data-") != std::string::npos ? kHeroHue[f.param] : hue,
                 stem.rfind("LifeDanger", 0) == 0, f.index == 2);
        if (!f.text.empty()) CaptionKeyed(cv, f.text, 0, 0, float(w), float(h), kWhite);
        break;
    case Look::Mark:
        if (e.param == 2) {
            const Colour c = f.index == 1 ? Colour{255, 200, 60} : Colour{255, 90, 90};
            cv.Body(Polygon({{w / 2.0f, 1}, {w - 1.0f, h / 2.0f}, {w / 2.0f, h - 1.0f}, {1, h / 2.0f}}),
                    Material{c, 1.2f, 1.0f, true});
        } else {
            SlotMark(cv, e.param < 0 ? 0 : f.index, e.param);
        }
        break;
    case Look::Scenery:
        Scenery(cv, f.param, e.param);
        break;
    case Look::Prop:
        Prop(cv, stem, hue, f.index);
        break;
    case Look::Glow: {
        float angle = 0;
        if (stem.find("Vulcan") != std::string::npos && stem.size() > 3 &&
            std::isdigit(static_cast<unsigned char>(stem[stem.size() - 2]))) {
            // Reads the tilt from the end of the name: the two characters before the last one are
            // the degrees, and a last letter 'a' means upward. A stem ending in "22a" gives -22,
            // and one ending in "22b" gives 22.
            const int deg = std::atoi(stem.substr(stem.size() - 3, 2).c_str());
            angle = stem.back() == 'a' ? -float(deg) : float(deg);
        }
        if (stem.rfind("MegaCrush", 0) == 0) { // the bomb's falling pieces: a star, and a sparkling orb
            const float W = float(w), H = float(h);
            const Colour c = Hero(f.param, 0.7f, 1.0f);
            if (f.index == 1) {
                std::pair<float, float> p[10];
                for (int k = 0; k < 10; ++k) {
                    // Starting at -90 degrees puts the first outer point at the top. Odd points
                    // use the short radius, which makes a five-pointed star.
                    const float a = -kPi / 2 + k * kPi / 5, r = (k % 2 ? 0.2f : 0.42f) * W;
                    p[k] = {W / 2 + std::cos(a) * r, H / 2 + std::sin(a) * r};
                }
                cv.GlowShape(Polygon({p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]}), c,
                             W * 0.12f);
            } else {
                cv.GlowShape(Circle(W / 2, H / 2, W * 0.2f), c, W * 0.25f);
                for (int k = 0; k < 6; ++k) {
                    const float a = k * kPi / 3;
                    cv.GlowShape(Circle(W / 2 + std::cos(a) * W * 0.36f, H / 2 + std::sin(a) * H * 0.36f, 2),
                                 c, W * 0.06f);
                }
            }
        } else if (stem.rfind("Fire", 0) == 0 || stem == "MenuSelectCrystal" || stem == "LifeUp") {
            cv.GlowShape(Union(datagen::Capsule(2, h / 2.0f, w - 2.0f, h / 2.0f, 0.8f),
                               datagen::Capsule(w / 2.0f, 2, w / 2.0f, h - 2.0f, 0.8f)),
                         FromHue(hue, 0.6f, 1.0f), std::min(w, h) * 0.3f);
        } else if (f.path.find("/Stage") != std::string::npos) {
            // The hue opposite to the stage's theme, so the glow stands out from that stage's
            // background.
            cv.GlowShape(Circle(w / 2.0f, h / 2.0f, 4), FromHue(ThemeHue(f.param) + 180, 0.5f, 1.0f),
                         w * 0.45f);
        } else {
            GlowShot(cv, hue, angle);
        }
        break;
    }
    case Look::Beam:
        Beam(cv, hue, stem.rfind("Brade", 0) == 0 ? 0.6f : 0.3f);
        break;
    case Look::Burst:
        // A file without a frame number gets frame 4, where the fireball is still close to full
        // strength, since t is 3 / 11 = 0.27.
        Burst(cv, f.index == 0 ? 4 : f.index, hue, seed);
        break;
    case Look::Ring:
        if (stem.rfind("SonicWave", 0) == 0) { // a crescent wave rolling to the right
            const float W = float(w), H = float(h);
            // The second ellipse is shifted to the left and cuts away most of the first. What
            // remains at mid-height runs from 55% to 80% of the width: a crescent bulging to the
            // right.
            cv.GlowShape(Cut(Ellipse(W * 0.35f, H / 2, W * 0.45f, H * 0.46f),
                             Ellipse(W * 0.1f, H / 2, W * 0.45f, H * 0.5f)),
                         FromHue(hue, 0.6f, 1.0f), W * 0.18f, f.index == 2 ? 0.7f : 1.0f);
            break;
        }
        Ring(cv, f.index == 0 ? 5 : f.index, hue);
        break;
    case Look::Sheet:
        Sheet(cv, e.param);
        break;
    case Look::GlowText: {
        std::string text = LabelCaption(f);
        float g = hue;
        // A stage name glows in the colour opposite to its stage's theme instead of the
        // catalogue's hue, so it reads against the backdrop.
        if (f.text == "stagename") {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%s", StageTitle(f.param));
            text = buffer;
            g = ThemeHue(f.param) + 180;
        }
        CaptionGlow(cv, text, 0, 0, float(w), float(h), FromHue(g, 0.65f, 1.0f));
        break;
    }
    case Look::GlowDigits:
        DigitStrip(cv, f.text, FromHue(hue, 0.5f, 1.0f), true);
        break;
    case Look::Tape:
        Tape(cv);
        break;
    case Look::Backdrop:
        Backdrop(cv, f.param, f.index);
        break;
    case Look::Picture: {
        // The range is tested before the name table is read. When the text is this heroine's own
        // name, the picture is her ending scene, which FullPicture reaches through its last
        // branch.
        const bool heroine = f.param >= 0 && f.param < 6 && f.text == tools::HeroineNames()[f.param];
        FullPicture(cv, heroine ? "heroine" : f.text, f.index, f.param);
        break;
    }
    case Look::Tile:
        Tile(cv);
        break;
    case Look::Bar:
        ScreenBar(cv, e.param, f.index, f.text);
        break;
    case Look::Thumbnail:
        Thumbnail(cv, StageNumberIn(stem));
        break;
    case Look::DialogArt:
        DialogArt(cv, e.param);
        break;
    // A look without a painter gives a canvas in the background colour chosen above.
    default:
        break;
    }
    return cv.Finish();
}

} // namespace datagen
