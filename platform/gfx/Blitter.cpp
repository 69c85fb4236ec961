#include "platform/gfx/Blitter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/gfx/PixelFormatWide.h"

namespace platform::gfx {

namespace {

using pixel::Pixel;

struct RowArgs {
    Pixel key;
    std::uint16_t alpha;
};

// Pixels go 16, 8 or 4 at a time through the compiler's vector types (AVX2 where the CPU has
// it, else SSE2 or NEON, or plain code elsewhere), with the arithmetic of PixelFormat.h
// applied to the lanes. Every result depends only on its own source and destination pixel,
// so the last group of a row may overlap the one before it: it is worked out from the
// untouched destination first and stored last, rewriting the overlap with the same values.
//
// The helpers below are always inlined: they are compiled inside the AVX2 entry points too,
// and a 32-byte vector must never cross a call into code built without AVX2.
#define LARKWIND_ROW_HELPER [[gnu::always_inline]] inline

using Lanes16 = std::uint16_t __attribute__((vector_size(32)));
using Lanes8 = std::uint16_t __attribute__((vector_size(16)));
using Lanes4 = std::uint16_t __attribute__((vector_size(8)));

template <class V> constexpr int LaneCount = static_cast<int>(sizeof(V) / sizeof(Pixel));
// The vector of half as many lanes, for rows shorter than one group.
template <class V> struct HalfOf;
template <> struct HalfOf<Lanes16> { using Type = Lanes8; };
template <> struct HalfOf<Lanes8> { using Type = Lanes4; };

// Like the arithmetic of PixelFormat.h, these take and give vectors by reference only.
template <class V> LARKWIND_ROW_HELPER void Load(const Pixel* p, V& v) { std::memcpy(&v, p, sizeof v); }
template <class V> LARKWIND_ROW_HELPER void Store(Pixel* p, const V& v) { std::memcpy(p, &v, sizeof v); }

// The blends: source and destination lanes to the result, and the same for one pixel.
struct CopyOp {
    template <class V> LARKWIND_ROW_HELPER static void Apply(const V& s, const V&, RowArgs, V& out) { out = s; }
    static Pixel One(Pixel s, Pixel, RowArgs) { return s; }
};
struct AddOp {
    template <class V> LARKWIND_ROW_HELPER static void Apply(const V& s, const V& d, RowArgs, V& out) {
        pixel::AddSaturatedInto(s, d, out);
    }
    static Pixel One(Pixel s, Pixel d, RowArgs) { return pixel::AddSaturated(s, d); }
};
struct AddScaledOp {
    template <class V> LARKWIND_ROW_HELPER static void Apply(const V& s, const V& d, RowArgs a, V& out) {
        V scaled;
        pixel::ScaleInto(s, V{} + a.alpha, scaled);
        pixel::AddSaturatedInto(scaled, d, out);
    }
    static Pixel One(Pixel s, Pixel d, RowArgs a) { return pixel::AddSaturated(pixel::Scale(s, a.alpha), d); }
};
struct BlendOp {
    template <class V> LARKWIND_ROW_HELPER static void Apply(const V& s, const V& d, RowArgs a, V& out) {
#if defined(__x86_64__) || defined(__i386__)
        if constexpr (std::is_same_v<V, pixel::WideLanes>)
            pixel::BlendWide(s, d, static_cast<std::uint8_t>(a.alpha), out);
        else
#endif
            pixel::BlendInto(s, d, V{} + a.alpha, out);
    }
    static Pixel One(Pixel s, Pixel d, RowArgs a) { return pixel::Blend(s, d, a.alpha); }
};

template <class Op, bool Keyed, class V>
LARKWIND_ROW_HELPER void Group(const Pixel* s, const Pixel* d, RowArgs a, V& out) {
    V sv, dv;
    Load(s, sv);
    Load(d, dv);
    Op::Apply(sv, dv, a, out);
    // Key lanes keep the destination.
    if constexpr (Keyed) out = sv == a.key ? dv : out;
}

// One row of n pixels, groups of V's lanes; shorter rows take halves down to single pixels.
// Keyed rows keep the destination where the source is the key. A whole row is tested lane
// by lane: a fixed trip count beats copying run by run, whose varying lengths the branch
// predictor cannot follow.
template <class Op, bool Keyed, class V>
LARKWIND_ROW_HELPER void RowOf(Pixel* d, const Pixel* s, int n, RowArgs a) {
    constexpr int kLanes = LaneCount<V>;
    if (n >= kLanes) {
        V last, group;
        Group<Op, Keyed>(s + n - kLanes, d + n - kLanes, a, last);
        for (int i = 0; i + kLanes < n; i += kLanes) {
            Group<Op, Keyed>(s + i, d + i, a, group);
            Store(d + i, group);
        }
        Store(d + n - kLanes, last);
    } else if constexpr (kLanes > 4) {
        RowOf<Op, Keyed, typename HalfOf<V>::Type>(d, s, n, a);
    } else {
        for (int i = 0; i < n; ++i)
            if (!Keyed || s[i] != a.key) d[i] = Op::One(s[i], d[i], a);
    }
}

// Sprites drawn once a frame come from memory: mixes ask for the source rows a few lines
// below the one being drawn, so that they arrive meanwhile. The target rows too: the back
// plane and a frame's sprites outgrow the nearer caches, so a small mix would otherwise wait
// on each target row in turn. Copies are too quick to gain from it. The lines of a row's
// first and last pixel hold all of a sprite row of up to 64 pixels that starts on a line.
constexpr int kFetchAheadRows = 4;
LARKWIND_ROW_HELPER void FetchRow(const Pixel* p, int n) {
    __builtin_prefetch(p);
    __builtin_prefetch(p + n - 1);
}

// From this width keyed mixes touch only the spans of their rows (SpansOfKey).
constexpr int kSpanWidth = 128;

// Stretched source coordinate of destination offset u of a run of `full` pixels.
int MapBack(std::int64_t u, int sourceLength, int full) { return static_cast<int>(u * sourceLength / full); }

struct Frame {
    Pixel* target;
    std::size_t targetPitch;
    const Pixel* source;
    std::size_t sourcePitch;
};

template <class Op, bool Keyed, class V>
LARKWIND_ROW_HELPER void ExecuteWith(const CPlaneBase& sourcePlane, const Frame& f, const BlitPlan& plan,
                                     RowArgs args) {
    constexpr bool kCopy = std::is_same_v<Op, CopyOp>;
    if (!plan.stretched && !Keyed && kCopy) {
        if (plan.width == static_cast<int>(f.targetPitch) && f.targetPitch == f.sourcePitch) {
            // Whole rows of planes of one width: one block.
            std::memcpy(f.target + plan.dstY * f.targetPitch, f.source + plan.srcY * f.sourcePitch,
                        sizeof(Pixel) * f.targetPitch * plan.height);
            return;
        }
        // The library's copy uses the widest moves the machine has.
        for (int j = 0; j < plan.height; ++j)
            std::memcpy(f.target + (plan.dstY + j) * f.targetPitch + plan.dstX,
                        f.source + (plan.srcY + j) * f.sourcePitch + plan.srcX, sizeof(Pixel) * plan.width);
        return;
    }
    if (!plan.stretched) {
        Pixel* d = f.target + plan.dstY * f.targetPitch + plan.dstX;
        const Pixel* s = f.source + plan.srcY * f.sourcePitch + plan.srcX;
        constexpr bool kFetch = !kCopy;
        for (int j = 0; kFetch && j < std::min(plan.height, kFetchAheadRows); ++j) {
            FetchRow(s + j * f.sourcePitch, plan.width);
            FetchRow(d + j * f.targetPitch, plan.width);
        }
        // Wide keyed mixes touch only the spans between long stretches of key pixels.
        const bool spans = Keyed && !kCopy && plan.width >= kSpanWidth;
        const CPlaneBase::KeySpans* keySpans = spans ? &sourcePlane.SpansOfKey() : nullptr;
        const std::uint32_t left = static_cast<std::uint32_t>(plan.srcX);
        const std::uint32_t right = left + static_cast<std::uint32_t>(plan.width);
        for (int j = 0; j < plan.height; ++j, d += f.targetPitch, s += f.sourcePitch) {
            if (kFetch && j + kFetchAheadRows < plan.height) {
                FetchRow(s + kFetchAheadRows * f.sourcePitch, plan.width);
                FetchRow(d + kFetchAheadRows * f.targetPitch, plan.width);
            }
            if (!spans) {
                RowOf<Op, Keyed, V>(d, s, plan.width, args);
                continue;
            }
            const int sy = plan.srcY + j;
            for (std::uint32_t k = keySpans->rowStart[sy], end = keySpans->rowStart[sy + 1]; k < end; ++k) {
                const CPlaneBase::KeySpan& span = keySpans->spans[k];
                const std::uint32_t from = std::max(span.start, left);
                const std::uint32_t to = std::min(span.start + span.length, right);
                if (from < to)
                    RowOf<Op, true, V>(d + (from - left), keySpans->pixels.data() + span.packed + (from - span.start),
                                       static_cast<int>(to - from), args);
            }
        }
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
        RowOf<Op, Keyed, V>(f.target + (plan.dstY + j) * f.targetPitch + plan.dstX, gathered.data(), plan.width,
                            args);
    }
}

template <class Op, bool Keyed>
void Execute(const CPlaneBase& sourcePlane, const Frame& f, const BlitPlan& plan, RowArgs args) {
    ExecuteWith<Op, Keyed, Lanes8>(sourcePlane, f, plan, args);
}

#if defined(__x86_64__) || defined(__i386__)
template <class Op, bool Keyed>
[[gnu::target("avx2"), gnu::flatten]] void ExecuteWide(const CPlaneBase& sourcePlane, const Frame& f, const BlitPlan& plan,
                                         RowArgs args) {
    ExecuteWith<Op, Keyed, Lanes16>(sourcePlane, f, plan, args);
}

// Asked once; the processor's feature table is filled first, since this runs among the
// static constructors.
const bool kCpuHasWideVectors = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
bool useWideVectors = kCpuHasWideVectors;
#endif

template <class Op, bool Keyed>
void Run(const CPlaneBase& sourcePlane, const Frame& f, const BlitPlan& plan, RowArgs args) {
#if defined(__x86_64__) || defined(__i386__)
    if (useWideVectors) return ExecuteWide<Op, Keyed>(sourcePlane, f, plan, args);
#endif
    Execute<Op, Keyed>(sourcePlane, f, plan, args);
}

} // namespace

bool UseWideLanes(bool wanted) {
#if defined(__x86_64__) || defined(__i386__)
    useWideVectors = wanted && kCpuHasWideVectors;
    return useWideVectors;
#else
    (void)wanted;
    return false;
#endif
}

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
    // The key spans are found before the target is written, which may be the source.
    if ((op == BlitOp::KeyedAdd || op == BlitOp::KeyedBlend) && !plan.stretched && plan.width >= kSpanWidth)
        source->SpansOfKey();
    const Frame frame{target.Pixels(), static_cast<std::size_t>(target.Width()), sourcePixels,
                      static_cast<std::size_t>(source->Width())};
    switch (op) {
    case BlitOp::Copy: Run<CopyOp, false>(*source, frame, plan, args); break;
    case BlitOp::Keyed: Run<CopyOp, true>(*source, frame, plan, args); break;
    case BlitOp::Add: Run<AddOp, false>(*source, frame, plan, args); break;
    case BlitOp::KeyedAdd: Run<AddOp, true>(*source, frame, plan, args); break;
    case BlitOp::AddScaled: Run<AddScaledOp, false>(*source, frame, plan, args); break;
    case BlitOp::Blend: Run<BlendOp, false>(*source, frame, plan, args); break;
    case BlitOp::KeyedBlend: Run<BlendOp, true>(*source, frame, plan, args); break;
    }
    return 0;
}

} // namespace platform::gfx
