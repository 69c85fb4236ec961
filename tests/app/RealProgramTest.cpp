// The real program under a virtual X server: the screen-mode dialog opens and is answered, the
// 640x480 main window appears, a second start ends at once, and Escape ends the game with exit
// code 0. The frame runner's window mode plays stages in the real window as it does headless.
// Skipped where Xvfb or xdotool are missing or no X server can be started.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "save/Records.h"
#include "save/SystemFile.h"
#include "ProcessSupport.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

const char* const ProgramPath = LARKWIND_BINARY_DIR "/larkwind";
const char* const RunnerPath = LARKWIND_BINARY_DIR "/runner";

// Starts a program with the given environment additions; returns its process id or -1.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& folder = std::string()) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    for (const std::string& setting : environment)
        putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // What the program says goes to a file beside it; the X server and the tools stay quiet.
    freopen(folder.empty() ? "/dev/null" : "stderr.txt", "w", stderr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// A plain 24-bit picture, enough to give the dialog its size.
void WriteBmp(const std::filesystem::path& path, int width, int height) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    int rowBytes = (width * 3 + 3) & ~3;
    out.put('B');
    out.put('M');
    put(54 + rowBytes * height, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    for (int i = 0; i < rowBytes * height; ++i)
        out.put(static_cast<char>(0x40));
}

class RealProgramTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
        if (access(ProgramPath, X_OK) != 0) GTEST_SKIP() << "the program has not been built";
        if (!screen.Start()) GTEST_SKIP() << "no X server could be started";
        display = screen.display;
        // In a sanitizer build the X, GL and D-Bus libraries under SDL keep allocations to the end;
        // our own code's leaks are checked by the headless tests, which run the same main frame.
        environment = {"DISPLAY=" + display,    "SDL_VIDEODRIVER=x11",
                       "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + folder.Path().string(),
                       "LARKWIND_VSYNC=0",      "ASAN_OPTIONS=detect_leaks=0"};
        WriteBmp(folder.Path() / "GameData/Dialog/Back.bmp", 460, 250);
    }
    // The first line the program wrote to its error stream.
    std::string Said() { return Output("cat " + (folder.Path() / "stderr.txt").string()); }

    std::string X(const std::string& command) { return screen.X(command); }

    // Answers the screen-mode dialog with its window or full-screen button and returns the main
    // window, or empty when it did not appear: the one of 640x480, or of the screen's size in
    // full screen.
    std::string ChooseScreenMode(const std::string& dialog, bool fullScreen = false) {
        return screen.AnswerDialog(dialog, fullScreen ? "230 130" : "230 200", fullScreen ? "1024x768" : "640x480");
    }

    // Starts the program and answers its dialog: the game's process and its focused main window
    // (empty, with the failure recorded, when the dialog or the window did not appear).
    struct Started {
        pid_t game = -1;
        std::string window;
    };
    Started StartGame(bool fullScreen = false) {
        Started started;
        started.game = Spawn({ProgramPath}, environment, folder.Path().string());
        const std::string dialog = WaitForOutput(X("search --onlyvisible --name Larkwind"));
        if (dialog.empty()) {
            ADD_FAILURE() << "the screen-mode dialog did not open: " << Said();
            return started;
        }
        started.window = ChooseScreenMode(dialog, fullScreen);
        if (started.window.empty())
            ADD_FAILURE() << "the main window did not appear: " << Said() << "; windows: "
                          << Output(X("search --onlyvisible --classname LARKWIND_TRIAL getwindowgeometry %@"
                                      " | tr '\\n' ' '"));
        else
            Output(X("windowfocus --sync " + started.window));
        return started;
    }

    TempFolder folder;
    VirtualScreen screen;
    std::string display;
    std::vector<std::string> environment;
};

