#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Rect.h"

// An editable 32-bit picture, pixels 0x00RRGGBB, rows top to bottom.
class CDIB32 {
public:
    CDIB32() = default;

    // Reads a BMP through the game's file source; 0 on success, the picture empty on failure.
    int Load(const std::string& name);
    // A black picture of that size; 0 or less gives an empty one.
    int CreateBlank(int width, int height);

    void QuerySize(int& width, int& height) const { width = width_, height = height_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    // Out-of-range reads give 0, out-of-range writes are ignored.
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t rgb);

    void Fill(std::uint32_t rgb);
    // Copies `rect` of the source (all of it when null; clamped to the source) to this
    // picture's top-left corner, clipped to this picture.
    void CopyFrom(const CDIB32& source, const RECT* rect = nullptr);
    // Draws the source at (x, y), skipping its pixels equal to `key`, clipped.
    void KeyedDraw(const CDIB32& source, int x, int y, std::uint32_t key);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};
