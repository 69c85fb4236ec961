/*
 * Implements the 16-bit surfaces: storage, colour key, area fills and the blit methods, which
 * choose a BlitOp and hand their arguments to Blit. The writable row accessors and Resize raise
 * version_ through Touch. SpansOfKey compares that counter with the one its cached spans were
 * built from, so code writing to pixels_ directly must make sure the counter has moved since the
 * last build.
 */
#include "platform/gfx/Plane.h"

#include <algorithm>

#include "platform/files/GameFileSource.h"
#include "platform/gfx/Blitter.h"
#include "platform/gfx/BmpReader.h"
#include "platform/gfx/DIB32.h"

using platform::gfx::Blit;
using platform::gfx::BlitOp;

// Each component keeps only its low 8 bits, then is truncated to 565 just as loaded pixels are, so
// that the exact key compare can match: (0, 255, 0) becomes 0x07E0.
void CPlaneBase::SetKeyRGB(int r, int g, int b) {
    SetKeyInPixelFormat(platform::pixel::Pack(static_cast<std::uint32_t>(r) & 0xFF, static_cast<std::uint32_t>(g) & 0xFF,
                                      static_cast<std::uint32_t>(b) & 0xFF));
}

CPlaneBase::Pixel CPlaneBase::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

// An ignored write leaves version_ alone; one inside the plane raises it through Row, even when
// the value is unchanged, and so makes cached spans stale.
void CPlaneBase::SetPixel(int x, int y, Pixel value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = value;
}

// Returns the plane's own cache and rebuilds it in place, so a reference from an earlier call
// shows the new spans after a rebuild. The first pass finds the spans, the second packs their
// pixels.
const CPlaneBase::KeySpans& CPlaneBase::SpansOfKey() const {
    if (!spans_) spans_ = std::make_unique<KeySpans>();
    KeySpans& r = *spans_;
    // A new cache has version 0 while a plane starts at 1, so the first call builds. The size test
    // relies on rowStart holding one entry per row plus a closing one.
    if (r.version == version_ && r.key == key_ && r.rowStart.size() == static_cast<std::size_t>(height_) + 1) return r;
    r.version = version_;
    r.key = key_;
    r.rowStart.clear();
    r.spans.clear();
    for (int y = 0; y < height_; ++y) {
        const std::size_t first = r.spans.size();
        r.rowStart.push_back(static_cast<std::uint32_t>(first));
        const Pixel* row = Row(y);
        for (int x = 0; x < width_;) {
            while (x < width_ && row[x] == key_) ++x;
            const int start = x;
            while (x < width_ && row[x] != key_) ++x;
            // Only key pixels were left in the row: x has reached width_, and the loop ends
            // without adding an empty span.
            if (x == start) continue;
            KeySpan* last = r.spans.size() > first ? &r.spans.back() : nullptr;
            // With SpanGap 16, a run ending before column 10 absorbs one starting at 20 (gap 10),
            // but one starting at 26 (gap 16) opens a new span. Comparing with first keeps a run
            // from joining the previous row's last span.
            if (last && start - static_cast<int>(last->start + last->length) < SpanGap)
                last->length = static_cast<std::uint32_t>(x) - last->start;
            else
                r.spans.push_back(KeySpan{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(x - start), 0});
        }
    }
    // Closing entry, so that the last row's end can also be read as rowStart[y + 1].
    r.rowStart.push_back(static_cast<std::uint32_t>(r.spans.size()));
    r.pixels.clear();
    // Packing waits until the scan is over, because a span may still grow while its row is
    // scanned. Key pixels in absorbed gaps are packed too, so offsets inside a span match its
    // columns.
    for (int y = 0; y < height_; ++y)
        for (std::uint32_t k = r.rowStart[y]; k < r.rowStart[y + 1]; ++k) {
            KeySpan& span = r.spans[k];
            span.packed = static_cast<std::uint32_t>(r.pixels.size());
            r.pixels.insert(r.pixels.end(), Row(y) + span.start, Row(y) + span.start + span.length);
        }
    return r;
}

int CPlaneBase::BlitAuto(const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
                         const RECT* clip) {
    // The null test must come before HasKey; a null source goes on to Blit as a plain copy.
    const BlitOp op = source && source->HasKey() ? BlitOp::Keyed : BlitOp::Copy;
    return Blit(*this, source, x, y, sourceRect, size, clip, op);
}

