// Our blitters side by side with SDL_BlitSurface, on an RGB565 640 x 480 target.
//
// Sprites: the frames that decide real frames draw 1,000 different sprites (a working set
// past the L2 cache from 32 px up), discs and rings on the green key (additive ones on black),
// 16, 32 and 64 px, at the blend ratios the game uses most (100 and 128). Each benchmark draws
// 1,000 sprites at the same places with ours, with SDL's run-length path and with SDL's plain
// path, in turns within every iteration, and reports CPU time per sprite (ours) and how many
// times faster ours is: vs_rle and vs_plain (SDL's time over ours). The target is read back
// into the cache before each turn, as the background has just been drawn on the back plane.
// `sprites`: 0 draws one sprite 1,000 times (always in the cache), 1 a thousand different ones
// (from wherever the other turns left them, mostly the last-level cache), 2 a thousand
// different ones from memory (the caches are emptied first).
//
// The older comparisons with pixman follow: one disc sprite drawn 1,000 times, in Mpix/s.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>
#include <time.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Repetitions.h"
#include "platform/gfx/Plane.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kSprites = 1000;
constexpr std::uint16_t kKey = 0x07E0;

struct Point {
    int x, y;
};

// Fixed positions, some sprites cut by the screen edges.
std::vector<Point> Positions(int size) {
    std::vector<Point> points(kSprites);
    std::uint32_t s = 12345;
    for (auto& p : points) {
        s = s * 1664525u + 1013904223u;
        p.x = static_cast<int>((s >> 8) % (kWidth + size)) - size / 2;
        s = s * 1664525u + 1013904223u;
        p.y = static_cast<int>((s >> 8) % (kHeight + size)) - size / 2;
    }
    return points;
}

enum class Shape { Disc, Ring };

bool InDisc(int x, int y, int size) {
    const int r2 = 4 * (x - size / 2) * (x - size / 2) + 4 * (y - size / 2) * (y - size / 2);
    return r2 <= size * size;
}

// A ring a quarter of the sprite wide: many short runs, as explosions and halos have.
bool InShape(Shape shape, int x, int y, int size) {
    const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
    const int r2 = dx * dx + dy * dy;
    if (shape == Shape::Disc) return r2 <= size * size;
    return r2 <= size * size && 4 * r2 >= size * size;
}

std::uint16_t SpritePixel(int x, int y) { return static_cast<std::uint16_t>(((x * 7) << 11) | ((y * 5 & 63) << 5) | 9); }

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Reads through more memory than the caches hold.
void EmptyCaches() {
    static std::vector<std::uint64_t> sweep(40u << 17); // 40 MB, past the 32 MB of the last level
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < sweep.size(); i += 8) sum += sweep[i]++;
    benchmark::DoNotOptimize(sum);
}

void ReadBack(const void* pixels, std::size_t bytes) {
    const auto* p = static_cast<const std::uint8_t*>(pixels);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < bytes; i += 64) sum += p[i];
    benchmark::DoNotOptimize(sum);
}

enum class Op { KeyedCopy, Blend, KeyedBlend, Add, KeyedAdd };

bool IsKeyed(Op op) { return op == Op::KeyedCopy || op == Op::KeyedBlend || op == Op::KeyedAdd; }
bool IsAdditive(Op op) { return op == Op::Add || op == Op::KeyedAdd; }

