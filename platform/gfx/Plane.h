#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/gfx/PixelFormat.h"
#include "platform/gfx/Rect.h"

class CDIB32;

namespace platform::gfx {
// Plane pixels start on a cache line: a sprite row of 32 pixels is then one line, not two.
template <class T> struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t Alignment{64};
    CacheLineAllocator() = default;
    template <class U> CacheLineAllocator(const CacheLineAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), Alignment)); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, Alignment); }
    template <class U> bool operator==(const CacheLineAllocator<U>&) const { return true; }
};
} // namespace platform::gfx

// A 16-bit RGB565 drawing surface. An empty plane (never created, failed to load or
// released) is 0 x 0 and draws nothing, as source or as target.
//
// Every blit takes the same arguments: the source plane (null or empty draws nothing),
// the destination x and y (anywhere, negative included: the blit clips), the source
// rectangle (null: the whole source; clamped to the source, an unstretched blit moving
// its destination by what was cut off), the destination size (null: the source
// rectangle's size; otherwise nearest-neighbour stretched to it; a width or height of
// 0 or less draws nothing) and the clip rectangle (null: the whole target; intersected
// with the target; an empty one draws nothing). Blits return 0.
//
// The colour key belongs to the source; keyed operations skip source pixels equal to
// it (exact 16-bit compare, see PixelFormat.h). A plane nobody keyed has black as key.
class CPlaneBase {
public:
    using Pixel = platform::pixel::Pixel;

    CPlaneBase() = default;
    virtual ~CPlaneBase() = default;
    CPlaneBase(const CPlaneBase&) = delete;
    CPlaneBase& operator=(const CPlaneBase&) = delete;
    CPlaneBase(CPlaneBase&&) = default;
    CPlaneBase& operator=(CPlaneBase&&) = default;

    void QuerySize(int& width, int& height) const { width = width_, height = height_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    void SetKeyRGB(int r, int g, int b);
    // The key in the plane's pixel format (0x0000 black, 0x07E0 green).
    Pixel KeyInPixelFormat() const { return key_; }
    void SetKeyInPixelFormat(Pixel key) { key_ = key, keySet_ = true; }
    bool HasKey() const { return keySet_; }

    // Pixels row by row, `Width()` per row. Keyed blits remember where a source's key
    // pixels are; taking a writable pointer tells the plane they may change, so write
    // through it before the plane is next used as a source, not later.
    Pixel* Pixels() { return Touch(), pixels_.data(); }
    const Pixel* Pixels() const { return pixels_.data(); }
    Pixel* Row(int y) { return Touch(), pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    // Out-of-range reads give 0, out-of-range writes are ignored.
    Pixel GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Pixel value);

    // The spans of each row that hold pixels other than the key, their pixels packed one
    // after another: wide keyed blits read and touch only these, so a sprite read from memory
    // costs no more than its visible pixels. Gaps of key pixels narrower than SpanGap stay
    // inside a span, whose key pixels the blitters then skip lane by lane. Built on first use
    // and again after the pixels or the key change.
    static constexpr int SpanGap = 16;
    struct KeySpan {
        std::uint32_t start;  // column
        std::uint32_t length;
        std::uint32_t packed; // where its pixels begin in `pixels`
    };
    struct KeySpans {
        std::uint64_t version = 0;
        Pixel key = 0;
        std::vector<std::uint32_t> rowStart; // spans of row y: [rowStart[y], rowStart[y + 1])
        std::vector<KeySpan> spans;
        std::vector<Pixel, platform::gfx::CacheLineAllocator<Pixel>> pixels;
    };
    const KeySpans& SpansOfKey() const;

    // Keyed blit when the source has a key set, plain copy otherwise.
    int BlitAuto(const CPlaneBase* source, int x, int y, const RECT* sourceRect = nullptr,
                 const SIZE* size = nullptr, const RECT* clip = nullptr);

protected:
    void Resize(int width, int height);
    void Touch() { ++version_; }

    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel, platform::gfx::CacheLineAllocator<Pixel>> pixels_;
    Pixel key_ = 0;
    bool keySet_ = false;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<KeySpans> spans_;
};

class CFastPlane : public CPlaneBase {
public:
    CFastPlane() = default;

    // Reads a BMP through the game's file source (plain file or pack member) and
    // replaces the plane's picture with it; 0 on success. On failure the plane is
    // empty. The key is left as it was. The flag has no meaning here.
    int LoadImageFile(const std::string& name, int flag = 0);
    // (Re)makes the plane at that size, every pixel black; a size of 0 or less gives an
    // empty plane. The key and fill colour are kept.
    int CreateBlank(int width, int height);
    // Drops the picture: the plane becomes empty and may be loaded again.
    void Release();
    // The name given to the last successful LoadImageFile; empty otherwise.
    const std::string& SourceFileName() const { return sourceFileName_; }

    // Colour reference 0x00BBGGRR.
    void SetKeyColour(std::uint32_t colourRef);
    void SetFillColour(std::uint32_t colourRef) { fillColour_ = colourRef; }
    std::uint32_t GetFillColour() const { return fillColour_; }

    // Area operations: null is the whole plane, an empty rectangle nothing, any other
    // rectangle is clipped to the plane.
    void FillArea(const RECT* area);
    // Adds the colour to every pixel, per channel, saturating.
    void AddColourToArea(std::uint32_t colourRef, const RECT* area);

    int CopyBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect = nullptr,
                 const SIZE* size = nullptr, const RECT* clip = nullptr);
    int KeyedBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect = nullptr,
                  const SIZE* size = nullptr, const RECT* clip = nullptr);
    // Per-channel saturating add of the source; ignores the key.
    int AddBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect = nullptr,
                const SIZE* size = nullptr, const RECT* clip = nullptr);
    int KeyedAddBlit(const CPlaneBase* source, int x, int y, const RECT* sourceRect = nullptr,
                     const SIZE* size = nullptr, const RECT* clip = nullptr);
    // The source scaled by alpha / 255, then added saturating; ignores the key.
    int AddBlitWithAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha,
                         const RECT* sourceRect = nullptr, const SIZE* size = nullptr,
                         const RECT* clip = nullptr);
    // Source over destination at a constant ratio: 255 the source, 0 the destination.
    int BlendByAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha,
                     const RECT* sourceRect = nullptr, const SIZE* size = nullptr,
                     const RECT* clip = nullptr);
    int KeyedBlendByAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha,
                          const RECT* sourceRect = nullptr, const SIZE* size = nullptr,
                          const RECT* clip = nullptr);
    // 16-bit planes carry no alpha channel: every pixel but the key counts as opaque,
    // so this is the keyed blend at alpha.
    int AlphaChannelBlitWithAlpha(const CPlaneBase* source, int x, int y, std::uint8_t alpha,
                                  const RECT* sourceRect = nullptr, const SIZE* size = nullptr,
                                  const RECT* clip = nullptr);

    // Copies the whole bitmap to (0, 0), converting to 16 bits, clipped to the plane.
    int BlitFromDIB(const CDIB32& dib);

private:
    std::string sourceFileName_;
    std::uint32_t fillColour_ = 0;
};
