#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"
#include "support/TestBitmaps.h"

namespace {

// Sample stage 1 flown through the frame runner with the game's own pieces, as the program
// plays it: Lumi at level 19 with 37 of the 38 points she needs, flown by the runner's
// scripted pilot (which keeps her alive and fights the bosses down), lives through the
// mid-boss and the boss to the clear, so the clear pays its result and the experience levels
// her up.
//
// The hashes are of the back plane at chosen frames. They were taken after looking at the
// runner's pictures of those frames (converted to PNG): 60, the start banners opening with
// the stage's name, the clock 3:59 and the score 0 over the HUD panel, the level 19 picture
// and the bar in the HUD band over the status window's corner; 150, the name and the
// difficulty mark once the banners have gone; 10150, the result panel at rest (heading, the
// shield and time rows with their signs, the total) while its total is paid into the score;
// 10250, the bar at the top level with the small level-up caption and the level 20 picture;
// 10330, the level-up effect with Lumi's picture and the large caption. On a mismatch the
// frame is written beside the tests ("hudframe<N>.png") to be looked at again; when the new
// picture is right, its hash becomes the expected one. The progress state of each frame is
// checked first, so a run that no longer reaches the clear says so.
class HudFramesTest : public testing::Test {
  protected:
    static constexpr int Heroine = 0;
    struct Frame {
        int state = -1; // the stage's progress state
        std::string plane;
    };
    void SetUp() override {
        LinkSampleData(folder.Path());
        // The game writes system.dat into its data folder: this run gets one of its own.
        std::filesystem::remove(folder.Path() / "system.dat");
        std::vector<char> records(2834, 0);
        for (int heroine = 0; heroine < 30; ++heroine) records[2684 + 5 * heroine] = 1;
        records[2684 + 5 * Heroine] = 19;
        records[2684 + 5 * Heroine + 1] = 37;
        std::ofstream(folder.Path() / "system.dat", std::ios::binary).write(records.data(), records.size());
    }
    std::map<int, Frame> Run(const std::vector<int>& shots) {
        std::string command = std::string(LARKWIND_BINARY_DIR) + "/runner --data " + folder.Path().string() +
                              " --stage 1 --heroine " + std::to_string(Heroine) + " --frames 10500 --hash --pilot --out " +
                              folder.Path().string();
        for (int shot : shots) command += " --shot " + std::to_string(shot);
        std::map<int, Frame> frames;
        FILE* pipe = popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        if (!pipe) return frames;
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            std::istringstream line(buffer);
            std::string word;
            int frame = -1;
            Frame seen;
            bool inPlay = false;
            while (line >> word) {
                if (word == "frame") line >> frame;
                if (word == "plane") line >> seen.plane;
                if (word == "play") inPlay = true;
                if (word == "state" && inPlay) line >> seen.state;
            }
            if (frame >= 0) frames[frame] = seen;
        }
        EXPECT_EQ(pclose(pipe), 0) << command;
        return frames;
    }
    TempFolder folder;
};

TEST_F(HudFramesTest, BackPlaneAtChosenFrames) {
    struct Golden {
        int frame, state;
        const char* hash;
    };
    const Golden golden[] = {
        {60, 0, "40366efd"}, {150, 0, "44132a81"}, {10150, 10, "b64afda8"}, {10250, 13, "c09073bc"}, {10330, 14, "48ddf8b3"},
    };
    std::vector<int> shots;
    for (const Golden& g : golden) shots.push_back(g.frame);
    const std::map<int, Frame> frames = Run(shots);
    for (const Golden& g : golden) {
        const auto seen = frames.find(g.frame);
        ASSERT_NE(seen, frames.end()) << "the run ended before frame " << g.frame;
        ASSERT_EQ(seen->second.state, g.state) << "frame " << g.frame << ": the run no longer reaches that point of the clear";
        if (seen->second.plane == g.hash) continue;
        const std::string shot = (folder.Path() / ("frame" + std::to_string(g.frame) + ".bmp")).string();
        std::ifstream file(shot, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        const std::string path = std::string(LARKWIND_BINARY_DIR) + "/hudframe" + std::to_string(g.frame) + ".png";
        if (ReadBmp24(bytes, width, height, pixels)) WritePng(path, width, height, pixels);
        ADD_FAILURE() << "frame " << g.frame << " hashes to " << seen->second.plane << "; written to " << path;
    }
}

} // namespace
