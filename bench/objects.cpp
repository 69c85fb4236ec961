// One play frame of the object side: layer updates, the move pass and the delete pass, with
// 2,000 moving objects of which 500 end every frame and are replaced, as a screen full of
// bullets does. Reported per object and frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"

namespace {

constexpr int Population = 2000;
constexpr int KillsPerFrame = 500;
constexpr int Lifetime = Population / KillsPerFrame; // frames, so 500 end every frame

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
    int serial = 0;
    for (int i = 0; i < Population; ++i, ++serial) new BenchBullet(serial, 1 + i % Lifetime, inList);
    for (auto _ : state) {
        for (int n = LayerCount - 1; n >= 0; --n) CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
        CGameObjectBase::MoveAll();
        CGameObjectBase::DeleteDead();
        for (int i = 0; i < KillsPerFrame; ++i, ++serial) new BenchBullet(serial, Lifetime, inList);
    }
    if (CGameObjectBase::RegisteredCount() != Population) state.SkipWithError("population drifted");
    KillObjectsUpTo(9999);
    state.counters["objects"] = Population;
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Population,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ObjectFrame(benchmark::State& state) { RunFrames(state, true); }
void BM_ObjectFrameWithoutTypedList(benchmark::State& state) { RunFrames(state, false); }

BENCHMARK(BM_ObjectFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectFrameWithoutTypedList)->Unit(benchmark::kMicrosecond);

} // namespace
