#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "support/TempFolder.h"

namespace {

// The frame runner plays the sample data's stages through the real main loop.
class StageRunTest : public testing::Test {
protected:
    struct Run {
        std::vector<std::string> lines;
        std::vector<int> states; // the scene state of every frame
        std::vector<std::string> playLines;
        std::string finalHash;
    };
    // The game writes system.dat and the ranking text into its working folder: the runner
    // works in a folder of its own that links to the sample data.
    void SetUp() override { LinkSampleData(data); }
    Run RunRunner(const std::string& arguments) {
        const std::string command = std::string(LARKWIND_BINARY_DIR) + "/runner --data " + data.string() +
                                    " --out " + folder.Path().string() + " " + arguments;
        Run run;
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        if (!pipe) return run;
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            std::string line(buffer);
            int frame = 0, state = 0;
            if (std::sscanf(line.c_str(), "frame %d state %d", &frame, &state) == 2) {
                run.lines.push_back(line);
                run.states.push_back(state);
                const std::size_t play = line.find(" play ");
                if (play != std::string::npos) run.playLines.push_back(line.substr(play));
            } else if (line.rfind("play frames hash ", 0) == 0) {
                run.finalHash = line.substr(17);
            }
        }
        EXPECT_EQ(pclose(pipe), 0) << command;
        return run;
    }
    // The states in the order they were first entered, each run of equal states once.
    static std::vector<int> Sequence(const std::vector<int>& states) {
        std::vector<int> sequence;
        for (int state : states)
            if (sequence.empty() || sequence.back() != state) sequence.push_back(state);
        return sequence;
    }
    TempFolder folder;
    std::filesystem::path data = folder.Path();
};

TEST_F(StageRunTest, AStageLoadsPlaysAndRepeatsExactly) {
    const Run first = RunRunner("--stage 1 --frames 200 --hash");
    const std::vector<int> sequence = Sequence(first.states);
    // Each number is the state a frame ended in: state 2 runs on into -20 in its next frame.
    const std::vector<int> loading = {2, -19, -18, -17, -16, -15, 3};
    ASSERT_GE(sequence.size(), loading.size());
    EXPECT_EQ(std::vector<int>(sequence.end() - 7, sequence.end()), loading);
    ASSERT_GT(first.playLines.size(), 100u);
    EXPECT_NE(first.playLines.front(), first.playLines.back());
    EXPECT_FALSE(first.finalHash.empty());

    ASSERT_NE(first.lines.back().find(" plane "), std::string::npos) << "asked for, the back plane is hashed";

    // The same frames, pictures included.
    const Run second = RunRunner("--stage 1 --frames 200 --hash");
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.finalHash, first.finalHash);
}

// A demo cut short by a live press leaves play through the leaving states and goes back to
// the logo, then the title, which the runner's stand-in quits.
TEST_F(StageRunTest, ADemoLeavesPlayThroughTheLoadingStates) {
    const std::string keys = folder.Write("keys.txt", "60- Z\n").string();
    const Run run = RunRunner("--stage 1 --demo --keys " + keys + " --frames 400");
    const std::vector<int> sequence = Sequence(run.states);
    // -6 runs on into 0, and the finished logo into 5, in one frame.
    const std::vector<int> leaving = {3, 6, 7, 8, -9, -8, -7, -6, 5, 1};
    auto start = std::search(sequence.begin(), sequence.end(), leaving.begin(), leaving.end());
    EXPECT_NE(start, sequence.end()) << "states left play as expected";
    EXPECT_LT(run.states.size(), 400u) << "the runner's title quits once play is over";
    // The scene steps from the frame after the one that entered state 3; the press on frame
    // 60 leaves it 34 steps, the last of which ends in state 6.
    const auto firstStep = std::find(run.states.begin(), run.states.end(), 3) - run.states.begin() + 1;
    EXPECT_EQ(std::count(run.states.begin(), run.states.end(), 3), 60 - firstStep + 34);
}

} // namespace

