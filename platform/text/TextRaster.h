#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Glyph coverage of a text line: 0 (background) to 255 (inside a glyph), rows top to bottom.
namespace platform::text {

struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// The font file chosen for a face name (see CFont); empty when none is installed.
std::string FontFileForFace(const std::string& faceName);
// False (and an empty coverage) when the text is empty or no font can be opened.
bool RasterizeText(const std::string& faceName, int height, const std::string& utf8, Coverage& out);
// How many characters of the text the chosen face has no glyph for.
int MissingGlyphCount(const std::string& faceName, int height, const std::string& utf8);

} // namespace platform::text

class CFont;

namespace platform::text {

// The font's text as 0x00RRGGBB pixels on its background colour, with its shadow; edges
// blend by coverage when smooth, else a pixel is text from half coverage up. Empty
// (0 x 0) for an empty text or when no face is installed.
void RenderTextPicture(const CFont& font, bool smooth, int& width, int& height, std::vector<std::uint32_t>& pixels);

} // namespace platform::text
