// Frames of sample stage 1 played headless by the play scene, update and draw, without
// pacing: the stage's clock, scroll, backgrounds, scenery and events, the game's pieces of
// play (the enemies it spawns and the ship, flying without input), the object passes and the
// layer draws onto the back plane. Reported as frames per second and as the share of a
// 60 Hz frame (16.67 ms) one frame takes; the figure is the median over the repetitions.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GamePieces.h"
#include "app/MainFrame.h"
#include "frontend/StageSelectList.h"
#include "player/PlayerPieces.h"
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

namespace fs = std::filesystem;

constexpr double FrameBudgetSeconds = 1.0 / 60.0;
// Frames per scene: about 33 seconds of the stage, then a fresh ship and scene, so that the
// run does not drift into the stage's end (the idle ship is shot down a little later).
constexpr int FramesPerScene = 2000;

// The game as the main loop has it after its start-up, made once for the whole run as the
// game makes it once (some pictures are read once per run), in a scratch folder: the game
// reads its data from the working folder and writes system.dat there when the main frame goes.
class Game {
public:
    Game() {
        platform::UseBackend(platform::Backend::Headless);
        previous = fs::current_path();
        scratch = fs::temp_directory_path() / ("bench_playscene_" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        for (const auto& entry : fs::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
            if (entry.path().filename().string()[0] != '.')
                fs::create_symlink(entry.path(), scratch / entry.path().filename());
        fs::current_path(scratch);
        SetBaseDirectory(scratch.string());
        main = std::make_unique<CTaviskSTGMain>();
        main->Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, false);
        main->ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main->SoundTable = std::make_unique<CTaviskSTGSoundTable>();
        // The loading steps of the start-up.
        main->PreloadImages();
        main->SetUpSoundEffects();
        LoadStageSelectList();
        SetPlayPieces(&pieces);
    }
    ~Game() {
        SetPlayPieces(nullptr);
        main.reset();
        fs::current_path(previous);
        fs::remove_all(scratch);
    }
    // As the main loop sets a game up: the ship first, then the scene with its stage.
    void Start() {
        CreatePlayerShip(*main, 0);
        main->PlayScene = new CTaviskSTGPlayScene();
        main->PlayScene->LoadStage(1);
    }
    // And as it leaves play: the ship goes first.
    void End() {
        DeletePlayerShip(*main);
        delete main->PlayScene;
        main->PlayScene = nullptr;
    }
    int Frame() {
        main->Input->Poll();
        return main->PlayScene->Step();
    }
    bool StageLoaded() const { return !main->PlayScene->Stage->Backgrounds.empty(); }

private:
    fs::path previous, scratch;
    std::unique_ptr<CTaviskSTGMain> main;
    CTaviskSTGGamePieces pieces;
};

void PlaySampleStage(benchmark::State& state) {
    static Game game;
    game.Start();
    if (!game.StageLoaded()) state.SkipWithError("the sample stage did not load");
    int frames = 0;
    for (auto _ : state) {
        if (frames == FramesPerScene) {
            state.PauseTiming();
            game.End();
            game.Start();
            frames = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(game.Frame());
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Elapsed time over the frames' budget, in percent.
    state.counters["budget_percent"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * FrameBudgetSeconds / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game.End();
}

BENCHMARK(PlaySampleStage)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
