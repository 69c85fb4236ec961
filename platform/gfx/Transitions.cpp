/*
 * Draws a source plane onto a target either mirrored or partly revealed, with the drawing itself
 * left to BlitInMode. The mirrors build a flipped temporary plane and blit it once. The wipes blit
 * the source many times, limited by a clip rectangle for cells and by a source rectangle for
 * strips. No state is kept between calls, so a caller animates a wipe by passing a growing phase.
 */
#include "platform/gfx/Transitions.h"

#include <algorithm>

namespace platform::gfx {

// Returns what the chosen plane call returns. Modes 0 and 1 ignore alpha, and an unknown mode
// returns 0 with the target untouched.
int BlitInMode(CFastPlane& target, const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
               const RECT* clip, int mode, std::uint8_t alpha) {
    switch (mode) {
    case 0: return target.CopyBlit(source, x, y, sourceRect, size, clip);
    case 1: return target.KeyedBlit(source, x, y, sourceRect, size, clip);
    case 2: return target.BlendByAlpha(source, x, y, alpha, sourceRect, size, clip);
    case 3: return target.KeyedBlendByAlpha(source, x, y, alpha, sourceRect, size, clip);
    case 4: return target.AddBlitWithAlpha(source, x, y, alpha, sourceRect, size, clip);
    default: return 0;
    }
}

} // namespace platform::gfx

namespace {

constexpr int kCell = 16;
constexpr int kStrip = 16;

// The pointers are tested first because IsEmpty is called through source.
bool Drawable(const CFastPlane* target, const CPlaneBase* source, int phase) {
    return target && source && !source->IsEmpty() && phase > 0;
}

enum class Axis { LeftRight, UpsideDown };

int Mirror(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode, std::uint8_t alpha,
           Axis axis) {
    if (!Drawable(target, source, phase)) return 0;
    const int w = source->Width(), h = source->Height();
    CFastPlane mirrored;
    mirrored.CreateBlank(w, h);
    // The mirrored copy keeps the source's key, so keyed modes skip the same pixels.
    if (source->HasKey()) mirrored.SetKeyInPixelFormat(source->KeyInPixelFormat());
    for (int row = 0; row < h; ++row) {
        // Upside down, row 0 of the copy reads source row h - 1; left-right keeps the row order
        // and reverses the pixels within each row.
        const CPlaneBase::Pixel* s = source->Row(axis == Axis::UpsideDown ? h - 1 - row : row);
        CPlaneBase::Pixel* d = mirrored.Row(row);
        if (axis == Axis::LeftRight) std::reverse_copy(s, s + w, d);
        else std::copy(s, s + w, d);
    }
    return platform::gfx::BlitInMode(*target, &mirrored, x, y, nullptr, nullptr, nullptr, mode, alpha);
}

} // namespace

int MirrorBlitHorizontal(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                         std::uint8_t alpha) {
    return Mirror(target, source, x, y, phase, mode, alpha, Axis::LeftRight);
}

int MirrorBlitVertical(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                       std::uint8_t alpha) {
    return Mirror(target, source, x, y, phase, mode, alpha, Axis::UpsideDown);
}

int CellWipeBlit(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode, std::uint8_t alpha) {
    if (!Drawable(target, source, phase)) return 0;
    phase = std::min(phase, 256);
    // Phase 128 gives a side of 8 and a margin of 4. Integer division makes the side 0 for phases
    // below 16, so nothing is drawn yet.
    const int side = kCell * phase / 256;
    if (side <= 0) return 0;
    const int margin = (kCell - side) / 2;
    for (int cy = 0; cy < source->Height(); cy += kCell)
        for (int cx = 0; cx < source->Width(); cx += kCell) {
            // The clip is in target coordinates. The whole source is blitted at the same x, y for
            // each cell, so the shown pixels stay in register. With x = 100, cx = 16 and phase 128
            // the clip spans 120 to 128.
            const RECT shown{x + cx + margin, y + cy + margin, x + cx + margin + side, y + cy + margin + side};
            platform::gfx::BlitInMode(*target, source, x, y, nullptr, nullptr, &shown, mode, alpha);
        }
    return 0;
}

namespace {

int StripWipe(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode, std::uint8_t alpha,
              bool backward) {
    if (!Drawable(target, source, phase)) return 0;
    phase = std::min(phase, 256);
    const int width = kStrip * phase / 256;
    if (width <= 0) return 0;
    // Strips start at 0, 32, 64 going forward and at 16, 48, 80 going backward, so the two wipes
    // never draw the same strip.
    for (int sx = backward ? kStrip : 0; sx < source->Width(); sx += 2 * kStrip) {
        const int stripRight = std::min(sx + kStrip, source->Width());
        // The last strip can be narrower than 16, so the part is held inside it. For a source 24
        // wide going backward at width 12, the strip is 16 to 24 and the left edge becomes max(12,
        // 16) = 16.
        const RECT part = backward ? RECT{std::max(stripRight - width, sx), 0, stripRight, source->Height()}
                                   : RECT{sx, 0, std::min(sx + width, stripRight), source->Height()};
        // Adding part.left puts the strip at its own place in the picture instead of at x.
        platform::gfx::BlitInMode(*target, source, x + part.left, y, &part, nullptr, nullptr, mode, alpha);
    }
    return 0;
}

} // namespace

int StripWipeForward(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                     std::uint8_t alpha) {
    return StripWipe(target, source, x, y, phase, mode, alpha, false);
}

int StripWipeBackward(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                      std::uint8_t alpha) {
    return StripWipe(target, source, x, y, phase, mode, alpha, true);
}
