// Tests that play the sample data link to it from a folder of their own; what the game
// writes there must not reach the data folder, where a player keeps the saves of his games.
#include <gtest/gtest.h>

#include "stage/PlayTestSupport.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(LinkSampleData, LinksTheDataButNotThePlayersSaves) {
    TempFolder data, folder;
    fs::create_directory(data.Path() / "GameData");
    for (const char* saved : {"system.dat", "InternetRanking.txt", "KeyLumi.dat"})
        std::ofstream(data.Path() / saved) << "the player's";
    std::ofstream(data.Path() / "test面.txt") << "the test stage";

    LinkSampleData(folder.Path(), data.Path());

    EXPECT_TRUE(fs::is_symlink(folder.Path() / "GameData"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "test面.txt"));
    for (const char* saved : {"system.dat", "InternetRanking.txt", "KeyLumi.dat"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder.Path() / saved))) << saved;
}

} // namespace
