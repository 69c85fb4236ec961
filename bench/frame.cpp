// The heavy frame: the real main frame on the headless backend (input, the scene loop's play
// frame with its updates and draws, the flash, the present onto the window's picture, the
// sound cool-downs and the pacer), with the mixer on a thread of its own as on a real audio
// device, over a stage kept crowded. Each repetition starts the game, plays until the crowd
// stands and then times `Frames` frames of play by the game thread's CPU time; it reports the
// median and the 99th percentile of a frame (median_ms, p99_ms; the goals are 1 and 1.5 ms)
// and what the frames held (objects, enemies, bullets, shots: medians over the timed frames;
// boss_percent, the share of them with a boss part in play), and the mixing thread's share
// of a core (sound_percent).
//
// Scenes: a row of `Scenes` names a stage and how it is played. The crowded one is a test
// stage written here from sample stage 1's enemy formations, one every beat; the boss rows
// fight sample stage 3's boss z3 with each heroine's weapons. The ship is invincible and fires
// all the time at full level, given power-up capsules through the warm-up that the automatic
// sequence takes up to full power, and enemy bullets and spark bursts are added before each
// frame up to a standing crowd (the stages' own enemies fire too few).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Repetitions.h"
#include "app/GamePieces.h"
#include "app/MainFrame.h"
#include "app/ProgramEntry.h"
#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"
#include "core/Random.h"
#include "effects/ParticleEffect.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyBase.h"
#include "platform/Backend.h"
#include "platform/audio/Mixer.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/input/KeyScript.h"
#include "player/Player.h"
#include "resources/File.h"
#include "stage/PlayScene.h"
#include "tools/lib/StageRunScenes.h"

