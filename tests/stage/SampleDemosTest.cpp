#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "frontend/DemoList.h"
#include "player/Heroines.h"
#include "support/TempFolder.h"

namespace {

// The sample data's attract demos are recorded play (scripts/record-demos.sh), stored with the
// hash of every play frame as it was recorded. Each replays through the main loop, as the
// title hands it out, to the same frames: a change to play, or a compiler that computes play
// differently, shows here. When play changes on purpose, the demos are recorded again.
class SampleDemosTest : public testing::TestWithParam<int> {
  protected:
    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::vector<DemoEntry> SampleDemoList() {
        return LoadDemoListFile(std::string(LARKWIND_SAMPLE_DATA_DIR) + "/" + DemoListFile);
    }
};

TEST_F(SampleDemosTest, TheDemoListHasADemoForEveryHeroineWithAKey) {
    const std::vector<DemoEntry> demos = SampleDemoList();
    std::vector<int> heroines;
    for (const DemoEntry& demo : demos) heroines.push_back(demo.heroine);
    EXPECT_EQ(heroines, (std::vector<int>{0, 1, 2, 3, 5}));
    for (const DemoEntry& demo : demos) EXPECT_EQ(demo.stage, 89);
}

TEST_P(SampleDemosTest, ReplaysFrameByFrameAsRecorded) {
    const std::vector<DemoEntry> demos = SampleDemoList();
    ASSERT_LT(static_cast<std::size_t>(GetParam()), demos.size());
    const DemoEntry demo = demos[GetParam()];
    const std::string name = GetHeroineName(demo.heroine);
    const std::vector<std::string> recorded =
        ReadLines(std::filesystem::path(LARKWIND_SOURCE_DIR) / "tools/datagen/demos" / ("Key" + name + ".hashes"));
    ASSERT_GT(recorded.size(), 3600u) << name;

    TempFolder folder;
    LinkSampleData(folder.Path());
    const std::string command = std::string(LARKWIND_BINARY_DIR) + "/runner --data " + folder.Path().string() +
                                " --stage " + std::to_string(demo.stage) + " --demo --heroine " +
                                std::to_string(demo.heroine) + " --name " + name + " --difficulty " +
                                std::to_string(demo.difficulty) + " --level " + std::to_string(demo.level) +
                                " --frames 4000 < /dev/null";
    std::vector<std::string> lines, hashes;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        const std::size_t play = line.find(" play ");
        const std::size_t hash = line.rfind(" hash ");
        if (play == std::string::npos || hash == std::string::npos) continue;
        lines.push_back(line.substr(play));
        hashes.push_back(line.substr(hash + 6, 8));
    }
    ASSERT_EQ(pclose(pipe), 0) << command;
    ASSERT_GE(hashes.size(), recorded.size()) << "the demo played its 3,600 frames";

    // Playback starts in the scene's first step, after that frame's poll: the ship takes its
    // replayed positions from the next frame on, and so does the comparison.
    const auto firstStep = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& line) { return line.find(" x 4 ") != std::string::npos; }) -
                           lines.begin();
    ASSERT_LT(firstStep, 10);
    for (std::size_t frame = firstStep + 1; frame < recorded.size(); ++frame) {
        if (hashes[frame] == recorded[frame]) continue;
        ADD_FAILURE() << name << " leaves its recording at play frame " << frame << ":" << lines[frame];
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDemo, SampleDemosTest, testing::Range(0, 5));

} // namespace
