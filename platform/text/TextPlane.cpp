/*
 * Fills a 16-bit or a 32-bit plane with the rendered text of its own font. Both classes get the
 * same picture from RenderTextPicture and remake the plane at its size before writing rows; the
 * first converts every pixel to the plane's format, the second stores it as it is.
 */
#include "platform/text/TextPlane.h"

#include <vector>

#include "platform/text/TextRaster.h"

int CTextFastPlane::Render(bool smooth) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    platform::text::RenderTextPicture(font_, smooth, w, h, pixels);
    CreateBlank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Row(y)[x] = platform::pixel::FromRgb32(pixels[static_cast<std::size_t>(y) * w + x]);
    // RenderTextPicture leaves the size at 0 x 0 on failure, so the width alone tells the result.
    return w > 0 ? 0 : -1;
}

int CTextFastPlane::RenderTextSmooth() { return Render(true); }
int CTextFastPlane::RenderText() { return Render(false); }

int CTextDIB32::Render(bool smooth) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    platform::text::RenderTextPicture(font_, smooth, w, h, pixels);
    CreateBlank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Row(y)[x] = pixels[static_cast<std::size_t>(y) * w + x];
    return w > 0 ? 0 : -1;
}

int CTextDIB32::RenderTextSmooth() { return Render(true); }
int CTextDIB32::RenderText() { return Render(false); }