// The same 1,000 sprites for us and for SDL (twice: one run-length encoded), each with pixels
// of its own.
struct SpriteSet {
    SpriteSet(Op op, Shape shape, int size, int alpha) {
        // Additive pictures lie on black, which adds nothing; the others on the green key.
        const std::uint16_t outside = IsAdditive(op) ? 0 : kKey;
        for (int i = 0; i < kSprites; ++i) {
            auto ours = std::make_unique<CFastPlane>();
            ours->CreateBlank(size, size);
            ours->SetKeyInPixelFormat(outside);
            SDL_Surface* rle = SDL_CreateRGBSurfaceWithFormat(0, size, size, 16, SDL_PIXELFORMAT_RGB565);
            SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, size, size, 16, SDL_PIXELFORMAT_RGB565);
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    std::uint16_t v = outside;
                    if (InShape(shape, x, y, size)) {
                        v = static_cast<std::uint16_t>(SpritePixel(x, y) + 97 * i);
                        if (v == outside) v = 1;
                    }
                    ours->SetPixel(x, y, v);
                    for (SDL_Surface* s : {rle, plain})
                        reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] = v;
                }
            for (SDL_Surface* s : {rle, plain}) {
                if (IsKeyed(op)) SDL_SetColorKey(s, SDL_TRUE, outside);
                if (op == Op::Blend || op == Op::KeyedBlend) SDL_SetSurfaceAlphaMod(s, static_cast<Uint8>(alpha));
                SDL_SetSurfaceBlendMode(s, IsAdditive(op)       ? SDL_BLENDMODE_ADD
                                           : op == Op::KeyedCopy ? SDL_BLENDMODE_NONE
                                                                 : SDL_BLENDMODE_BLEND);
            }
            SDL_SetSurfaceRLE(rle, 1);
            sprites.push_back(std::move(ours));
            sdlRle.push_back(rle);
            sdlPlain.push_back(plain);
        }
    }
    ~SpriteSet() {
        for (SDL_Surface* s : sdlRle) SDL_FreeSurface(s);
        for (SDL_Surface* s : sdlPlain) SDL_FreeSurface(s);
    }
    std::vector<std::unique_ptr<CFastPlane>> sprites;
    std::vector<SDL_Surface*> sdlRle, sdlPlain;
};

void DrawOurs(CFastPlane& screen, const CFastPlane& sprite, Op op, int alpha, Point p) {
    const auto a = static_cast<std::uint8_t>(alpha);
    switch (op) {
    case Op::KeyedCopy: screen.KeyedBlit(&sprite, p.x, p.y); break;
    case Op::Blend: screen.BlendByAlpha(&sprite, p.x, p.y, a); break;
    case Op::KeyedBlend: screen.KeyedBlendByAlpha(&sprite, p.x, p.y, a); break;
    case Op::Add: screen.AddBlit(&sprite, p.x, p.y); break;
    case Op::KeyedAdd: screen.KeyedAddBlit(&sprite, p.x, p.y); break;
    }
}

// Which sprites a frame draws: one sprite 1,000 times (always in the cache), 1,000 different
// ones, or 1,000 different ones read from memory.
enum Working { OneSprite = 0, Thousand = 1, ThousandCold = 2 };

void SideBySide(benchmark::State& state, Op op, Shape shape, int alpha) {
    const int size = static_cast<int>(state.range(0));
    const auto working = static_cast<Working>(state.range(1));
    const bool cold = working == ThousandCold;
    auto pick = [working](int i) { return working == OneSprite ? 0 : i; };
    SpriteSet set(op, shape, size, alpha);
    const auto points = Positions(size);
    CFastPlane screen;
    screen.CreateBlank(kWidth, kHeight);
    screen.SetFillColour(0x402010);
    screen.FillArea(nullptr);
    SDL_Surface* sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(sdlScreen, nullptr, 0x4104);

    auto ours = [&] {
        for (int i = 0; i < kSprites; ++i) DrawOurs(screen, *set.sprites[pick(i)], op, alpha, points[i]);
        benchmark::DoNotOptimize(screen.Pixels());
    };
    auto sdl = [&](const std::vector<SDL_Surface*>& sprites) {
        for (int i = 0; i < kSprites; ++i) {
            SDL_Rect at{points[i].x, points[i].y, size, size};
            SDL_BlitSurface(sprites[pick(i)], nullptr, sdlScreen, &at);
        }
        benchmark::DoNotOptimize(sdlScreen->pixels);
    };
    // The back plane is in the cache when sprites are drawn on it, after the background.
    auto timed = [&](auto&& draw, const void* target) {
        if (cold) EmptyCaches();
        ReadBack(target, kWidth * kHeight * 2);
        const double start = ThreadSeconds();
        draw();
        return ThreadSeconds() - start;
    };
    // The first draw of each makes SDL's run-length data and our key runs.
    ours();
    sdl(set.sdlRle);
    sdl(set.sdlPlain);
    double oursTotal = 0, rleTotal = 0, plainTotal = 0;
    for (auto _ : state) {
        const double t = timed(ours, screen.Pixels());
        oursTotal += t;
        rleTotal += timed([&] { sdl(set.sdlRle); }, sdlScreen->pixels);
        plainTotal += timed([&] { sdl(set.sdlPlain); }, sdlScreen->pixels);
        state.SetIterationTime(t);
    }
    state.counters["ns_per_sprite"] = 1e9 * oursTotal / (static_cast<double>(state.iterations()) * kSprites);
    state.counters["vs_rle"] = rleTotal / oursTotal;
    state.counters["vs_plain"] = plainTotal / oursTotal;
    SDL_FreeSurface(sdlScreen);
}

