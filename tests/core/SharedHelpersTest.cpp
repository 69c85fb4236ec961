/*
 * Pins down the small text helpers with tables of inputs and expected results, chosen mostly at
 * the edges of character ranges. The lookup of folders and packs runs inside a temporary folder
 * made the current directory, because the paths it is given are relative.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/SharedHelpers.h"
#include "support/TempFolder.h"

namespace {

TEST(Base36DigitValue, DigitsLettersAndTheCharactersAroundThem) {
    // The rejected characters include the direct neighbours of the three ranges, such as '/' and
    // ':' around the digits or '@' and '[' around the capitals, so a bound off by one fails.
    const std::pair<char, int> cases[] = {{'0', 0}, {'7', 7},  {'9', 9},  {'a', 10}, {'A', 10}, {'z', 35},
                                          {'Z', 35}, {':', -1}, {'[', -1}, {'_', -1}, {'^', -1}, {'`', -1},
                                          {'@', -1}, {'/', -1}, {'{', -1}, {' ', -1}, {'\x82', -1}};
    for (auto [c, value] : cases) EXPECT_EQ(Base36DigitValue(c), value) << c;
}

TEST(CutToken, SplitsAtTheFirstDelimiter) {
    struct Case {
        const char* text;
        const char* token;
        const char* rest;
    };
    // The string keeps what follows the delimiter, and the delimiter itself is dropped. Without
    // one, the whole text is the token and nothing remains.
    const Case cases[] = {{"12,34,56", "12", "34,56"}, {"78", "78", ""}, {",9", "", "9"}, {"", "", ""}, {"5,", "5", ""}};
    for (const auto& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(CutToken(s, ','), c.token) << c.text;
        EXPECT_EQ(s, c.rest) << c.text;
    }
}

TEST(Trim, RemovesBytesUpToTheLimitButNeverHighBytes) {
    std::string s = "abc \t\r\n";
    TrimRight(s, ' ');
    EXPECT_EQ(s, "abc");
    s = " \t\x01x y ";
    TrimLeft(s, ' ');
    EXPECT_EQ(s, "x y ");
    s = "\x82\xa0 ";
    // A limit of 0xFF would cover every byte value, yet only the trailing space may go.
    TrimLeft(s, 0xFF);
    TrimRight(s, 0xFF);
    EXPECT_EQ(s, "\x82\xa0");
    s = "   ";
    TrimLeft(s, ' ');
    EXPECT_EQ(s, "");
}

TEST(CaseChange, OnlyAsciiLettersChange) {
    // The backtick, '@' and '[' border the letter ranges and must stay as they are, like the byte
    // 0x82.
    std::string s = "Stage\x82\x60z@[";
    ToLowerString(s);
    EXPECT_EQ(s, "stage\x82\x60z@[");
    ToUpperString(s);
    EXPECT_EQ(s, "STAGE\x82\x60Z@[");
    EXPECT_EQ(ToLowerChar('Q'), 'q');
    EXPECT_EQ(ToUpperChar('q'), 'Q');
    EXPECT_EQ(ToLowerChar(0xC1), 0xC1);
    EXPECT_EQ(ToUpperChar(-3), -3);
}

class InFolder : public testing::Test {
protected:
    // The old directory is noted before the change and restored in TearDown, which runs before the
    // folder member is destroyed.
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override { std::filesystem::current_path(previous); }
    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(InFolder, FolderOrPackExists) {
    folder.Write("GameData/StageSelect1/list.txt", "x");
    folder.Write("GameData/stageselect2.dat", "zozudoro");
    // The lookups differ from the written names in case and in the kind of slash, and the second
    // one names a file instead of a folder.
    EXPECT_TRUE(FolderOrPackExists("GameData/stageselect1"));
    EXPECT_TRUE(FolderOrPackExists("GameData\\STAGESELECT1\\list.txt"));
    EXPECT_TRUE(FolderOrPackExists("GameData/StageSelect2"));
    EXPECT_FALSE(FolderOrPackExists("GameData/stageselect3"));
    EXPECT_FALSE(FolderOrPackExists(""));
    std::filesystem::create_directories(folder.Path() / "GameData/stageselect4.dat");
    EXPECT_FALSE(FolderOrPackExists("GameData/stageselect4")) << "a folder named .dat is no pack";
}

} // namespace
