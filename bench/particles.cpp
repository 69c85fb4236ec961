// One play frame of 5,000 live particle effects of one type: the layer's update and draw
// (where effects do their work), the move and delete passes, and new effects for those that
// ended, onto a 640 x 480 plane. Reported per effect and per drawn piece and frame; the skipped-frame variant
// runs the same logic with the clip globals empty, as the frame cycle does on a skipped frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>

#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "core/ObjectBase.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "effects/ParticleEffect.h"
#include "platform/gfx/Plane.h"

namespace {

constexpr int Population = 5000;
constexpr std::int32_t EffectLayer = 7;

// The effect pictures at their real cell sizes, lit so that the adds do real work.
class BenchHost : public CTaviskSTGMainFrameEffectHost {
  public:
    BenchHost() {
        Make(30, 160, 200);
        Make(31, 12, 24);
        Make(6, 10, 20);
        Make(5, 320, 320);
        for (int i = 0; i < 12; ++i)
            Make(84 + i, 64, 64);
    }
    CFastPlane* GetImage(std::int32_t id, bool) override {
        auto it = pictures.find(id);
        return it == pictures.end() ? nullptr : it->second.get();
    }
    void PlaySoundEffect(std::int32_t) override {}

  private:
    void Make(std::int32_t id, int w, int h) {
        auto plane = std::make_unique<CFastPlane>();
        plane->CreateBlank(w, h);
        plane->SetFillColour(0x306090);
        plane->FillArea(nullptr);
        pictures[id] = std::move(plane);
    }
    std::map<std::int32_t, std::unique_ptr<CFastPlane>> pictures;
};

void Spawn(std::int32_t type, int serial) {
    SpawnParticleEffect(type, 40 + serial * 37 % 560, 30 + serial * 53 % 320, 2, 0)->SetLayer(EffectLayer);
}

// Pieces drawn per effect of each type.
int PiecesOf(std::int32_t type) {
    switch (type) {
    case 1:
    case 4:
        return 32;
    case 3:
        return 4;
    default:
        return 10;
    }
}

void RunFrames(benchmark::State& state, std::int32_t type, bool skipped) {
    static BenchHost host;
    SetEffectHost(&host);
    SystemRand.Reseed(1);
    CFastPlane target;
    target.CreateBlank(640, 480);
    int serial = 0;
    // Spread the ages, so that effects end and start on every frame.
    for (int i = 0; i < Population; ++i) {
        Spawn(type, serial++);
        if (i % 8 == 7) CTaviskSTGObjectBase::DrawLayer(EffectLayer, nullptr);
    }
    if (skipped) PlayFieldClip = HudPanelClip = SkipDrawFlag = &EmptyClipRect;
    for (auto _ : state) {
        CTaviskSTGObjectBase::UpdateLayer(EffectLayer, nullptr);
        CGameObjectBase::MoveAll();
        CGameObjectBase::DeleteDead();
        for (auto n = CTaviskSTGObjectBase::LayerSize(EffectLayer); n < Population; ++n)
            Spawn(type, serial++);
        CTaviskSTGObjectBase::DrawLayer(EffectLayer, &target);
    }
    PlayFieldClip = &PlayFieldRect;
    HudPanelClip = &HudPanelRect;
    SkipDrawFlag = nullptr;
    KillObjectsUpTo(9999);
    SetEffectHost(nullptr);
    state.counters["effects"] = Population;
    state.counters["per_effect"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Population,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_piece"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Population * PiecesOf(type),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Particles(benchmark::State& state) {
    RunFrames(state, static_cast<std::int32_t>(state.range(0)), false);
}
void BM_ParticlesSkippedFrame(benchmark::State& state) {
    RunFrames(state, static_cast<std::int32_t>(state.range(0)), true);
}

// Argument: the effect type (1 sparks, 3 hit chips, 4 player-hit chips, 5 muzzle crosses,
// 99 star scatter).
BENCHMARK(BM_Particles)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Arg(99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParticlesSkippedFrame)->Arg(1)->Arg(3)->Arg(4)->Arg(5)->Arg(99)->Unit(benchmark::kMillisecond);

} // namespace