void Sizes(benchmark::internal::Benchmark* b, Working working) {
    b->ArgNames({"px", "sprites"});
    for (int size : {16, 32, 64}) b->Args({size, working});
    // Emptying the caches takes far longer than the frames.
    b->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(working == ThousandCold ? 20 : 60);
    MedianWithRange(b);
}
void InCache(benchmark::internal::Benchmark* b) { Sizes(b, OneSprite); }
void Different(benchmark::internal::Benchmark* b) { Sizes(b, Thousand); }
void FromMemory(benchmark::internal::Benchmark* b) { Sizes(b, ThousandCold); }

// sprites:0 one sprite, 1 a thousand, 2 a thousand from memory.
#define SIDE_BY_SIDE(name, op, shape, alpha)                                                                        \
    BENCHMARK_CAPTURE(SideBySide, name, op, shape, alpha)->Apply(InCache);                                          \
    BENCHMARK_CAPTURE(SideBySide, name, op, shape, alpha)->Apply(Different);                                        \
    BENCHMARK_CAPTURE(SideBySide, name, op, shape, alpha)->Apply(FromMemory)
SIDE_BY_SIDE(keyed_copy_disc, Op::KeyedCopy, Shape::Disc, 255);
SIDE_BY_SIDE(keyed_copy_ring, Op::KeyedCopy, Shape::Ring, 255);
SIDE_BY_SIDE(blend100_disc, Op::Blend, Shape::Disc, 100);
SIDE_BY_SIDE(blend128_disc, Op::Blend, Shape::Disc, 128);
SIDE_BY_SIDE(keyed_blend100_disc, Op::KeyedBlend, Shape::Disc, 100);
SIDE_BY_SIDE(keyed_blend100_ring, Op::KeyedBlend, Shape::Ring, 100);
SIDE_BY_SIDE(keyed_blend128_disc, Op::KeyedBlend, Shape::Disc, 128);
SIDE_BY_SIDE(keyed_blend128_ring, Op::KeyedBlend, Shape::Ring, 128);
SIDE_BY_SIDE(add_disc, Op::Add, Shape::Disc, 255);
SIDE_BY_SIDE(keyed_add_disc, Op::KeyedAdd, Shape::Disc, 255);
SIDE_BY_SIDE(keyed_add_ring, Op::KeyedAdd, Shape::Ring, 255);

// --- One disc sprite drawn 1,000 times, with pixman beside SDL.

CFastPlane OurSprite(int size) {
    CFastPlane p;
    p.CreateBlank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) p.SetPixel(x, y, InDisc(x, y, size) ? SpritePixel(x, y) : kKey);
    p.SetKeyColour(0x00FF00);
    return p;
}

CFastPlane OurScreen() {
    CFastPlane p;
    p.CreateBlank(kWidth, kHeight);
    p.SetFillColour(0x402010);
    p.FillArea(nullptr);
    return p;
}

void Report(benchmark::State& state, int size) {
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSprites * size * size / 1e6,
                                                  benchmark::Counter::kIsRate);
}

enum PixmanOp { Keyed, Blend, Add, PixelAlpha };

void Ours(benchmark::State& state, PixmanOp op) {
    const int size = static_cast<int>(state.range(0));
    CFastPlane screen = OurScreen();
    const CFastPlane sprite = OurSprite(size);
    const auto points = Positions(size);
    for (auto _ : state) {
        for (const Point& p : points) {
            switch (op) {
            case Keyed: screen.KeyedBlit(&sprite, p.x, p.y); break;
            case Blend: screen.KeyedBlendByAlpha(&sprite, p.x, p.y, 128); break;
            case Add: screen.AddBlit(&sprite, p.x, p.y); break;
            case PixelAlpha: screen.AlphaChannelBlitWithAlpha(&sprite, p.x, p.y, 200); break;
            }
        }
        benchmark::DoNotOptimize(screen.Pixels());
    }
    Report(state, size);
}

