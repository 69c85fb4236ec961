#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/Plane.h"

// A font setting and a text to draw with it. Colours are colour references 0x00BBGGRR.
// The height is the em size in pixels. Faces are chosen by name and matched to an
// installed face: names with 明朝 or Mincho to a Japanese mincho, everything else
// (the game asks for "ＭＳ Ｐゴシック" or nothing) to a Japanese gothic, so Japanese
// texts always have their glyphs. Texts are UTF-8.
class CFont {
public:
    static constexpr int kShadowOffset = 1; // the shadow lies one pixel right and down

    // `face` is the game's face slot; only the name picks the face.
    void SelectFace(int face, const std::string& name = std::string());
    void SetHeight(int height) { height_ = height; }
    void SetColour(std::uint32_t colourRef) { colour_ = colourRef; }
    void SetShadowColour(std::uint32_t colourRef) { shadow_ = colourRef, hasShadow_ = true; }
    void SetNoShadow() { hasShadow_ = false; }
    void SetBackColour(std::uint32_t colourRef) { back_ = colourRef; }
    void SetText(const std::string& text) { text_ = text; }
    // printf-style; the result is cut at 4095 bytes.
    void FormatText(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int Face() const { return face_; }
    const std::string& FaceName() const { return faceName_; }
    int Height() const { return height_; }
    std::uint32_t Colour() const { return colour_; }
    bool HasShadow() const { return hasShadow_; }
    std::uint32_t ShadowColour() const { return shadow_; }
    std::uint32_t BackColour() const { return back_; }
    const std::string& Text() const { return text_; }

    // Size of the rendered text, the shadow included (0 x 0 for an empty text).
    void QueryTextSize(int& width, int& height) const;
    // Draws text and shadow onto the plane at (x, y) with smoothed edges and no
    // background, clipped to the plane.
    void DrawOnDC(CPlaneBase* target, int x, int y) const;

private:
    int face_ = 0;
    std::string faceName_;
    int height_ = 16;
    std::uint32_t colour_ = 0xFFFFFF;
    std::uint32_t shadow_ = 0;
    bool hasShadow_ = false;
    std::uint32_t back_ = 0;
    std::string text_;
};