namespace {

// The test stage of the working folder clears itself early; the scene reports the stage
// over and the main loop leaves play for the menu.
TEST_F(StageRunTest, AStagePlaysFromLoadingToStageOver) {
    std::filesystem::remove(data / "test\xE9\x9D\xA2.txt");
    folder.Write("test\xE9\x9D\xA2.txt", "#SPEED 16\r\n#003xx:STAGECLEAR\r\n");
    const Run run = RunRunner("--stage 0 --frames 2000");
    const std::vector<int> sequence = Sequence(run.states);
    const std::vector<int> played = {2, -19, -18, -17, -16, -15, 3, 6, 7, 8, 1};
    ASSERT_GE(sequence.size(), played.size());
    EXPECT_EQ(std::vector<int>(sequence.end() - static_cast<long>(played.size()), sequence.end()), played);
    EXPECT_LT(run.states.size(), 2000u);
    EXPECT_TRUE(std::filesystem::exists(data / "system.dat"));
}

} // namespace

namespace {

// Stage 89 records its keys; the game ended during play writes system.dat first and the demo
// when the scene goes. Played back as the attract demo, the stage goes through the same frames.
TEST_F(StageRunTest, RecordedStagePlaysBackThroughTheMainLoop) {
    namespace fs = std::filesystem;
    // A GameData of links, with a demo folder of its own for the recorded file.
    fs::remove(data / "GameData");
    fs::create_directories(data / "GameData" / "demo");
    for (const auto& entry : fs::directory_iterator(fs::path(LARKWIND_SAMPLE_DATA_DIR) / "GameData"))
        if (entry.path().filename() != "demo") fs::create_symlink(entry.path(), data / "GameData" / entry.path().filename());
    const std::string keys = folder.Write("keys.txt", "30-80 Right Z\n120-160 Up\n").string();

    const Run recorded = RunRunner("--stage 89 --keys " + keys + " --frames 300");
    ASSERT_TRUE(fs::exists(data / "KeyLumi.dat"));
    EXPECT_GT(fs::file_size(data / "KeyLumi.dat"), 0u);
    EXPECT_TRUE(fs::exists(data / "system.dat"));
    EXPECT_LE(fs::last_write_time(data / "system.dat"), fs::last_write_time(data / "KeyLumi.dat"));
    fs::rename(data / "KeyLumi.dat", data / "GameData" / "demo" / "KeyLumi.dat");

    const Run replayed = RunRunner("--stage 89 --demo --frames 300");
    ASSERT_GT(recorded.playLines.size(), 200u);
    ASSERT_EQ(replayed.playLines.size(), recorded.playLines.size());
    // Playback starts in the scene's first step, after that frame's poll: the ship takes its
    // replayed positions from the next frame on, and so does the comparison.
    const auto firstStep = std::find_if(recorded.playLines.begin(), recorded.playLines.end(),
                                        [](const std::string& line) { return line.find(" x 4 ") != std::string::npos; }) -
                           recorded.playLines.begin();
    ASSERT_LT(firstStep, 10);
    // The demo shows its logo, one object more than the recording had; the object count and
    // the line's own hash set apart, every line is the same.
    auto split = [](const std::string& line, int& objects) {
        const std::size_t at = line.find(" objects ");
        const std::size_t end = line.find(' ', at + 9);
        objects = std::stoi(line.substr(at + 9, end - at - 9));
        return line.substr(0, at) + line.substr(end, line.find(" hash ") - end);
    };
    for (std::size_t i = firstStep + 1; i < recorded.playLines.size(); ++i) {
        int recordedObjects = 0, replayedObjects = 0;
        ASSERT_EQ(split(replayed.playLines[i], replayedObjects), split(recorded.playLines[i], recordedObjects)) << i;
        ASSERT_EQ(replayedObjects, recordedObjects + 1) << i;
    }
}

} // namespace
