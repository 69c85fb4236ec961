/*
 * Drives the program's entry point, its frame-rate layer and the separate frame runner, and checks
 * what each leaves behind. The entry tests call WinMain in this process: dialog events and the
 * closing pump are queued first, because WinMain returns only when the program has ended, and the
 * headless window records are read afterwards. Those records, the working folder and the
 * environment are shared by the whole process, so the fixture sets and restores them around each
 * test. The runner is started through the shell instead and judged by its exit code, its printed
 * lines and its pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/FPSLayer.h"
#include "app/MainFrame.h"
#include "app/MainWindow.h"
#include "app/ProgramEntry.h"
#include "platform/clock/FrameTimer.h"
#include "platform/gfx/Plane.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/TempFolder.h"

namespace {

namespace headless = platform::headless;

TEST(ProgramEntryTest, VersionTextGivesItsFirstThreeNumbers) {
    struct Case {
        const char* text;
        int first, second, third;
    };
    for (Case c :
         {Case{"1, 0, 0, 0", 1, 0, 0}, Case{"2, 5, 13, 0", 2, 5, 13}, Case{" 3,4,5,6", 3, 4, 5},
          Case{"", 0, 0, 0}, Case{"2, 5", 0, 0, 0}, Case{"2, 5, 13", 0, 0, 0}, Case{"version", 0, 0, 0}}) {
        // Starting from -1 shows that a 0 was written by the parser and not left over. Text with
        // fewer than four numbers gives 0, 0, 0: "2, 5, 13" fails as a whole although it holds the
        // three numbers wanted.
        int first = -1, second = -1, third = -1;
        ParseVersionText(c.text, first, second, third);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
        EXPECT_EQ(third, c.third) << c.text;
    }
}

// A plain 24-bit picture.
void WriteIcon(const std::string& path, int width, int height) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    // Writes the lowest byte first, as BMP headers need: 54 in four bytes goes out as 36 00 00 00
    // in hex.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    // BMP rows are padded to a multiple of four bytes: width 32 gives 96 bytes as it is, while
    // width 33 gives 99, rounded up to 100.
    int rowBytes = (width * 3 + 3) & ~3;
    out.put('B');
    out.put('M');
    // The pixels start after a 14-byte file header and a 40-byte info header, hence 54. A 32x32
    // picture makes a file of 54 + 96 * 32 = 3126 bytes.
    put(static_cast<std::uint32_t>(54 + rowBytes * height), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    // The last six info header fields; zero in the first of them means uncompressed pixels.
    for (int i = 0; i < 6; ++i)
        put(0, 4);
    for (int i = 0; i < rowBytes * height; ++i)
        out.put(static_cast<char>(0x7F));
}

// The whole entry on the headless backend, in a folder of its own and with a lock folder of its
// own, the dialog answered by the queued events.
class WinMainTest : public testing::Test {
  protected:
    void SetUp() override {
        headless::ResetWindows();
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(work.Path());
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Copied into a string because the setenv below may invalidate the pointer from getenv.
        if (runtime) previousRuntime = runtime;
        setenv("XDG_RUNTIME_DIR", locks.Path().c_str(), 1);
    }
    // Runs before the members are destroyed, so the process has left the work folder by the time
    // its object goes. An empty previousRuntime stands for a variable that was not set.
    void TearDown() override {
        std::filesystem::current_path(previousFolder);
        if (previousRuntime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
        headless::ResetWindows();
    }
    TempFolder work, locks;
    std::filesystem::path previousFolder;
    std::string previousRuntime;
};

TEST_F(WinMainTest, CancelOpensNoWindowAndNeverTouchesSystemDat) {
    headless::QueueDialogEvents({platform::DialogEvent{platform::DialogEvent::Kind::Close}});
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(ScreenModeChoice, 2);
    EXPECT_EQ(headless::DialogWindowRecord().opened, 1);
    EXPECT_EQ(headless::DialogWindowRecord().caption, "Larkwind お試し版　[画面モード選択]");
    EXPECT_FALSE(headless::MainWindowRecord().created);
    EXPECT_FALSE(std::filesystem::exists("system.dat"));
    int first = -1, second = -1, third = -1;
    GetVersionNumbers(first, second, third);
    // Reads the build's version text independently of ParseVersionText; each separator lands in
    // comma, and the stream skips the spaces.
    std::istringstream version(LARKWIND_VERSION_TEXT);
    int a = 0, b = 0, c = 0;
    char comma = 0;
    version >> a >> comma >> b >> comma >> c;
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_EQ(third, c);
}

TEST_F(WinMainTest, EnterRunsTheGameFullScreenAndItSavesBeforeTheWindowGoes) {
    platform::DialogEvent enter;
    enter.kind = platform::DialogEvent::Kind::KeyUp;
    enter.key = platform::DialogKey::Enter;
    headless::QueueDialogEvents({enter});
    // The close arrives at the sixth pump, so only five frames are presented.
    headless::CloseMainWindowAtPump(6);
    WriteIcon("GameData/Dialog/MAIN.bmp", 32, 32);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(ScreenModeChoice, 0);
    const auto& record = headless::MainWindowRecord();
    EXPECT_TRUE(record.created);
    EXPECT_FALSE(record.open);
    EXPECT_TRUE(record.fullScreen);
    EXPECT_EQ(record.options.caption, "Larkwind　お試し版");
    EXPECT_EQ(record.options.className, "LARKWIND_TRIAL");
    EXPECT_EQ(record.options.width, 640);
    EXPECT_EQ(record.options.height, 480);
    EXPECT_EQ(record.options.style, 0x00CA0000u);
    EXPECT_EQ(record.options.icon.width, 32) << "the icon beside the dialog's pictures";
    EXPECT_EQ(headless::DialogWindowRecord().iconWidth, 32);
    EXPECT_EQ(record.presents, 5) << "five frames ran";
    EXPECT_EQ(std::filesystem::file_size("system.dat"), 2834u);
    EXPECT_TRUE(std::filesystem::exists("InternetRanking.txt"));
    EXPECT_EQ(MainFrame, nullptr);
}

TEST(FpsLayerTest, ShowsTheMeasuredRateInItsColourOnlyWhileVisible) {
    FrameTimer pacer;
    pacer.SetRate(60);
    CFastDraw display;
    CTaviskSTGFPSLayer layer(&pacer);
    EXPECT_EQ(layer.Text(), "FPS:0") << "no rate before 16 frames";
    for (int i = 0; i < 16; ++i)
        pacer.Pace();
    EXPECT_EQ(layer.Text(), "FPS:60");

    CFastPlane& back = *display.GetBackPlane();
    // The hidden draw comes first, while the plane is still blank; after a visible draw the
    // leftover text would fail this check.
    layer.Visible = false;
    layer.Draw(back);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(back.GetPixel(x, y), 0) << x << "," << y;

    layer.Visible = true;
    layer.Draw(back);
    std::map<std::uint16_t, int> colours;
    bool outside = false;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            std::uint16_t pixel = back.GetPixel(x, y);
            if (pixel == 0) continue;
            if (x < 272 || y > 40) outside = true;
            ++colours[pixel];
        }
    EXPECT_FALSE(outside) << "the text starts at (272, 0)";
    ASSERT_FALSE(colours.empty());
    // Red 0x80, green 0xBB, blue 0xF3: the fully covered pixels.
    EXPECT_GT(colours[platform::pixel::FromColourRef(0xF3BB80)], 10);
}

TEST(RunnerTest, RunsFramesHeadlessPrintsAStateLineEachAndWritesPictures) {
    TempFolder work;
    std::string runner = LARKWIND_BINARY_DIR "/runner";
    if (!std::filesystem::exists(runner)) GTEST_SKIP() << "the runner has not been built";
    std::filesystem::path out = work.Path() / "out.txt";
    work.Write("keys.txt", "0-2 Z\n");
    std::string command = runner + " --frames 4 --shot 2 --keys " + (work.Path() / "keys.txt").string() +
                          " --out " + work.Path().string() + " --data " + work.Path().string() + " > " +
                          out.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 4u);
    // Searching backwards from position 0 can match only at the start, so 0 means the line begins
    // with this text.
    EXPECT_EQ(lines[0].rfind("frame 0 state -40 ms 0 drawn 1 presents 1", 0), 0u) << lines[0];
    EXPECT_EQ(lines[3].rfind("frame 3 ", 0), 0u) << lines[3];
    EXPECT_EQ(lines[3].find(" plane "), std::string::npos) << "the back plane is hashed only when asked";
    // A row of 640 * 3 = 1920 bytes needs no padding, which gives 921654 bytes in all.
    EXPECT_EQ(std::filesystem::file_size(work.Path() / "frame2.bmp"), 54u + 640u * 480u * 3u);
    EXPECT_FALSE(std::filesystem::exists(work.Path() / "frame1.bmp"));
    EXPECT_NE(std::system((runner + " --frames x > /dev/null 2>&1").c_str()), 0);
}

} // namespace
