// Frames of sample stage 1 played headless by the play scene, update and draw, without
// pacing: the stage's clock, scroll, backgrounds, scenery and events, the object passes and
// the layer draws onto the back plane. Reported as frames per second and as the share of a
// 60 Hz frame (16.67 ms) one frame takes; the figure is the median over the repetitions.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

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
    // The game reads its data from the working folder and writes system.dat there when the
    // main frame goes: play in a scratch folder that links to the sample data.
    namespace fs = std::filesystem;
    const fs::path previous = fs::current_path();
    const fs::path scratch = fs::temp_directory_path() / ("bench_playscene_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (const auto& entry : fs::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
        if (entry.path().filename().string()[0] != '.') fs::create_symlink(entry.path(), scratch / entry.path().filename());
    fs::current_path(scratch);
    SetBaseDirectory(scratch.string());
    auto main = std::make_unique<CTaviskSTGMain>();
    main->Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, false);
    main->ImageCache = std::make_unique<CTaviskSTGImageCache>();
    main->ImageCache->SetIdTable(ImageIdTable);
    main->SoundTable = std::make_unique<CTaviskSTGSoundTable>();
    auto scene = std::make_unique<CTaviskSTGPlayScene>();
    scene->LoadStage(1);
    if (scene->Stage->Backgrounds.empty()) state.SkipWithError("the sample stage did not load");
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
    fs::current_path(previous);
    fs::remove_all(scratch);
}

BENCHMARK(PlaySampleStage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
