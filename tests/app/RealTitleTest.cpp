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
        if (!screen.Start()) GTEST_SKIP() << "no X server could be started";
        display = screen.display;
        environment = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                       "XDG_RUNTIME_DIR=" + folder.Path().string(), "ASAN_OPTIONS=detect_leaks=0"};
        for (const auto& entry : fs::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
            if (entry.path().filename().string()[0] != '.')
                fs::create_symlink(entry.path(), folder.Path() / entry.path().filename());
        DrawnHeadless();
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
                Tap(window, "z");
            }
            std::this_thread::sleep_for(200ms);
        }
        return false;
    }

    std::string X(const std::string& command) { return screen.X(command); }
    // A key held about 100 ms, as a player presses it. A game that runs slowly may read it
    // together with the next tap, or not yet have drawn what it did: see Press.
    void Tap(const std::string& window, const std::string& key) {
        Output(X("windowfocus --sync " + window));
        Output(X("keydown " + key));
        std::this_thread::sleep_for(100ms);
        Output(X("keyup " + key));
    }
    // A key held until the game has read it, then let go until the game has read that too: each
    // press is then one of its own, however slowly the game runs. The game reads its keys at
    // the start of a frame, so the second new picture after an edge comes from a frame that
    // read it. Only for screens that change every frame, as the title does. The last picture,
    // drawn after the game acted on the key.
    Picture Press(const std::string& window, const std::string& key) {
        Output(X("windowfocus --sync " + window));
        Picture seen = WaitForNewPictures(window, "keydown " + key);
        EXPECT_FALSE(seen.pixels.empty()) << key << " held: the game drew nothing new";
        seen = WaitForNewPictures(window, "keyup " + key);
        EXPECT_FALSE(seen.pixels.empty()) << key << " let go: the game drew nothing new";
        return seen;
    }
    // Runs the xdotool action and waits until the window has shown two pictures after the one
    // it showed just after; the second of them, or an empty picture when they never came. The
    // action and that first picture share one shell: on a loaded machine every process the
    // tests start takes long, and the title's idle timeout does not wait for them.
    Picture WaitForNewPictures(const std::string& window, const std::string& action) {
        Picture last = Screenshot(window, X(action) + "; ");
        int count = 2;
        const auto deadline = std::chrono::steady_clock::now() + GenerousLimit;
        while (count > 0 && std::chrono::steady_clock::now() < deadline) {
            Picture next = Screenshot(window);
            if (!next.pixels.empty() && next.pixels != last.pixels) {
                --count;
                last = std::move(next);
            }
        }
        return count == 0 ? last : Picture{};
    }
    // Takes pictures of the window, from the one given, until one passes the test, within the
    // generous limit; the last picture taken.
    template <typename Test>
    Picture WaitForPicture(const std::string& window, Picture picture, Test passes) {
        const auto deadline = std::chrono::steady_clock::now() + GenerousLimit;
        while (!passes(picture) && std::chrono::steady_clock::now() < deadline) picture = Screenshot(window);
        return picture;
    }
    // The window's picture, taken after `before` (shell commands) when given.
    Picture Screenshot(const std::string& window, const std::string& before = std::string()) {
        const fs::path path = folder.Path() / "shot.xwd";
        Output(before + "DISPLAY=" + display + " xwd -silent -id " + window + " -out " + path.string());
        return ReadXwd(path);
    }
    TempFolder folder;
    VirtualScreen screen;
    std::string display;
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
    const std::string dialog = WaitForOutput(X("search --onlyvisible --name Larkwind"));
    ASSERT_FALSE(dialog.empty()) << "the screen-mode dialog did not open";
    const std::string window = screen.AnswerDialog(dialog, "230 200", "640x480");
    ASSERT_FALSE(window.empty()) << "the main window did not appear";

    Picture title;
    ASSERT_TRUE(SkipToTitle(window, GenerousLimit, &title)) << "the title menu was not seen";
    ASSERT_EQ(title.width, 640);

    // Whether most of an item's box differs between two pictures: the highlight came or went.
    auto boxDiffers = [](const Picture& a, const Picture& b, int top) {
        if (a.width != 640 || b.width != 640) return false;
        int differing = 0;
        for (int y = top + 10; y < top + 46; ++y)
            for (int x = 120; x < 330; ++x) differing += a.pixels[y * 640 + x] != b.pixels[y * 640 + x];
        return differing > 2000;
    };
    constexpr int FirstItem = 217, SecondItem = 272;
    const Picture moved = WaitForPicture(window, Press(window, "Down"), [&](const Picture& p) {
        return boxDiffers(p, title, FirstItem) && boxDiffers(p, title, SecondItem);
    });
    EXPECT_TRUE(boxDiffers(moved, title, FirstItem)) << "the first item's highlight went";
    EXPECT_TRUE(boxDiffers(moved, title, SecondItem)) << "the second item's highlight came";

    // Up twice from the second item is the last one, quit.
    Press(window, "Up");
    Press(window, "Up");
    Tap(window, "z");
    EXPECT_EQ(WaitForExit(game), 0);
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
    const std::string window = screen.WaitForGameWindow("640x480");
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
    ASSERT_TRUE(SkipToTitle(window, GenerousLimit)) << "the title menu was not seen";
    // The title tune lasts about half a minute; then the demo is loaded and played.
    ASSERT_TRUE(waitFor({1, 2, -19, -18, -17, -16, -15, 3}, 120s)) << "no attract demo started";
    std::this_thread::sleep_for(1s);
    Tap(window, "z"); // a press ends the demo
    ASSERT_TRUE(waitFor({3, 6, 7, 8, -9, -8, -7, -6, 0, 5, 1}, GenerousLimit))
        << "the demo did not lead back to the title";
    EXPECT_TRUE(SkipToTitle(window, GenerousLimit)) << "the title menu was not seen again";
    Press(window, "Up");
    Tap(window, "z");
    EXPECT_EQ(WaitForExit(runner), 0);
}

} // namespace
