/*
 * Loads, edits and composites 32-bit pictures in memory. Load and CreateBlank set the size fields
 * and the pixel vector together, because the row pointers used everywhere else are computed from
 * the width. CopyFrom and KeyedDraw clip first, then run their row loops without further bounds
 * checks.
 */
#include "platform/gfx/DIB32.h"

#include <algorithm>

#include "platform/files/GameFileSource.h"
#include "platform/gfx/BmpReader.h"

int CDIB32::Load(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    platform::gfx::Picture picture;
    // Emptied before the read, so that a failed read or decode cannot leave the previous picture
    // behind.
    CreateBlank(0, 0);
    if (!platform::ReadGameFile(name, bytes) || !platform::gfx::DecodeBmp(bytes.data(), bytes.size(), picture))
        return -1;
    width_ = picture.width;
    height_ = picture.height;
    pixels_ = std::move(picture.pixels);
    return 0;
}

int CDIB32::CreateBlank(int width, int height) {
    if (width <= 0 || height <= 0) width = height = 0;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
    return 0;
}

std::uint32_t CDIB32::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void CDIB32::SetPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = rgb;
}

void CDIB32::Fill(std::uint32_t rgb) { std::fill(pixels_.begin(), pixels_.end(), rgb); }

void CDIB32::CopyFrom(const CDIB32& source, const RECT* rect) {
    RECT r = rect ? *rect : RECT{0, 0, source.width_, source.height_};
    r = platform::IntersectRect(r, RECT{0, 0, source.width_, source.height_});
    if (platform::IsEmptyRect(r)) return;
    // The rectangle already lies inside the source; this cuts it to the target as well, so 20 x 20
    // pixels going into a 16 x 30 picture copy 16 x 20.
    const int w = std::min(r.right - r.left, width_);
    const int h = std::min(r.bottom - r.top, height_);
    for (int y = 0; y < h; ++y) std::copy_n(source.Row(r.top + y) + r.left, std::max(w, 0), Row(y));
}

void CDIB32::KeyedDraw(const CDIB32& source, int x, int y, std::uint32_t key) {
    // Clipped in target coordinates; subtracting x and y gives the source position. A source 10
    // wide drawn at x = -3 covers target columns 0..6 and reads source columns 3..9.
    const RECT r = platform::IntersectRect(RECT{x, y, x + source.width_, y + source.height_}, RECT{0, 0, width_, height_});
    if (platform::IsEmptyRect(r)) return;
    for (int py = r.top; py < r.bottom; ++py) {
        const std::uint32_t* s = source.Row(py - y);
        std::uint32_t* d = Row(py);
        for (int px = r.left; px < r.right; ++px)
            if (s[px - x] != key) d[px] = s[px - x];
    }
}
