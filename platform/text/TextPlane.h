#pragma once

#include "platform/gfx/DIB32.h"
#include "platform/gfx/Plane.h"
#include "platform/text/Font.h"

// A plane that holds the picture of its font's text. Rendering remakes the plane at the
// text's size (shadow included) on the font's background colour; the caller keys it.
class CTextFastPlane : public CFastPlane {
public:
    CFont& GetFont() { return font_; }
    const CFont& GetFont() const { return font_; }
    // Smoothed edges; 0 on success, -1 when nothing could be rendered (the plane is then empty).
    int RenderTextSmooth();
    // Hard edges.
    int RenderText();

private:
    int Render(bool smooth);
    CFont font_;
};

// The same as a 32-bit picture.
class CTextDIB32 : public CDIB32 {
public:
    CFont& GetFont() { return font_; }
    const CFont& GetFont() const { return font_; }
    int RenderTextSmooth();
    int RenderText();

private:
    int Render(bool smooth);
    CFont font_;
};