TEST_F(RealProgramTest, DialogWindowAndEscape) {
    pid_t game = Spawn({ProgramPath}, environment, folder.Path().string());
    ASSERT_GT(game, 0);

    std::string dialog = WaitForOutput(X("search --onlyvisible --name Larkwind"));
    ASSERT_FALSE(dialog.empty()) << "the screen-mode dialog did not open: " << Said();

    // A second start while the dialog is up ends at once with 0.
    pid_t second = Spawn({ProgramPath}, environment, folder.Path().string());
    EXPECT_EQ(WaitForExit(second), 0);

    const std::string window = ChooseScreenMode(dialog);
    ASSERT_FALSE(window.empty()) << "the main window did not appear: " << Said();

    // A second start while the game runs ends at once with 0 too.
    pid_t third = Spawn({ProgramPath}, environment, folder.Path().string());
    EXPECT_EQ(WaitForExit(third), 0);

    // Let a few frames run, then Escape.
    std::this_thread::sleep_for(300ms);
    Output(X("windowfocus --sync " + window));
    Output(X("keydown Escape"));
    int code = WaitForExit(game);
    Output(X("keyup Escape"));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "system.dat")) << "the game saves as it ends";
}

// The effects generator is seeded from a clock that runs from the machine's start, not the
// program's, so the same best score gives a new ranking password at every exit.
TEST_F(RealProgramTest, TwoExitsWriteTwoPasswordsForOneScore) {
    ScoreAttackTopScores[0][0] = 123456;
    ASSERT_EQ(SaveSystemData((folder.Path() / "system.dat").string(), 0), 0);
    std::vector<std::string> passwords;
    for (int run = 0; run < 2; ++run) {
        const Started started = StartGame();
        ASSERT_FALSE(started.window.empty());
        Output(X("keydown Escape"));
        const int code = WaitForExit(started.game);
        Output(X("keyup Escape"));
        ASSERT_EQ(code, 0);

        // The password is line 14 of the ranking file (lines end in CR LF).
        const std::string line =
            Output("sed -n '14s/\\r$//p' " + (folder.Path() / "InternetRanking.txt").string());
        ASSERT_EQ(line.size(), 24u) << "not a password: " << line;
        passwords.push_back(line);
    }
    EXPECT_NE(passwords[0], passwords[1]);
}

// A tap shorter than a frame (pressed and let go at once, between two polls) still ends the
// game, during the start-up loading as well as after it.
TEST_F(RealProgramTest, AnEscapeTappedAtOnceEndsTheGame) {
    for (auto wait : {0ms, 1500ms}) {
        const Started started = StartGame();
        ASSERT_FALSE(started.window.empty());
        std::this_thread::sleep_for(wait);
        Output(X("key --delay 0 Escape"));
        EXPECT_EQ(WaitForExit(started.game), 0) << "after " << wait.count() << " ms";
    }
}

// With no window manager on the server nothing carries out the full-screen request, yet SDL
// renders for the desktop's size: the window must really take that size, or the top-left part
// of the scaled picture fills a 640x480 window.
TEST_F(RealProgramTest, FullScreenTakesTheWholeScreenWithoutAWindowManager) {
    const Started started = StartGame(true);
    if (!started.window.empty()) {
        EXPECT_NE(Output(X("getwindowgeometry " + started.window + " | grep 'Position: 0,0'")), "");
    }
    Output(X("key --delay 0 Escape"));
    EXPECT_EQ(WaitForExit(started.game), 0);
}

TEST_F(RealProgramTest, EscapeInTheDialogOpensNoWindow) {
    pid_t game = Spawn({ProgramPath}, environment, folder.Path().string());
    ASSERT_GT(game, 0);
    std::string dialog = WaitForOutput(X("search --onlyvisible --name Larkwind"));
    ASSERT_FALSE(dialog.empty()) << "the screen-mode dialog did not open: " << Said();
    Output(X("windowfocus --sync " + dialog));
    Output(X("key Escape"));
    EXPECT_EQ(WaitForExit(game), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "system.dat")) << "cancel never reaches the game";
}

// The frame runner in a folder of its own that links to the sample data (the game writes its
// files where it runs); `stageText` replaces the test stage when not empty.
struct RunnerRun {
    int code = -1;
    bool windowSeen = false;
    std::vector<int> states; // the scene state of every frame
    std::vector<std::string> playLines;
};

