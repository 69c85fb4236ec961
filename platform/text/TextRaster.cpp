/*
 * Finds an installed font for a face name and renders text with it into coverage values. A face
 * name is reduced to one of two families, fontconfig turns the family into a file, and SDL_ttf
 * opens that file at the wanted height. Files and open fonts are kept in one shared store that
 * OpenFont consults first, so repeated texts skip the search. RasterizeText and MissingGlyphCount
 * both go through OpenFont and therefore judge the same font.
 */
#include "platform/text/TextRaster.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

namespace platform::text {

namespace {

// The installed family a game face name stands for.
std::string FamilyFor(const std::string& name) {
    // The search is case-sensitive and matches anywhere in the name; an empty name falls through
    // to the gothic family.
    const bool mincho = name.find("明朝") != std::string::npos || name.find("Mincho") != std::string::npos;
    return mincho ? "IPAPMincho" : "IPAPGothic";
}

std::string MatchFile(const std::string& family) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The language steers fontconfig to a face with Japanese glyphs when the family itself is not
    // installed, as FcFontMatch returns the closest font rather than only an exact one.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match pattern, so it is copied into the string before the
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// Fonts stay open for the run: the game uses a handful of face and height pairs. They
// are closed, and the libraries shut down, when the program ends.
struct OpenFonts {
    std::map<std::string, std::string> files;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    bool ttfStarted = false;
    ~OpenFonts() {
        // The fonts must be closed before TTF_Quit, which shuts down the library they depend on.
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (ttfStarted) TTF_Quit();
        FcFini();
    }
};

OpenFonts& Fonts() {
    static OpenFonts open;
    return open;
}

// The matched file of a family, looked up once.
const std::string& FileForFamily(const std::string& family) {
    auto& files = Fonts().files;
    auto file = files.find(family);
    // An empty result is stored too, so a family without a file is not searched for again.
    if (file == files.end()) file = files.emplace(family, MatchFile(family)).first;
    return file->second;
}

TTF_Font* OpenFont(const std::string& faceName, int height) {
    OpenFonts& open = Fonts();
    if (height <= 0 || height > 1024) return nullptr;
    if (!open.ttfStarted) {
        if (TTF_Init() != 0) return nullptr;
        open.ttfStarted = true;
    }
    const std::string& file = FileForFamily(FamilyFor(faceName));
    if (file.empty()) return nullptr;
    // The subscript inserts a null entry for a new pair. A font that fails to open stays null and
    // is tried again at the next call.
    auto& font = open.fonts[{file, height}];
    if (!font) {
        font = TTF_OpenFont(file.c_str(), height);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    }
    return font;
}

// Decodes UTF-8; a malformed byte counts as one character U+FFFD.
std::vector<std::uint32_t> CodePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xE6 is 1110 0110, so
        // its top four bits are 14 and two more bytes follow. A stray continuation byte gives -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        std::uint32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        bool ok = extra >= 0 && i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            // Each continuation byte must start with the bits 10 and adds six bits: E6 98 8E goes
            // from 0x6 through 0x198 to 0x660E, which is 明.
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next >> 6) != 2) ok = false;
            else cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a malformed character only one byte is skipped, so decoding can pick up again at
        // the next valid lead byte. A text ending in E6 98 thus counts as two characters.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

} // namespace

std::string FontFileForFace(const std::string& faceName) { return FileForFamily(FamilyFor(faceName)); }

bool RasterizeText(const std::string& faceName, int height, const std::string& utf8, Coverage& out) {
    out = Coverage{};
    if (utf8.empty()) return false;
    TTF_Font* font = OpenFont(faceName, height);
    if (!font) return false;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // Converting to a fixed format makes the coverage the top byte of each 32-bit pixel, whatever
    // the library rendered. The white text colour itself is not used.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return false;
    out.width = surface->w;
    out.height = surface->h;
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
    SDL_LockSurface(surface);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by the pitch in bytes, because a surface row may be padded beyond its
        // width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::size_t>(y) * surface->pitch);
        for (int x = 0; x < out.width; ++x) out.alpha[static_cast<std::size_t>(y) * out.width + x] = row[x] >> 24;
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

int MissingGlyphCount(const std::string& faceName, int height, const std::string& utf8) {
    const std::vector<std::uint32_t> points = CodePoints(utf8);
    TTF_Font* font = OpenFont(faceName, height);
    // Without a font every character counts as missing, a malformed byte included.
    if (!font) return static_cast<int>(points.size());
    int missing = 0;
    for (std::uint32_t cp : points)
        if (!TTF_GlyphIsProvided32(font, cp)) ++missing;
    return missing;
}

} // namespace platform::text