void CPlaneBase::Resize(int width, int height) {
    // Raised even when the size stays the same, since the pixels are cleared below and old spans
    // would no longer match them.
    Touch();
    if (width <= 0 || height <= 0) width = height = 0;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, 0);
}

int CFastPlane::LoadImageFile(const std::string& name, int /*flag*/) {
    std::vector<std::uint8_t> bytes;
    platform::gfx::Picture picture;
    // Released first, so that every failure leaves the plane empty and without a file name; key
    // and fill colour are not touched.
    Release();
    if (!platform::ReadGameFile(name, bytes) || !platform::gfx::DecodeBmp(bytes.data(), bytes.size(), picture))
        return -1;
    // Must come before the conversion, which writes through pixels_.begin() and needs the storage
    // in place. Its version change also covers that direct write.
    Resize(picture.width, picture.height);
    std::transform(picture.pixels.begin(), picture.pixels.end(), pixels_.begin(), &platform::pixel::FromRgb32);
    sourceFileName_ = name;
    return 0;
}

int CFastPlane::CreateBlank(int width, int height) {
    Resize(width, height);
    sourceFileName_.clear();
    return 0;
}

void CFastPlane::Release() {
    Resize(0, 0);
    // Resizing to zero keeps the vector's capacity; this asks for the memory to be given back.
    pixels_.shrink_to_fit();
    sourceFileName_.clear();
}

void CFastPlane::SetKeyColour(std::uint32_t colourRef) { SetKeyInPixelFormat(platform::pixel::FromColourRef(colourRef)); }

void CFastPlane::FillArea(const RECT* area) {
    const RECT r = platform::gfx::AreaOf(*this, area);
    if (platform::IsEmptyRect(r)) return;
    const Pixel fill = platform::pixel::FromColourRef(fillColour_);
    for (int y = r.top; y < r.bottom; ++y) std::fill(Row(y) + r.left, Row(y) + r.right, fill);
}

void CFastPlane::AddColourToArea(std::uint32_t colourRef, const RECT* area) {
    const RECT r = platform::gfx::AreaOf(*this, area);
    if (platform::IsEmptyRect(r)) return;
    const Pixel add = platform::pixel::FromColourRef(colourRef);
    // Tested after conversion, so a faint colour such as 0x070307 also counts as nothing to add.
    // Leaving before Row is called keeps the cached spans valid.
    if (add == 0) return;
    for (int y = r.top; y < r.bottom; ++y) {
        Pixel* row = Row(y);
        for (int x = r.left; x < r.right; ++x) row[x] = platform::pixel::AddSaturated(add, row[x]);
    }
}

// Copies key pixels as well, even when the source has a key set; BlitAuto is the call that takes
// the key into account.
int CFastPlane::CopyBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
                         const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::Copy);
}

int CFastPlane::KeyedBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
                          const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::Keyed);
}

int CFastPlane::AddBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
                        const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::Add);
}

int CFastPlane::KeyedAddBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
                             const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::KeyedAdd);
}

int CFastPlane::AddBlitWithAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha, const RECT* sourceRect,
                                 const SIZE* size, const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::AddScaled, alpha);
}

int CFastPlane::BlendByAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha, const RECT* sourceRect,
                             const SIZE* size, const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::Blend, alpha);
}

int CFastPlane::KeyedBlendByAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha,
                                  const RECT* sourceRect, const SIZE* size, const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::KeyedBlend, alpha);
}

int CFastPlane::AlphaChannelBlitWithAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha,
                                          const RECT* sourceRect, const SIZE* size, const RECT* clip) {
    return Blit(*this, source, x, y, sourceRect, size, clip, BlitOp::KeyedBlend, alpha);
}

int CFastPlane::BlitFromDIB(const CDIB32& dib) {
    // The plane keeps its size: pixels outside the common area stay as they were, and if either
    // side is empty the loops copy nothing.
    const int w = std::min(width_, dib.Width());
    const int h = std::min(height_, dib.Height());
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = dib.Row(y);
        std::transform(s, s + w, Row(y), &platform::pixel::FromRgb32);
    }
    return 0;
}