// pixman has no colour key: the keyed copy is compared with OVER of a sprite whose alpha
// is 0 or 255, the constant blend with OVER through a solid mask, the per-pixel alpha
// with OVER of an alpha sprite.
void Pixman(benchmark::State& state, PixmanOp op) {
    const int size = static_cast<int>(state.range(0));
    std::vector<std::uint16_t> screenPixels(kWidth * kHeight, 0x4104);
    pixman_image_t* screen =
        pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, reinterpret_cast<std::uint32_t*>(screenPixels.data()),
                                 kWidth * 2);
    std::vector<std::uint32_t> argb(size * size);
    std::vector<std::uint16_t> rgb(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint16_t v = InDisc(x, y, size) ? SpritePixel(x, y) : 0;
            rgb[y * size + x] = v;
            const std::uint32_t c = ((v >> 11) << 19) | (((v >> 5) & 63) << 10) | ((v & 31) << 3);
            const std::uint32_t a = !InDisc(x, y, size) ? 0 : op == PixelAlpha ? 0xC8 : 0xFF;
            // Premultiplied.
            const std::uint32_t r = ((c >> 16) & 255) * a / 255, g = ((c >> 8) & 255) * a / 255, b = (c & 255) * a / 255;
            argb[y * size + x] = a << 24 | r << 16 | g << 8 | b;
        }
    pixman_image_t* sprite =
        op == Add ? pixman_image_create_bits(PIXMAN_r5g6b5, size, size, reinterpret_cast<std::uint32_t*>(rgb.data()),
                                             ((size * 2 + 3) / 4) * 4)
                  : pixman_image_create_bits(PIXMAN_a8r8g8b8, size, size, argb.data(), size * 4);
    pixman_color_t half{0, 0, 0, 0x8080};
    pixman_image_t* mask = op == Blend ? pixman_image_create_solid_fill(&half) : nullptr;
    const auto points = Positions(size);
    for (auto _ : state) {
        for (const Point& p : points)
            pixman_image_composite32(op == Add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, sprite, mask, screen, 0, 0, 0, 0,
                                     p.x, p.y, size, size);
        benchmark::DoNotOptimize(screenPixels.data());
    }
    Report(state, size);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(sprite);
    pixman_image_unref(screen);
}

void PixmanSizes(benchmark::internal::Benchmark* b) {
    for (int size : {8, 16, 32, 64}) b->Arg(size);
}

void FullFrameOurs(benchmark::State& state) {
    CFastPlane screen = OurScreen(), frame = OurScreen();
    for (auto _ : state) {
        screen.CopyBlit(&frame, 0, 0);
        benchmark::DoNotOptimize(screen.Pixels());
    }
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                                                  benchmark::Counter::kIsRate);
}

void FullFrameMemcpy(benchmark::State& state) {
    std::vector<std::uint16_t> a(kWidth * kHeight, 1), b(kWidth * kHeight, 2);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), a.size() * 2);
        benchmark::DoNotOptimize(a.data());
    }
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                                                  benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(Ours, keyed, Keyed)->Apply(PixmanSizes);
BENCHMARK_CAPTURE(Pixman, keyed_as_binary_alpha, Keyed)->Apply(PixmanSizes);
BENCHMARK_CAPTURE(Ours, blend, Blend)->Apply(PixmanSizes);
BENCHMARK_CAPTURE(Pixman, blend, Blend)->Apply(PixmanSizes);
BENCHMARK_CAPTURE(Ours, add, Add)->Apply(PixmanSizes);
BENCHMARK_CAPTURE(Pixman, add, Add)->Apply(PixmanSizes);
BENCHMARK_CAPTURE(Ours, pixel_alpha, PixelAlpha)->Apply(PixmanSizes);
BENCHMARK_CAPTURE(Pixman, pixel_alpha, PixelAlpha)->Apply(PixmanSizes);
BENCHMARK(FullFrameOurs);
BENCHMARK(FullFrameMemcpy);
