#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PlayTestSupport.h"
#include "support/TempFolder.h"

namespace {

// The whole game through the main loop with the keyboard: the caution page skipped, "game
// start" on the title, the second heroine in automatic mode, the first stage on normal (two
// presses to the left), and the stage plays with that heroine and difficulty.
TEST(TitleToPlayTest, AGameChosenOnTheTitlePlaysWithTheChoice) {
    TempFolder folder;
    LinkSampleData(folder.Path());
    const std::string keys =
        folder.Write("keys.txt", "120 Z\n450 Z\n520 Right\n560 Down\n600 Z\n700 Left\n710 Left\n740 Z\n").string();
    const std::string command = std::string(LARKWIND_BINARY_DIR) + "/runner --data " + folder.Path().string() +
                                " --keys " + keys + " --frames 1100 < /dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> games;
    int playFrames = 0;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        const std::string line(buffer);
        const std::size_t game = line.find(" game ");
        if (game != std::string::npos) games.push_back(line.substr(game, line.find(" play ") - game));
        int frame = 0, state = 0;
        if (std::sscanf(line.c_str(), "frame %d state %d", &frame, &state) == 2 && state == 3) ++playFrames;
    }
    ASSERT_EQ(pclose(pipe), 0);
    ASSERT_FALSE(games.empty()) << "no game was started";
    EXPECT_EQ(games.front(), " game stage 1 heroine 1 difficulty 2");
    EXPECT_EQ(games.back(), games.front());
    EXPECT_GT(playFrames, 100);
}

} // namespace
