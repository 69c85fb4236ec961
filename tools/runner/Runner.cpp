// The frame runner: runs the real game on the headless backend for a number of frames, past
// the screen-mode dialog (as if "window" had been answered), with a key script, and prints one
// line of state per frame. The back plane of chosen frames is written as 24-bit BMP files.
//
//   runner [--window] [--frames N] [--keys FILE] [--shot FRAME]... [--out FOLDER] [--data FOLDER]
//          [--hash] [--stage N [--demo] [--heroine H] [--name NAME] [--difficulty D] [--level L] [--auto]
//          [--measure M]] [--pilot]
//
// --hash adds a hash of the back plane to every line ("plane 1234abcd"). It is left out unless
// asked: hashing the whole plane takes well over half the time of a stage frame itself.
//
// --window runs the same on the SDL backend: a real window, real time at 60 frames a second,
// sound, and the keyboard and pad, so a stage can be played by hand. It has no frame limit
// unless --frames is given (the run ends with Escape, the close box, or after the stage); a
// key script, when given, drives the keys in place of the keyboard, so a scripted run can be
// watched.
//
// Without --stage the runner plays the whole game from the start-up logo on, as the program
// does. With --stage the logo and the title are stood in for (tools/lib/StageRunScenes.h):
// the main loop loads stage N on difficulty D and plays it until the play scene ends it, then
// quits; --demo plays it as an attract demo from "GameData/demo/Key" + NAME + ".dat" (NAME
// defaults to Lumi); stage 89 played without --demo records "Key" + NAME + ".dat" in the data
// folder, as stage 89 chosen in the stage select does. --level gives a demo its level and,
// without --demo, plays at that level in place of the stored one; --auto takes the power-ups
// in automatic mode (else manual, as the title records). --measure skips the stage's timeline
// to measure M after the play's first frame, so that a later part of a stage (a boss) can be
// looked at without flying the whole stage. While a stage plays, each line also
// carries the game (stage, heroine, difficulty), then the play state (stage/PlayScene.h's
// DescribePlayFrame) and its hash; the last line hashes all play states.
//
// --pilot flies the ship by the scripted pilot of tools/lib/ScriptedPilot.h in place of keys:
// she cannot be shot down and lines up with the boss, the shot held, so a stage's bosses can
// be watched to their end.
//
// The key script's format is the headless key script's (platform/input/KeyScript.h): lines of
// "<first>[-[<last>]] <key> <key> ...", frames counted from 0.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "app/GamePieces.h"
#include "app/MainFrame.h"
#include "app/ProgramEntry.h"
#include "core/DrawClips.h"
#include "platform/Backend.h"
#include "platform/gfx/Plane.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/input/KeyScript.h"
#include "platform/input/KeySource.h"
#include "platform/sdl/SdlWindow.h"
#include "resources/File.h"
#include "player/Player.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"
#include "tools/lib/ScriptedPilot.h"
#include "tools/lib/StageRunScenes.h"

namespace {

struct Options {
    bool window = false;
    bool hashPlane = false;
    bool pilot = false;
    int frames = -1; // -1: 600 headless, no limit in a window
    std::string keysFile;
    std::set<int> shots;
    std::string outFolder = ".";
    std::string dataFolder;
    bool stageRun = false;
    StageRun run;
    std::string heroineName = "Lumi";
};

// The game's pieces, but while there is no ship the heroine's name that names demo
// files comes from the command line.
struct RunnerPieces : CTaviskSTGGamePieces {
    std::string name;
    std::string PlayerHeroineName() override {
        std::string own = CTaviskSTGGamePieces::PlayerHeroineName();
        return own.empty() ? name : own;
    }
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: runner [--window] [--frames N] [--keys FILE] [--shot FRAME]... [--out FOLDER] [--data FOLDER] [--hash]\n"
        "              [--stage N [--demo] [--heroine H] [--name NAME] [--difficulty D] [--level L] [--auto]\n"
        "               [--measure M]] [--pilot]\n");
    return 2;
}

bool ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || number < 0 || number > 10000000) return false;
    value = static_cast<int>(number);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--demo") {
            options.run.demo = true;
            continue;
        }
        if (option == "--window") {
            options.window = true;
            continue;
        }
        if (option == "--hash") {
            options.hashPlane = true;
            continue;
        }
        if (option == "--pilot") {
            options.pilot = true;
            continue;
        }
        if (option == "--auto") {
            options.run.automaticPowerUp = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        int number = 0;
        if (option == "--frames" && ParseNumber(value, number)) {
            options.frames = number;
        } else if (option == "--shot" && ParseNumber(value, number)) {
            options.shots.insert(number);
        } else if (option == "--stage" && ParseNumber(value, number)) {
            options.stageRun = true;
            options.run.stage = number;
        } else if (option == "--heroine" && ParseNumber(value, number)) {
            options.run.heroine = number;
        } else if (option == "--difficulty" && ParseNumber(value, number)) {
            options.run.difficulty = number;
        } else if (option == "--level" && ParseNumber(value, number)) {
            options.run.level = number;
            options.run.forceLevel = true;
        } else if (option == "--measure" && ParseNumber(value, number)) {
            options.run.measure = number;
        } else if (option == "--name") {
            options.heroineName = value;
        } else if (option == "--keys") {
            options.keysFile = value;
        } else if (option == "--out") {
            options.outFolder = value;
        } else if (option == "--data") {
            options.dataFolder = value;
        } else {
            return false;
        }
    }
    return !options.run.demo || options.stageRun;
}

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A bottom-up 24-bit BMP of the plane.
bool WriteBmp(const std::string& path, const CFastPlane& plane) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const int width = plane.Width(), height = plane.Height();
    const std::uint32_t rowBytes = static_cast<std::uint32_t>((width * 3 + 3) & ~3);
    const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(height);
    out.put('B');
    out.put('M');
    PutLittleEndian(out, 54 + dataBytes, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 54, 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    for (int i = 0; i < 6; ++i)
        PutLittleEndian(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = platform::pixel::ToRgb32(plane.GetPixel(x, y));
            out.put(static_cast<char>(rgb & 0xFF));
            out.put(static_cast<char>((rgb >> 8) & 0xFF));
            out.put(static_cast<char>((rgb >> 16) & 0xFF));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad)
            out.put(0);
    }
    return static_cast<bool>(out);
}