namespace {

namespace fs = std::filesystem;

constexpr int PlayState = 3;
constexpr int Frames = 1200; // timed: 20 seconds of play
constexpr int SparkLayer = 5;
constexpr int CapsuleInterval = 4; // frames

struct Scene {
    const char* name;
    StageRun run;
    int warmUpFrames;     // played before the timed frames, while the crowd builds up
    const char* keys;     // the key script of the run
    bool invincible;      // the ship survives the crowd, so play goes on
    std::size_t bullets;  // enemy bullets kept in the field
    int sparksEveryFrame; // spark bursts added before each frame
};

// Stage 0 is the working folder's test stage.
StageRun FullPowerRun(int stage, int heroine, int measure) {
    StageRun run;
    run.stage = stage;
    run.heroine = heroine;
    run.difficulty = 3;
    run.level = 9;
    run.forceLevel = true;
    run.automaticPowerUp = true;
    run.measure = measure;
    return run;
}

// Sample stage 3's boss z3 comes with measure 37 and is fought, by a ship that does not aim
// at its core, for longer than the frames timed here; its entry takes the warm-up.
constexpr int BossStage = 3, BossMeasure = 37, BossWarmUp = 240;
constexpr const char* CrowdKeys = "0- Z\n120-200 Up\n260-420 Down\n480-560 Up\n";
constexpr const char* BossKeys = "0- Z\n100-140 Up\n400-480 Down\n700-780 Up\n1000-1080 Down\n";

const Scene Scenes[] = {
    {"crowded_test_stage", FullPowerRun(0, 0, 0), 600, CrowdKeys, true, 300, 4},
    {"boss_z3/heroine:0", FullPowerRun(BossStage, 0, BossMeasure), BossWarmUp, BossKeys, true, 300, 4},
    {"boss_z3/heroine:1", FullPowerRun(BossStage, 1, BossMeasure), BossWarmUp, BossKeys, true, 300, 4},
    {"boss_z3/heroine:2", FullPowerRun(BossStage, 2, BossMeasure), BossWarmUp, BossKeys, true, 300, 4},
    {"boss_z3/heroine:3", FullPowerRun(BossStage, 3, BossMeasure), BossWarmUp, BossKeys, true, 300, 4},
    {"boss_z3/heroine:4", FullPowerRun(BossStage, 4, BossMeasure), BossWarmUp, BossKeys, true, 300, 4},
    {"boss_z3/heroine:5", FullPowerRun(BossStage, 5, BossMeasure), BossWarmUp, BossKeys, true, 300, 4},
};

// Sample stage 1's formations, one every beat of every measure, over the stage's backdrop.
std::string CrowdedStageScript() {
    static const char* const codes[] = {"a1", "b1", "c1", "f1", "a2", "b2", "c2", "f2", "a3", "b3", "c3",
                                        "f3", "a4", "b4", "c4", "f4", "a5", "b5", "c5", "f5", "k1"};
    std::string script = "// a crowded test stage for bench_frame\r\n#BACKGROUND GameData/Stage01/back1.bmp\r\n"
                         "#SPEED 4\r\n#BGM Pomvale08\r\n#001xx:BGLOOP=90\r\n";
    int k = 0;
    for (int measure = 2; measure < 400; ++measure) {
        char line[32];
        std::snprintf(line, sizeof line, "#%03de1:", measure);
        script += line;
        for (int beat = 0; beat < 4; ++beat, ++k) script += codes[k % std::size(codes)];
        script += "\r\n";
    }
    return script;
}

double ThreadSeconds(clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

bool BossInPlay() {
    for (CTaviskSTGObjectMove* enemy : ObjectLists[TypedList::Enemies])
        if (auto* part = dynamic_cast<CTaviskSTGEnemy3*>(enemy); part && part->alive) return true;
    return false;
}

// A folder of links to the sample data with the crowded test stage: the game reads its data
// from the working folder and writes system.dat there when it ends.
class Scratch {
  public:
    Scratch() : previous(fs::current_path()) {
        folder = fs::temp_directory_path() / ("bench_frame_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        const fs::path testStage(u8"test\u9762.txt");
        for (const auto& entry : fs::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
            if (entry.path().filename().string()[0] != '.' && entry.path().filename() != testStage)
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        std::ofstream(folder / testStage, std::ios::binary) << CrowdedStageScript();
        fs::current_path(folder);
    }
    ~Scratch() {
        fs::current_path(previous);
        fs::remove_all(folder);
    }

  private:
    fs::path previous, folder;
};

void HeavyFrame(benchmark::State& state, const Scene& scene) {
    platform::UseBackend(platform::Backend::Headless);
    platform::audio::Mixer::MixHeadlessOnOwnThread();
    Scratch scratch;
    std::vector<platform::input::KeyScriptRange> keys;
    std::string error;
    if (!platform::input::ParseKeyScript(scene.keys, keys, error)) state.SkipWithError(error.c_str());

    std::vector<double> frameMs, objects, enemies, bullets, shots;
    double bossFrames = 0;
    double soundSeconds = 0, playSeconds = 0;
    for (auto _ : state) {
        frameMs.clear();
        objects.clear(), enemies.clear(), bullets.clear(), shots.clear();
        bossFrames = 0;
        namespace headless = platform::headless;
        headless::ResetWindows();
        platform::input::SetKeyScript(keys);
        InitBaseDirectory();
        UseFileLayerForPlatformReads();
        CTaviskSTGGamePieces pieces;
        int playFrames = 0;
        double frameStart = 0, processStart = 0, threadStart = 0;
        headless::SetMainWindowPumpListener([&](int pump) {
            if (pump == 1 && MainFrame) {
                MainFrame->SetScenes(MakeStageRunScenes(scene.run));
                SetPlayPieces(&pieces);
            }
            const double now = ThreadSeconds();
            const bool playing = MainFrame && MainFrame->PlayScene && MainFrame->MainSceneState == PlayState;
            if (playing && ++playFrames > scene.warmUpFrames) {
                if (playFrames == scene.warmUpFrames + 1) {
                    processStart = ThreadSeconds(CLOCK_PROCESS_CPUTIME_ID);
                    threadStart = now;
                } else {
                    frameMs.push_back(1e3 * (now - frameStart));
                    objects.push_back(static_cast<double>(CGameObjectBase::RegisteredCount()));
                    shots.push_back(static_cast<double>(ObjectLists[TypedList::PlayerShots].size()));
                    enemies.push_back(static_cast<double>(ObjectLists[TypedList::Enemies].size()));
                    bullets.push_back(static_cast<double>(ObjectLists[TypedList::EnemyBullets].size()));
                    bossFrames += BossInPlay();
                }
                if (static_cast<int>(frameMs.size()) == Frames) {
                    // Everything that ran besides the game thread: the mixer's.
                    soundSeconds += ThreadSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - (now - threadStart);
                    playSeconds += Frames / 60.0;
                    headless::CloseMainWindowAtPump(pump + 1);
                }
            }
            // The crowd, between frames and not timed.
            if (playing) {
                if (scene.invincible && MainFrame->Player) MainFrame->Player->invincible = true;
                // Power-up capsules through the warm-up, which the automatic sequence takes
                // until every weapon is at its full power.
                if (playFrames <= scene.warmUpFrames && playFrames % CapsuleInterval == 0 && MainFrame->Player)
                    MainFrame->Player->TakePowerCapsule();
                for (std::size_t n = ObjectLists[TypedList::EnemyBullets].size(); n < scene.bullets; ++n)
                    FireEnemyBullet(600 - SystemRandom(80), 16 + SystemRandom(352), SystemRandom(4), 0);
                for (int i = 0; i < scene.sparksEveryFrame; ++i)
                    if (CTaviskSTGObjectBase* sparks =
                            SpawnParticleEffect(ParticleType::Sparks, SystemRandom(640), SystemRandom(384), 2, 0))
                        sparks->SetLayer(SparkLayer);
            }
            frameStart = ThreadSeconds();
        });
        ScreenModeChoice = 1;
        StartGame();
        SetPlayPieces(nullptr);
        headless::SetMainWindowPumpListener(nullptr);
        if (static_cast<int>(frameMs.size()) < Frames) {
            state.SkipWithError("play ended before the frames were timed");
            break;
        }
        state.SetIterationTime(1e-3 * Percentile(frameMs, 0.5));
    }
    if (frameMs.empty()) return;
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["objects"] = Percentile(objects, 0.5);
    state.counters["enemies"] = Percentile(enemies, 0.5);
    state.counters["bullets"] = Percentile(bullets, 0.5);
    state.counters["shots"] = Percentile(shots, 0.5);
    state.counters["boss_percent"] = 100.0 * bossFrames / static_cast<double>(frameMs.size());
    state.counters["sound_percent"] = 100.0 * soundSeconds / std::max(playSeconds, 1e-9);
}

[[maybe_unused]] const bool registered = [] {
    for (const Scene& scene : Scenes)
        benchmark::RegisterBenchmark((std::string("HeavyFrame/") + scene.name).c_str(), HeavyFrame, scene)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Apply([](benchmark::internal::Benchmark* b) { MedianWithRange(b); });
    return true;
}();

} // namespace
