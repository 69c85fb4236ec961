#include "platform/gfx/Blitter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace platform::gfx {

namespace {

using pixel::Pixel;

struct RowArgs {
    Pixel key;
    std::uint16_t alpha;
};

// Pixels go eight (or four) at a time through the compiler's vector types (SSE2 or NEON,
// or plain code elsewhere), with the arithmetic of PixelFormat.h applied to the lanes. Every
// result depends only on its own source and destination pixel, so the last group of a
// row may overlap the one before it: it is worked out from the untouched destination
// first and stored last, rewriting the overlap with the same values.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using HalfLanes = std::uint16_t __attribute__((vector_size(8)));

template <class V>
inline V Load(const Pixel* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class V>
inline void Store(Pixel* p, V v) {
    std::memcpy(p, &v, sizeof v);
}
template <class V>
inline V Select(V mask, V a, V b) {
    return (a & mask) | (b & ~mask);
}

// The blends: source and destination lanes to the result, and the same for one pixel.
struct CopyOp {
    template <class V>
    static V Apply(V s, V, const RowArgs&) {
        return s;
    }
    static Pixel One(Pixel s, Pixel, const RowArgs&) { return s; }
};
struct AddOp {
    template <class V>
    static V Apply(V s, V d, const RowArgs&) {
        return pixel::AddSaturatedOf(s, d);
    }
    static Pixel One(Pixel s, Pixel d, const RowArgs&) { return pixel::AddSaturated(s, d); }
};
struct AddScaledOp {
    template <class V>
    static V Apply(V s, V d, const RowArgs& a) {
        return pixel::AddSaturatedOf(pixel::ScaleOf(s, V{} + a.alpha), d);
    }
    static Pixel One(Pixel s, Pixel d, const RowArgs& a) { return pixel::AddSaturated(pixel::Scale(s, a.alpha), d); }
};
struct BlendOp {
    template <class V>
    static V Apply(V s, V d, const RowArgs& a) {
        return pixel::BlendOf(s, d, V{} + a.alpha);
    }
    static Pixel One(Pixel s, Pixel d, const RowArgs& a) { return pixel::Blend(s, d, a.alpha); }
};

template <class Op, bool Keyed, class V>
inline V Group(const Pixel* s, const Pixel* d, const RowArgs& a) {
    const V sv = Load<V>(s), dv = Load<V>(d);
    const V out = Op::Apply(sv, dv, a);
    if constexpr (Keyed) return Select(reinterpret_cast<V>(sv != a.key), out, dv);
    else return out;
}

// One row of n pixels; keyed rows keep the destination where the source is the key.
template <class Op, bool Keyed>
inline void RowOf(Pixel* d, const Pixel* s, int n, const RowArgs& a) {
    constexpr int kLanes = 8, kHalf = 4;
    if (n >= kLanes) {
        const Lanes last = Group<Op, Keyed, Lanes>(s + n - kLanes, d + n - kLanes, a);
        for (int i = 0; i + kLanes < n; i += kLanes) Store(d + i, Group<Op, Keyed, Lanes>(s + i, d + i, a));
        Store(d + n - kLanes, last);
    } else if (n >= kHalf) {
        const HalfLanes first = Group<Op, Keyed, HalfLanes>(s, d, a);
        const HalfLanes last = Group<Op, Keyed, HalfLanes>(s + n - kHalf, d + n - kHalf, a);
        Store(d, first);
        Store(d + n - kHalf, last);
    } else {
        for (int i = 0; i < n; ++i)
            if (!Keyed || s[i] != a.key) d[i] = Op::One(s[i], d[i], a);
    }
}

// Long plain copies go to the library's copy, which uses the widest moves the machine has.
template <>
inline void RowOf<CopyOp, false>(Pixel* d, const Pixel* s, int n, const RowArgs&) {
    std::memcpy(d, s, sizeof(Pixel) * n);
}

#if defined(__x86_64__) || defined(__i386__)
using Wide = std::uint16_t __attribute__((vector_size(32)));

// Key lanes take the destination: one compare and one byte blend per sixteen pixels,
// reading the destination once.
__attribute__((target("avx2"))) inline Wide KeyedWideGroup(const Pixel* s, const Pixel* d, Pixel key) {
    Wide sv, dv;
    std::memcpy(&sv, s, sizeof sv);
    std::memcpy(&dv, d, sizeof dv);
    return sv == key ? dv : sv;
}

// Keyed copies are the most common draw of the game: where the machine has 256-bit
// vectors, rows of sixteen pixels or more go sixteen at a time (same pixels either way).
// Whole rows are tested lane by lane: a fixed trip count per picture beats copying run by
// run or trimming rows to their outermost runs, whose varying lengths the branch predictor
// cannot follow; skipping groups that are all key gains on small sprites but loses on large.
__attribute__((target("avx2"))) void KeyedCopyWide(Pixel* d, std::size_t dPitch, const Pixel* s,
                                                   std::size_t sPitch, int n, int rows, Pixel key) {
    for (int j = 0; j < rows; ++j, d += dPitch, s += sPitch) {
        const Wide last = KeyedWideGroup(s + n - 16, d + n - 16, key);
        for (int i = 0; i + 16 < n; i += 16) {
            const Wide out = KeyedWideGroup(s + i, d + i, key);
            std::memcpy(d + i, &out, sizeof out);
        }
        std::memcpy(d + n - 16, &last, sizeof last);
    }
}

// Asked once; the processor's feature table is filled first, since this runs among the
// static constructors.
const bool kHaveWideVectors = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Stretched source coordinate of destination offset u of a run of `full` pixels.
int MapBack(std::int64_t u, int sourceLength, int full) { return static_cast<int>(u * sourceLength / full); }

struct Frame {
    Pixel* target;
    std::size_t targetPitch;
    const Pixel* source;
    std::size_t sourcePitch;
};

template <class Op, bool Keyed>
void Execute(const CPlaneBase& sourcePlane, const Frame& f, const BlitPlan& plan, const RowArgs& args) {
    // Keyed copies and narrow pictures test the key lane by lane; wider keyed mixes
    // touch only the runs between key pixels.
    constexpr bool kCopy = std::is_same_v<Op, CopyOp>;
#if defined(__x86_64__) || defined(__i386__)
    if (!plan.stretched && Keyed && kCopy && plan.width >= 16 && kHaveWideVectors) {
        KeyedCopyWide(f.target + plan.dstY * f.targetPitch + plan.dstX, f.targetPitch,
                      f.source + plan.srcY * f.sourcePitch + plan.srcX, f.sourcePitch, plan.width, plan.height,
                      args.key);
        return;
    }
#endif
    if (!plan.stretched && !Keyed && kCopy && plan.width == static_cast<int>(f.targetPitch) &&
        f.targetPitch == f.sourcePitch) {
        // Whole rows of planes of one width: one block.
        std::memcpy(f.target + plan.dstY * f.targetPitch, f.source + plan.srcY * f.sourcePitch,
                    sizeof(Pixel) * f.targetPitch * plan.height);
        return;
    }
    if (!plan.stretched && Keyed && !kCopy && plan.width >= 32) {
        // Only the runs between key pixels are touched, with the unkeyed row.
        const CPlaneBase::KeyRuns& runs = sourcePlane.RunsOfKey();
        const std::uint32_t left = static_cast<std::uint32_t>(plan.srcX);
        const std::uint32_t right = left + static_cast<std::uint32_t>(plan.width);
        for (int j = 0; j < plan.height; ++j) {
            const int sy = plan.srcY + j;
            const Pixel* s = f.source + sy * f.sourcePitch;
            Pixel* d = f.target + (plan.dstY + j) * f.targetPitch + plan.dstX - plan.srcX;
            for (std::uint32_t k = runs.rowStart[sy], end = runs.rowStart[sy + 1]; k < end; ++k) {
                const std::uint32_t from = std::max(runs.runs[k].start, left);
                const std::uint32_t to = std::min(runs.runs[k].start + runs.runs[k].length, right);
                if (from < to) RowOf<Op, false>(d + from, s + from, static_cast<int>(to - from), args);
            }
        }
        return;
    }
    if (!plan.stretched) {
        for (int j = 0; j < plan.height; ++j)
            RowOf<Op, Keyed>(f.target + (plan.dstY + j) * f.targetPitch + plan.dstX,
                             f.source + (plan.srcY + j) * f.sourcePitch + plan.srcX, plan.width, args);
        return;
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
            const Pixel* s = f.source + sy * f.sourcePitch;
            for (int i = 0; i < plan.width; ++i) gathered[i] = s[columns[i]];
            gatheredRow = sy;
        }
        RowOf<Op, Keyed>(f.target + (plan.dstY + j) * f.targetPitch + plan.dstX, gathered.data(), plan.width, args);
    }
}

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
    const RowArgs args{source->KeyInPixelFormat(), alpha};

