// The title in the real program under a virtual X server: the window shows the title menu as
// the headless game draws it, the menu's items react to the keys, quit from the menu ends the
// program with 0, and left alone the title plays an attract demo and comes back through the
// logo. Skipped where Xvfb, xdotool or xwd are missing or no X server can be started.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ProcessSupport.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string ProgramPath = LARKWIND_BINARY_DIR "/larkwind";
const std::string RunnerPath = LARKWIND_BINARY_DIR "/runner";

// Starts a command through the shell in a folder; its process id.
pid_t Spawn(const std::string& command, const std::vector<std::string>& environment, const fs::path& folder) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(folder.c_str()) != 0) _exit(127);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    freopen("stderr.txt", "w", stderr);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// RGB565 pixels of a picture, row by row from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint16_t> pixels;
};

std::uint16_t To565(unsigned r, unsigned g, unsigned b) {
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

std::vector<unsigned char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The runner's 24-bit bottom-up BMP.
Picture ReadBmp(const fs::path& path) {
    const auto bytes = ReadAll(path);
    Picture picture;
    if (bytes.size() < 54) return picture;
    auto u32 = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    picture.width = static_cast<int>(u32(18));
    picture.height = static_cast<int>(u32(22));
    const std::size_t row = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t(3);
    if (bytes.size() < 54 + row * picture.height) return Picture{};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = 54 + row * (picture.height - 1 - y) + 3 * x;
            picture.pixels.push_back(To565(bytes[at + 2], bytes[at + 1], bytes[at]));
        }
    return picture;
}

// A window dump in xwd's format (big-endian header, 32-bit ZPixmap on a 24-bit screen).
Picture ReadXwd(const fs::path& path) {
    const auto bytes = ReadAll(path);
    Picture picture;
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
    };
    if (bytes.size() < 100) return picture;
    const std::uint32_t headerSize = u32(0), width = u32(16), height = u32(20), byteOrder = u32(28);
    const std::uint32_t bitsPerPixel = u32(44), bytesPerLine = u32(48), colours = u32(76);
    const std::size_t data = headerSize + 12 * static_cast<std::size_t>(colours);
    if (bitsPerPixel != 32 || bytes.size() < data + static_cast<std::size_t>(bytesPerLine) * height) return picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = data + static_cast<std::size_t>(bytesPerLine) * y + 4 * x;
            const std::uint32_t value = byteOrder == 0 ? bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16
                                                       : bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
            picture.pixels.push_back(To565((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF));
        }
    return picture;
}

// The share of pixels two pictures of one size have alike.
double Alike(const Picture& a, const Picture& b) {
    if (a.pixels.empty() || a.width != b.width || a.height != b.height) return 0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) same += a.pixels[i] == b.pixels[i];
    return static_cast<double>(same) / static_cast<double>(a.pixels.size());
}

class RealTitleTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        int report[2];
        if (pipe(report) != 0) GTEST_SKIP() << "no pipe for the X server";
        server = fork();
        if (server == 0) {
            close(report[0]);
            freopen("/dev/null", "w", stderr);
            const std::string fd = std::to_string(report[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(report[1]);
        std::string number;
        char c = 0;
        while (read(report[0], &c, 1) == 1 && c != '\n') number += c;
        close(report[0]);
        if (number.empty()) GTEST_SKIP() << "no X server could be started";
        display = ":" + number;
        environment = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                       "XDG_RUNTIME_DIR=" + folder.Path().string(), "ASAN_OPTIONS=detect_leaks=0"};
        for (const auto& entry : fs::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
            if (entry.path().filename().string()[0] != '.')
                fs::create_symlink(entry.path(), folder.Path() / entry.path().filename());
        DrawnHeadless();
    }
    void TearDown() override {
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }

    // The caution page and the title menu a few seconds in, as the headless game draws them.
    void DrawnHeadless() {
        const fs::path shots = folder.Path() / "headless";
        fs::create_directories(shots);
        std::ofstream(shots / "keys.txt") << "120 Z\n";
        const std::string command = RunnerPath + " --data " + folder.Path().string() + " --keys " +
                                    (shots / "keys.txt").string() + " --frames 700 --shot 100 --shot 690 --out " +
                                    shots.string() + " > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        caution = ReadBmp(shots / "frame100.bmp");
        reference = ReadBmp(shots / "frame690.bmp");
    }
    // Skips the caution page as a player does, with Z once it may be skipped, and waits for
    // the title menu. Z is pressed only while the caution page shows: on the menu it decides.
    bool SkipToTitle(const std::string& window, std::chrono::seconds limit, Picture* shot = nullptr) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            Picture picture = Screenshot(window);
            if (Alike(picture, reference) > 0.7) {
                if (shot) *shot = std::move(picture);
                return true;
            }
            if (Alike(picture, caution) > 0.9) {
                std::this_thread::sleep_for(1s);
                Press(window, "z");
            }
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    std::string X(const std::string& command) { return "DISPLAY=" + display + " xdotool " + command; }
    // The game's 640 x 480 window, once it is there.
    std::string GameWindow(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string window =
                Output(X("search --onlyvisible --classname LARKWIND_TRIAL getwindowgeometry %@ 2>/dev/null"
                         " | grep -B2 'Geometry: 640x480' | sed -n 's/^Window //p'"));
            if (!window.empty()) return window;
            std::this_thread::sleep_for(100ms);
        }
        return {};
    }
    // A key held about 100 ms, as a player presses it.
    void Press(const std::string& window, const std::string& key) {
        Output(X("windowfocus --sync " + window));
        Output(X("keydown " + key));
        std::this_thread::sleep_for(100ms);
        Output(X("keyup " + key));
    }
    Picture Screenshot(const std::string& window) {
        const fs::path path = folder.Path() / "shot.xwd";
        Output("DISPLAY=" + display + " xwd -silent -id " + window + " -out " + path.string());
        return ReadXwd(path);
    }
    TempFolder folder;
    std::string display;
    pid_t server = -1;
    std::vector<std::string> environment;
    Picture caution;
    Picture reference;
};

