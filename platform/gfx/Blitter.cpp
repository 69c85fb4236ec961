#include "platform/gfx/Blitter.h"

#include <cstring>
#include <vector>

namespace platform::gfx {

namespace {

using pixel::Pixel;

struct RowArgs {
    Pixel key;
    std::uint32_t alpha;
};

void CopyRow(Pixel* d, const Pixel* s, int n, const RowArgs&) { std::memcpy(d, s, sizeof(Pixel) * n); }

void KeyedRow(Pixel* d, const Pixel* s, int n, const RowArgs& a) {
    const Pixel key = a.key;
    for (int i = 0; i < n; ++i)
        if (s[i] != key) d[i] = s[i];
}

void AddRow(Pixel* d, const Pixel* s, int n, const RowArgs&) {
    for (int i = 0; i < n; ++i) d[i] = pixel::AddSaturated(s[i], d[i]);
}

void KeyedAddRow(Pixel* d, const Pixel* s, int n, const RowArgs& a) {
    const Pixel key = a.key;
    for (int i = 0; i < n; ++i)
        if (s[i] != key) d[i] = pixel::AddSaturated(s[i], d[i]);
}

void AddScaledRow(Pixel* d, const Pixel* s, int n, const RowArgs& a) {
    for (int i = 0; i < n; ++i) d[i] = pixel::AddSaturated(pixel::Scale(s[i], a.alpha), d[i]);
}

void BlendRow(Pixel* d, const Pixel* s, int n, const RowArgs& a) {
    for (int i = 0; i < n; ++i) d[i] = pixel::Blend(s[i], d[i], a.alpha);
}

void KeyedBlendRow(Pixel* d, const Pixel* s, int n, const RowArgs& a) {
    const Pixel key = a.key;
    for (int i = 0; i < n; ++i)
        if (s[i] != key) d[i] = pixel::Blend(s[i], d[i], a.alpha);
}

using RowFunction = void (*)(Pixel*, const Pixel*, int, const RowArgs&);

RowFunction RowFor(BlitOp op) {
    switch (op) {
    case BlitOp::Copy: return &CopyRow;
    case BlitOp::Keyed: return &KeyedRow;
    case BlitOp::Add: return &AddRow;
    case BlitOp::KeyedAdd: return &KeyedAddRow;
    case BlitOp::AddScaled: return &AddScaledRow;
    case BlitOp::Blend: return &BlendRow;
    case BlitOp::KeyedBlend: return &KeyedBlendRow;
    }
    return &CopyRow;
}

// Stretched source coordinate of destination offset u of a run of `full` pixels.
int MapBack(std::int64_t u, int sourceLength, int full) { return static_cast<int>(u * sourceLength / full); }

} // namespace

RECT AreaOf(const CPlaneBase& plane, const RECT* area) {
    const RECT whole{0, 0, plane.Width(), plane.Height()};
    return area ? IntersectRect(*area, whole) : whole;
}

bool PlanBlit(const CPlaneBase& target, const CPlaneBase& source, int x, int y, const RECT* sourceRect,
              const SIZE* size, const RECT* clip, BlitPlan& plan) {
    if (target.IsEmpty() || source.IsEmpty()) return false;
    const RECT bounds = AreaOf(target, clip);
    if (IsEmptyRect(bounds)) return false;

    RECT src = sourceRect ? *sourceRect : RECT{0, 0, source.Width(), source.Height()};
    const bool stretched = size && (size->cx != src.right - src.left || size->cy != src.bottom - src.top);
    if (stretched && (size->cx <= 0 || size->cy <= 0)) return false;

    std::int64_t dstLeft = x, dstTop = y;
    if (!stretched) {
        // Cut the source to the plane and move the destination with the cut.
        if (src.left < 0) dstLeft -= src.left, src.left = 0;
        if (src.top < 0) dstTop -= src.top, src.top = 0;
    } else {
        src.left = std::max(src.left, 0);
        src.top = std::max(src.top, 0);
    }
    src.right = std::min(src.right, source.Width());
    src.bottom = std::min(src.bottom, source.Height());
    if (IsEmptyRect(src)) return false;

    const std::int64_t fullWidth = stretched ? size->cx : src.right - src.left;
    const std::int64_t fullHeight = stretched ? size->cy : src.bottom - src.top;
    const std::int64_t left = std::max<std::int64_t>(dstLeft, bounds.left);
    const std::int64_t top = std::max<std::int64_t>(dstTop, bounds.top);
    const std::int64_t right = std::min<std::int64_t>(dstLeft + fullWidth, bounds.right);
    const std::int64_t bottom = std::min<std::int64_t>(dstTop + fullHeight, bounds.bottom);
    if (left >= right || top >= bottom) return false;

    plan.dstX = static_cast<int>(left);
    plan.dstY = static_cast<int>(top);
    plan.width = static_cast<int>(right - left);
    plan.height = static_cast<int>(bottom - top);
    plan.stretched = stretched;
    plan.srcX = static_cast<int>(src.left + (left - dstLeft));
    plan.srcY = static_cast<int>(src.top + (top - dstTop));
    plan.source = src;
    plan.originX = static_cast<int>(dstLeft);
    plan.originY = static_cast<int>(dstTop);
    plan.fullWidth = static_cast<int>(fullWidth);
    plan.fullHeight = static_cast<int>(fullHeight);
    return true;
}

int Blit(CPlaneBase& target, const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
         const RECT* clip, BlitOp op, std::uint8_t alpha) {
    BlitPlan plan;
    if (!source || !PlanBlit(target, *source, x, y, sourceRect, size, clip, plan)) return 0;

    // A plane drawn onto itself reads from a snapshot, so rows already written are not read again.
    std::vector<Pixel> snapshot;
    const Pixel* sourcePixels = source->Pixels();
    if (source == &target) {
        snapshot.assign(source->Pixels(), source->Pixels() + static_cast<std::size_t>(source->Width()) * source->Height());
        sourcePixels = snapshot.data();
    }
    const std::size_t sourcePitch = static_cast<std::size_t>(source->Width());
    const RowFunction row = RowFor(op);
    const RowArgs args{source->KeyInPixelFormat(), alpha};

    if (!plan.stretched) {
        for (int j = 0; j < plan.height; ++j)
            row(target.Row(plan.dstY + j) + plan.dstX,
                sourcePixels + (plan.srcY + j) * sourcePitch + plan.srcX, plan.width, args);
        return 0;
    }

    const int sourceWidth = plan.source.right - plan.source.left;
    const int sourceHeight = plan.source.bottom - plan.source.top;
    std::vector<int> columns(plan.width);
    for (int i = 0; i < plan.width; ++i)
        columns[i] = plan.source.left + MapBack(plan.dstX + i - plan.originX, sourceWidth, plan.fullWidth);
    std::vector<Pixel> gathered(plan.width);
    int gatheredRow = -1;
    for (int j = 0; j < plan.height; ++j) {
        const int sy = plan.source.top + MapBack(plan.dstY + j - plan.originY, sourceHeight, plan.fullHeight);
        if (sy != gatheredRow) {
            const Pixel* s = sourcePixels + sy * sourcePitch;
            for (int i = 0; i < plan.width; ++i) gathered[i] = s[columns[i]];
            gatheredRow = sy;
        }
        row(target.Row(plan.dstY + j) + plan.dstX, gathered.data(), plan.width, args);
    }
    return 0;
}

} // namespace platform::gfx