// A short hash of the back plane, so that runs can be compared line by line.
std::uint32_t HashPlane(const CFastPlane& plane) {
    std::uint32_t hash = 2166136261u;
    const std::size_t count = static_cast<std::size_t>(plane.Width()) * plane.Height();
    for (std::size_t i = 0; i < count; ++i)
        hash = (hash ^ plane.Pixels()[i]) * 16777619u;
    return hash;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();
    platform::UseBackend(options.window ? platform::Backend::Sdl : platform::Backend::Headless);
    if (options.frames < 0 && !options.window) options.frames = 600;

    std::vector<platform::input::KeyScriptRange> script;
    if (!options.keysFile.empty()) {
        std::ifstream in(options.keysFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "runner: cannot read %s\n", options.keysFile.c_str());
            return 1;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        if (!platform::input::ParseKeyScript(text, script, error)) {
            std::fprintf(stderr, "runner: %s\n", error.c_str());
            return 1;
        }
    }
    std::filesystem::path outFolder = std::filesystem::absolute(options.outFolder);
    if (!options.dataFolder.empty()) {
        std::error_code error;
        std::filesystem::current_path(options.dataFolder, error);
        if (error) {
            std::fprintf(stderr, "runner: cannot enter %s\n", options.dataFolder.c_str());
            return 1;
        }
    }
    platform::input::SetKeyScript(script);
    platform::input::UseKeyScriptOnSdl(!options.keysFile.empty());
    InitBaseDirectory();
    UseFileLayerForPlatformReads();
    ParseVersionText(LARKWIND_VERSION_TEXT, VersionFirst, VersionSecond, VersionThird);

    // Pump 1 comes before the first frame; pump n + 1 ends frame n (counted from 0 here).
    namespace headless = platform::headless;
    const int closeAtPump = options.frames < 0 ? 0 : options.frames + 1;
    if (options.window) {
        platform::sdl::CloseMainWindowAtPump(closeAtPump);
    } else {
        headless::ResetWindows();
        headless::CloseMainWindowAtPump(closeAtPump);
    }
    bool shotFailed = false;
    RunnerPieces pieces;
    pieces.name = options.heroineName;
    ScriptedPilot pilot;
    std::string playLines;
    auto listener = [&](int pump) {
        if (pump == 1 && options.stageRun && MainFrame) {
            MainFrame->SetScenes(MakeStageRunScenes(options.run));
            SetPlayPieces(&pieces);
        }
        int frame = pump - 2;
        if (frame < 0 || !MainFrame) return;
        CFastPlane& back = *MainFrame->GetBackPlane();
        std::string play;
        if (MainFrame->PlayScene && MainFrame->PlayScene->Stage && MainFrame->Player)
            play = " game stage " + std::to_string(MainFrame->PlayScene->Stage->StageNumber) + " heroine " +
                   std::to_string(MainFrame->Player->heroine) + " difficulty " + std::to_string(CurrentDifficulty);
        if (MainFrame->PlayScene) {
            const std::string line = DescribePlayFrame(*MainFrame->PlayScene);
            char hash[16];
            std::snprintf(hash, sizeof hash, "%08x", HashText(line));
            play += " play " + line + " hash " + hash;
            playLines += line + "\n";
        }
        char plane[24] = "";
        if (options.hashPlane) std::snprintf(plane, sizeof plane, " plane %08x", HashPlane(back));
        std::printf("frame %d state %d ms %d drawn %d presents %d flash %d%s%s\n", frame, MainFrame->MainSceneState,
                    MainFrame->FrameMilliseconds, SkipDrawFlag ? 0 : 1, MainFrame->Display.PresentCount(),
                    MainFrame->FlashAlpha, plane, play.c_str());
        if (options.shots.count(frame)) {
            std::ostringstream name;
            name << "frame" << frame << ".bmp";
            if (!WriteBmp((outFolder / name.str()).string(), back)) shotFailed = true;
        }
        if (options.pilot) pilot.Steer();
    };
    if (options.window)
        platform::sdl::SetMainWindowPumpListener(listener);
    else
        headless::SetMainWindowPumpListener(listener);

    ScreenModeChoice = 1;
    StartGame();
    SetPlayPieces(nullptr);
    if (options.stageRun) std::printf("play frames hash %08x\n", HashText(playLines));
    std::fflush(stdout);
    if (shotFailed) {
        std::fprintf(stderr, "runner: a picture could not be written\n");
        return 1;
    }
    return 0;
}