// The player's way: the dialog, the caution page skipped, the logo, the title; the cursor moves
// with the arrows, and decide on the last item ends the program with 0.
TEST_F(RealTitleTest, TheTitleMenuShowsReactsAndQuits) {
    ASSERT_FALSE(reference.pixels.empty());
    const pid_t game = Spawn(ProgramPath, environment, folder.Path());
    ASSERT_GT(game, 0);
    const std::string dialog = [&] {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string found = Output(X("search --onlyvisible --name Larkwind"));
            if (!found.empty()) return found;
            std::this_thread::sleep_for(100ms);
        }
        return std::string();
    }();
    ASSERT_FALSE(dialog.empty()) << "the screen-mode dialog did not open";
    std::string window;
    for (int attempt = 0; attempt < 10 && window.empty(); ++attempt) {
        Output(X("mousemove --window " + dialog + " 230 200"));
        Output(X("mousedown 1"));
        Output(X("mouseup 1"));
        window = GameWindow(1s);
    }
    ASSERT_FALSE(window.empty()) << "the main window did not appear";

    Picture title;
    ASSERT_TRUE(SkipToTitle(window, 60s, &title)) << "the title menu was not seen";

    Press(window, "Down");
    std::this_thread::sleep_for(300ms);
    const Picture moved = Screenshot(window);
    // The highlight left the first item's box for the second's.
    auto boxDiffers = [&](int top) {
        int differing = 0;
        for (int y = top + 10; y < top + 46; ++y)
            for (int x = 120; x < 330; ++x)
                differing += moved.pixels[y * 640 + x] != title.pixels[y * 640 + x];
        return differing > 2000;
    };
    ASSERT_EQ(moved.width, 640);
    EXPECT_TRUE(boxDiffers(217)) << "the first item's highlight went";
    EXPECT_TRUE(boxDiffers(272)) << "the second item's highlight came";

    // Up twice from the second item is the last one, quit.
    Press(window, "Up");
    std::this_thread::sleep_for(150ms);
    Press(window, "Up");
    std::this_thread::sleep_for(150ms);
    Press(window, "z");
    EXPECT_EQ(WaitForExit(game, 10s), 0);
    EXPECT_TRUE(fs::exists(folder.Path() / "system.dat")) << "quit saves as Escape does";
}

// Left alone, the title waits for its tune to end, plays an attract demo, and comes back to the
// title through the logo. The frame runner in its window runs the whole game and reports the
// scene state of every frame.
TEST_F(RealTitleTest, IdleLeadsToADemoAndBackToTheTitle) {
    ASSERT_FALSE(reference.pixels.empty());
    const fs::path states = folder.Path() / "states.txt";
    const pid_t runner =
        Spawn(RunnerPath + " --window --data " + folder.Path().string() + " > " + states.string(), environment,
              folder.Path());
    ASSERT_GT(runner, 0);
    const std::string window = GameWindow(30s);
    ASSERT_FALSE(window.empty()) << "the window did not appear";
    // The scene states so far, each run of equal states once.
    auto sequence = [&] {
        std::vector<int> seen;
        std::ifstream in(states);
        for (std::string line; std::getline(in, line);) {
            int frame = 0, state = 0;
            if (std::sscanf(line.c_str(), "frame %d state %d", &frame, &state) == 2 &&
                (seen.empty() || seen.back() != state))
                seen.push_back(state);
        }
        return seen;
    };
    auto waitFor = [&](const std::vector<int>& run, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<int> seen = sequence();
            if (std::search(seen.begin(), seen.end(), run.begin(), run.end()) != seen.end()) return true;
            std::this_thread::sleep_for(200ms);
        }
        return false;
    };
    ASSERT_TRUE(SkipToTitle(window, 60s)) << "the title menu was not seen";
    // The title tune lasts about half a minute; then the demo is loaded and played.
    ASSERT_TRUE(waitFor({1, 2, -19, -18, -17, -16, -15, 3}, 120s)) << "no attract demo started";
    std::this_thread::sleep_for(1s);
    Press(window, "z"); // a press ends the demo
    ASSERT_TRUE(waitFor({3, 6, 7, 8, -9, -8, -7, -6, 0, 5, 1}, 60s)) << "the demo did not lead back to the title";
    EXPECT_TRUE(SkipToTitle(window, 20s)) << "the title menu was not seen again";
    Press(window, "Up");
    std::this_thread::sleep_for(150ms);
    Press(window, "z");
    EXPECT_EQ(WaitForExit(runner, 10s), 0);
}

} // namespace