    // A plane drawn onto itself reads from a snapshot, so rows already written are not read again.
    std::vector<Pixel> snapshot;
    const Pixel* sourcePixels = source->Pixels();
    if (source == &target) {
        snapshot.assign(sourcePixels, sourcePixels + static_cast<std::size_t>(source->Width()) * source->Height());
        sourcePixels = snapshot.data();
    }
    // The key runs are found before the target is written, which may be the source.
    if ((op == BlitOp::KeyedAdd || op == BlitOp::KeyedBlend) && !plan.stretched && plan.width >= 32)
        source->RunsOfKey();
    const Frame frame{target.Pixels(), static_cast<std::size_t>(target.Width()), sourcePixels,
                      static_cast<std::size_t>(source->Width())};
    switch (op) {
    case BlitOp::Copy: Execute<CopyOp, false>(*source, frame, plan, args); break;
    case BlitOp::Keyed: Execute<CopyOp, true>(*source, frame, plan, args); break;
    case BlitOp::Add: Execute<AddOp, false>(*source, frame, plan, args); break;
    case BlitOp::KeyedAdd: Execute<AddOp, true>(*source, frame, plan, args); break;
    case BlitOp::AddScaled: Execute<AddScaledOp, false>(*source, frame, plan, args); break;
    case BlitOp::Blend: Execute<BlendOp, false>(*source, frame, plan, args); break;
    case BlitOp::KeyedBlend: Execute<BlendOp, true>(*source, frame, plan, args); break;
    }
    return 0;
}

} // namespace platform::gfx
