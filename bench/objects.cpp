// One play frame of the object side: layer updates, the move pass and the delete pass, with
// N moving objects of which a quarter end every frame and are replaced, as a screen full of
// bullets does. Reported per object and frame (per_object, CPU time), for N from 500 to 8,000:
// the cost per object should stay flat (the goal: within 1.5 times from 500 to 8,000).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Repetitions.h"
#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"

namespace {

constexpr int Lifetime = 4; // frames, so a quarter of the objects end every frame

class BenchBullet : public CTaviskSTGObjectMove {
  public:
    BenchBullet(int serial, int life, bool inList) : life_(life) {
        static constexpr RECT source{0, 0, 8, 8};
        SetImage(nullptr, &source);
        SetHitSize(4, 4);
        SetPos(320, 192);
        SetAreaPercent(120);
        speed = 120 + serial % 200;
        SetDirection(serial * 7 % 360);
        SetLayer(10);
        if (inList) AddToList(TypedList::EnemyBullets);
    }
    void Update(CTaviskSTGMain*) override {
        if (--life_ <= 0) Kill();
    }

  private:
    int life_;
};

void RunFrames(benchmark::State& state, bool inList) {
    const int population = static_cast<int>(state.range(0));
    const int killsPerFrame = population / Lifetime;
    int serial = 0;
    for (int i = 0; i < population; ++i, ++serial) new BenchBullet(serial, 1 + i % Lifetime, inList);
    for (auto _ : state) {
        for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
        CGameObjectBase::MoveAll();
        CGameObjectBase::DeleteDead();
        for (int i = 0; i < killsPerFrame; ++i, ++serial) new BenchBullet(serial, Lifetime, inList);
    }
    if (CGameObjectBase::RegisteredCount() != static_cast<std::size_t>(population))
        state.SkipWithError("population drifted");
    KillObjectsUpTo(9999);
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * population,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ObjectFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_ObjectFrameWithoutTypedList(benchmark::State& state) { RunFrames(state, false); }

void Populations(benchmark::internal::Benchmark* b) {
    for (int n : {500, 1000, 2000, 4000, 8000}) b->Arg(n);
    b->ArgName("objects")->Unit(benchmark::kMicrosecond);
    MedianWithRange(b);
}

BENCHMARK(BM_ObjectFrame)->Apply(Populations);
BENCHMARK(BM_ObjectFrameWithoutTypedList)->Apply(Populations);

} // namespace
