// Frames of sample stage 1 played headless by the play scene, update and draw, without
// pacing: the stage's clock, scroll, backgrounds, scenery and events, the object passes and
// the layer draws onto the back plane. Reported as frames per second and as the share of a
// 60 Hz frame (16.67 ms) one frame takes; the figure is the median over the repetitions.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/MainFrame.h"
#include "core/GameObjectBase.h"
#include "input/Input.h"
#include "platform/Backend.h"
#include "platform/display/FastDraw.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "resources/ImageIdTable.h"
#include "resources/SoundTable.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

constexpr double FrameBudgetSeconds = 1.0 / 60.0;
// Frames per scene: about 33 seconds of the stage, then a fresh scene, so that the run does
// not drift into the stage's end.
constexpr int FramesPerScene = 2000;

void PlaySampleStage(benchmark::State& state) {
    platform::UseBackend(platform::Backend::Headless);
    SetBaseDirectory(LARKWIND_SAMPLE_DATA_DIR);
    auto main = std::make_unique<CTaviskSTGMain>();
    main->Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, false);
    main->ImageCache = std::make_unique<CTaviskSTGImageCache>();
    main->ImageCache->SetIdTable(ImageIdTable);
    main->SoundTable = std::make_unique<CTaviskSTGSoundTable>();
    auto scene = std::make_unique<CTaviskSTGPlayScene>();
    scene->LoadStage(1);
    int frames = 0;
    for (auto _ : state) {
        if (frames == FramesPerScene) {
            state.PauseTiming();
            scene.reset();
            scene = std::make_unique<CTaviskSTGPlayScene>();
            scene->LoadStage(1);
            frames = 0;
            state.ResumeTiming();
        }
        main->Input->Poll();
        benchmark::DoNotOptimize(scene->Step());
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Elapsed time over the frames' budget, in percent.
    state.counters["budget_percent"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * FrameBudgetSeconds / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    scene.reset();
    main.reset();
    MainFrame = nullptr;
}

BENCHMARK(PlaySampleStage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
