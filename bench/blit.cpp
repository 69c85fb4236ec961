// Our blitters side by side with SDL_BlitSurface (plain and RLE) and pixman, on the same
// RGB565 640 x 480 target and the same sprites: discs on the green key, 1,000 per frame.
// Each benchmark reports Mpix/s of sprite area drawn.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <cstring>
#include <vector>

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

bool InDisc(int x, int y, int size) {
    const int r2 = 4 * (x - size / 2) * (x - size / 2) + 4 * (y - size / 2) * (y - size / 2);
    return r2 <= size * size;
}

std::uint16_t SpritePixel(int x, int y) { return static_cast<std::uint16_t>(((x * 7) << 11) | ((y * 5 & 63) << 5) | 9); }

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

enum Op { Keyed, Blend, Add, PixelAlpha };

void Ours(benchmark::State& state, Op op) {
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

SDL_Surface* SdlSprite(int size, bool perPixelAlpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, perPixelAlpha ? 32 : 16,
                                                    perPixelAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint16_t v = InDisc(x, y, size) ? SpritePixel(x, y) : kKey;
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            if (perPixelAlpha) {
                const std::uint32_t rgb = ((v >> 11) << 19) | (((v >> 5) & 63) << 10) | ((v & 31) << 3);
                reinterpret_cast<std::uint32_t*>(row)[x] = (v == kKey ? 0u : 0xC8000000u) | rgb;
            } else {
                reinterpret_cast<std::uint16_t*>(row)[x] = v;
            }
        }
    return s;
}

void Sdl(benchmark::State& state, Op op, bool rle) {
    const int size = static_cast<int>(state.range(0));
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(screen, nullptr, 0x4104);
    SDL_Surface* sprite = SdlSprite(size, op == PixelAlpha);
    if (op != PixelAlpha) SDL_SetColorKey(sprite, SDL_TRUE, kKey);
    if (op == Blend) SDL_SetSurfaceAlphaMod(sprite, 128);
    SDL_SetSurfaceBlendMode(sprite, op == Add ? SDL_BLENDMODE_ADD : op == Keyed ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (rle) SDL_SetSurfaceRLE(sprite, 1);
    const auto points = Positions(size);
    for (auto _ : state) {
        for (const Point& p : points) {
            SDL_Rect at{p.x, p.y, size, size};
            SDL_BlitSurface(sprite, nullptr, screen, &at);
        }
        benchmark::DoNotOptimize(screen->pixels);
    }
    Report(state, size);
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(screen);
}

// pixman has no colour key: the keyed copy is compared with OVER of a sprite whose alpha
// is 0 or 255, the constant blend with OVER through a solid mask, the per-pixel alpha
// with OVER of an alpha sprite.
void Pixman(benchmark::State& state, Op op) {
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

void Sizes(benchmark::internal::Benchmark* b) {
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

BENCHMARK_CAPTURE(Ours, keyed, Keyed)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, keyed, Keyed, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, keyed_rle, Keyed, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Pixman, keyed_as_binary_alpha, Keyed)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, blend, Blend)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, blend, Blend, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, blend_rle, Blend, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Pixman, blend, Blend)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, add, Add)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, add, Add, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, add_rle, Add, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Pixman, add, Add)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, pixel_alpha, PixelAlpha)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, pixel_alpha, PixelAlpha, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Sdl, pixel_alpha_rle, PixelAlpha, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Pixman, pixel_alpha, PixelAlpha)->Apply(Sizes);
BENCHMARK(FullFrameOurs);
BENCHMARK(FullFrameMemcpy);