class RunnerWindowTest : public RealProgramTest {
  protected:
    RunnerRun Run(const std::string& name, const std::string& arguments, const std::string& stageText = "") {
        namespace fs = std::filesystem;
        RunnerRun run;
        const fs::path data = folder.Path() / name;
        fs::create_directories(data);
        for (const auto& entry : fs::directory_iterator(LARKWIND_SAMPLE_DATA_DIR)) {
            const std::string file = entry.path().filename().string();
            if (file[0] == '.' || (!stageText.empty() && file == "test\xE9\x9D\xA2.txt")) continue;
            fs::create_symlink(entry.path(), data / file);
        }
        if (!stageText.empty()) std::ofstream(data / "test\xE9\x9D\xA2.txt", std::ios::binary) << stageText;
        const std::string command = std::string(RunnerPath) + " --data " + data.string() + " " + arguments + " > " +
                                    (data / "out.txt").string();
        pid_t runner = Spawn({"/bin/sh", "-c", command}, environment, folder.Path().string());
        if (runner <= 0) return run;
        if (arguments.find("--window") != std::string::npos)
            run.windowSeen = !screen.WaitForGameWindow("640x480").empty();
        run.code = WaitForExit(runner, 120s);
        std::ifstream in(data / "out.txt");
        std::string line;
        while (std::getline(in, line)) {
            int frame = 0, state = 0;
            if (std::sscanf(line.c_str(), "frame %d state %d", &frame, &state) != 2) continue;
            run.states.push_back(state);
            const std::size_t play = line.find(" play ");
            if (play != std::string::npos) run.playLines.push_back(line.substr(play));
        }
        return run;
    }
};

// The (measure, x) of a play line: the stage's scroll position.
std::pair<int, int> ScrollOf(const std::string& line) {
    int measure = -1, x = -1;
    std::sscanf(line.c_str(), " play measure %d x %d", &measure, &x);
    return {measure, x};
}

// The same key script plays the same frames in the real window as headless: the window mode
// runs the same main frame, only on the SDL backend, with the script in place of the keyboard.
TEST_F(RunnerWindowTest, AStagePlaysInTheWindowAsItDoesHeadless) {
    if (access(RunnerPath, X_OK) != 0) GTEST_SKIP() << "the runner has not been built";
    const std::string keys = (folder.Path() / "keys.txt").string();
    std::ofstream(keys) << "100-160 Right Z\n";
    const RunnerRun window = Run("window", "--window --stage 1 --frames 240 --keys " + keys);
    EXPECT_EQ(window.code, 0) << Said();
    EXPECT_TRUE(window.windowSeen) << "the 640x480 window did not appear";
    EXPECT_EQ(window.states.size(), 240u);
    ASSERT_GT(window.playLines.size(), 100u);
    EXPECT_LT(ScrollOf(window.playLines.front()), ScrollOf(window.playLines.back())) << "the stage scrolls";
    for (const std::string& line : window.playLines)
        ASSERT_NE(line.find(" player "), std::string::npos) << line;

    const RunnerRun headless = Run("headless", "--stage 1 --frames 240 --keys " + keys);
    EXPECT_EQ(headless.code, 0);
    EXPECT_EQ(window.playLines, headless.playLines);
}

// With the keyboard (nobody presses), the test stage clears itself: the scene reports the stage
// over, the main loop leaves play and the runner's title quits long before the frame limit.
TEST_F(RunnerWindowTest, TheTestStageReachesStageOverInTheWindow) {
    if (access(RunnerPath, X_OK) != 0) GTEST_SKIP() << "the runner has not been built";
    const RunnerRun run = Run("window", "--window --stage 0 --frames 2000", "#SPEED 16\r\n#003xx:STAGECLEAR\r\n");
    EXPECT_EQ(run.code, 0) << Said();
    EXPECT_TRUE(run.windowSeen) << "the 640x480 window did not appear";
    EXPECT_LT(run.states.size(), 2000u);
    ASSERT_FALSE(run.playLines.empty());
    std::vector<int> sequence;
    for (int state : run.states)
        if (sequence.empty() || sequence.back() != state) sequence.push_back(state);
    const std::vector<int> played = {3, 6, 7, 8, 1};
    ASSERT_GE(sequence.size(), played.size());
    EXPECT_EQ(std::vector<int>(sequence.end() - static_cast<long>(played.size()), sequence.end()), played);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "window" / "system.dat"));
}

} // namespace
