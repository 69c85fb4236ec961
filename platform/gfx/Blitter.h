#pragma once

#include <cstdint>

#include "platform/gfx/Plane.h"

// The one place that turns blit arguments into pixels: clipping, source clamping and
// stretching are done here once for every blend, which only supplies a row operation.
namespace platform::gfx {

enum class BlitOp {
    Copy,
    Keyed,
    Add,
    KeyedAdd,
    AddScaled,   // source * alpha / 255, added
    Blend,       // constant ratio
    KeyedBlend,
};

// Where a blit lands after clipping. For an unstretched blit the source pixel of
// destination (dstX + i, dstY + j) is (srcX + i, srcY + j); a stretched one maps
// destination columns and rows back through the clamped source rectangle.
struct BlitPlan {
    int dstX = 0, dstY = 0, width = 0, height = 0;
    bool stretched = false;
    int srcX = 0, srcY = 0;                    // unstretched
    RECT source{};                             // stretched: clamped source rectangle
    int originX = 0, originY = 0;              // stretched: unclipped destination corner
    int fullWidth = 0, fullHeight = 0;         // stretched: destination size
};

// False when nothing is to be drawn.
bool PlanBlit(const CPlaneBase& target, const CPlaneBase& source, int x, int y, const RECT* sourceRect,
              const SIZE* size, const RECT* clip, BlitPlan& plan);

int Blit(CPlaneBase& target, const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
         const RECT* clip, BlitOp op, std::uint8_t alpha = 255);

// The row kernels work sixteen pixels at a time where the CPU has AVX2, else eight; both
// give the same pixels. Asking for wide lanes takes them where the CPU has them (the start-up
// choice); tests also draw with narrow lanes, to hold both to the rules. True when wide
// lanes are now used.
bool UseWideLanes(bool wanted);

// The area an area operation covers: null the whole plane, else clipped to it.
RECT AreaOf(const CPlaneBase& plane, const RECT* area);

} // namespace platform::gfx
