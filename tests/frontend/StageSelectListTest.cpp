/*
 * Checks how the stage-select list is read from text, sorted, merged from several folders and
 * looked up. The first tests feed single lines, whole texts and ready entries to the parser and
 * the sort order without touching files. The fixture's tests write lists into a temporary base
 * folder, load them into the global StageList and query it by index and by stage number. Because
 * that list outlives a test, it is emptied before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/StageSelectList.h"
#include "resources/File.h"
#include "support/TempFolder.h"
#include "tools/lib/PackWriter.h"

// Lets googletest print an entry readably when a comparison fails. It is found by
// argument-dependent lookup, so it has to stay outside the unnamed namespace.
void PrintTo(const StageListEntry& e, std::ostream* out) {
    *out << "stage " << e.stage << " levels " << e.level1 << "," << e.level2 << "," << e.level3 << " time "
         << e.timeLimit;
}

namespace {

std::vector<int> Numbers(const std::vector<StageListEntry>& entries) {
    std::vector<int> numbers;
    for (const auto& e : entries) numbers.push_back(e.stage);
    return numbers;
}

TEST(StageListLine, ReadsNumberLevelsAndTimeLimit) {
    struct Case {
        const char* line;
        std::vector<StageListEntry> entries; // empty: skipped
    };
    // Missing or unreadable levels become 1 and a missing time 120. Nearly any single character
    // separates numbers, which explains the odd rows: in "1 2 3 60" the 2 and the 6 are used up as
    // separators, leaving 1, 3 and 0. A stage number has at most two digits, so "stage123" is
    // stage 12 with 3 as its first level. Levels are held to 0 to 10, while a time of 0 or less
    // falls back to 120.
    const Case cases[] = {
        {"Stage03  2,3,4,180  ## best stage", {{3, 2, 3, 4, 180}}},
        {"stage03 5", {{3, 5, 1, 1, 120}}},
        {"STAGE07 1,2,3,60\r", {{7, 1, 2, 3, 60}}},
        {"\tstage04\t2,2,2,30", {{4, 2, 2, 2, 30}}},
        {"stage 7 2", {{7, 2, 1, 1, 120}}},
        {"stage05 1 2 3 60", {{5, 1, 3, 0, 120}}},
        {"stage09 1;2/3x4", {{9, 1, 2, 3, 4}}},
        {"stage09 1,2##,3,4", {{9, 1, 2, 1, 120}}},
        {"stage09 1,x,3,4", {{9, 1, 1, 1, 120}}},
        {"stage123 4,4,4,40", {{12, 3, 1, 1, 120}}},
        {"stage5a 1,2", {{5, 1, 2, 1, 120}}},
        {"stage95 3,3,3,300", {{95, 3, 3, 3, 300}}},
        // Out-of-range numbers are held in range.
        {"stage09 -3,99,4,0", {{9, 0, 10, 4, 120}}},
        {"stage09 1,1,1,-5", {{9, 1, 1, 1, 120}}},
        {"stage09 1,1,1,2000000000", {{9, 1, 1, 1, MaxTimeLimit}}},
        {"stage09 99999999999,2", {{9, 1, 1, 1, 120}}},
        // Skipped lines.
        {"stage07", {}},
        {"stage07   ", {}},
        {"stage00 1,1,1,1", {}},
        {"stage-1 1,1,1,1", {}},
        {"stagexx 1,2,3,4", {}},
        {"## stage01 1,1,1,60", {}},
        {"xstage01 1,1,1,60", {}},
        {"", {}},
        {" \r", {}},
    };
    for (const auto& c : cases) {
        std::vector<StageListEntry> entries;
        ReadStageListText(c.line, entries);
        EXPECT_EQ(entries, c.entries) << '"' << c.line << '"';
    }
}

TEST(StageListText, CutsLinesAtLineFeeds) {
    std::vector<StageListEntry> entries;
    // Covers a carriage return left before the line feed, a blank line, which adds no entry, and a
    // last line with no line feed.
    ReadStageListText("stage01 1,1,1,60\r\n\r\nstage02 2,2,2,70\nstage03 3", entries);
    EXPECT_EQ(Numbers(entries), (std::vector<int>{1, 2, 3}));
}

TEST(StageListLess, OrdinaryStagesByLevelThenTheLastThenScoreAttack) {
    std::vector<StageListEntry> entries = {{95, 1, 1, 1, 120}, {3, 2, 1, 1, 120},  {99, 1, 1, 1, 120},
                                           {1, 2, 1, 1, 120},  {90, 1, 1, 1, 120}, {2, 1, 1, 1, 120}};
    // Stages 1 and 3 share level 2, so their numbers decide; 99 goes behind them despite its level
    // 1, and 90 and 95 follow by number.
    std::sort(entries.begin(), entries.end(), StageListLess);
    EXPECT_EQ(Numbers(entries), (std::vector<int>{2, 1, 3, 99, 90, 95}));
}

class StageSelectListTest : public testing::Test {
protected:
    void SetUp() override {
        SetBaseDirectory(folder.Path().string());
        // Loading does nothing while the list has entries, so leftovers from another test would
        // keep this one's files from being read.
        StageList.clear();
    }
    void TearDown() override {
        StageList.clear();
        SetBaseDirectory("");
    }
    TempFolder folder;
};

TEST_F(StageSelectListTest, MergesTheNineFoldersAndSorts) {
    folder.Write("GameData/StageSelect0/list.txt", "stage50 1,1,1,60\r\n");
    folder.Write("GameData/StageSelect1/list.txt", "stage03 2,2,2,60\r\nstage99 5,5,5,200\r\n");
    // The changed case of folder and file names checks that they are found regardless of case,
    // even where the file system tells them apart.
    folder.Write("GameData/stageselect2/LIST.TXT", "stage92 1,1,1,120\r\nstage01 2,3,3,90\r\n");
    folder.Write("GameData/STAGESELECT9/list.txt", "stage03 1,4,4,45\r\nstage02 1,1,1,80\r\n");
    std::string error;
    // Folder 5 exists only as an archive, with its list scrambled inside. The line "stage90 1" has
    // no line feed and leaves the other fields to their defaults.
    ASSERT_TRUE(packwriter::WriteArchive((folder.Path() / "GameData/StageSelect5.dat").string(),
                                         packwriter::Layout::Ex,
                                         {{"list.txt", packwriter::Scramble({'s', 't', 'a', 'g', 'e', '9', '0', ' ', '1'}),
                                           packwriter::Storage::Auto}},
                                         error))
        << error;

    LoadStageSelectList();
    // Only the first level counts before the stage number: stage 1 with 2,3,3 comes ahead of the
    // second stage 3 with 2,2,2, although its second level is higher.
    EXPECT_EQ(Numbers(StageList), (std::vector<int>{2, 3, 1, 3, 99, 90, 92})) << "folder 0 is never read";
    ASSERT_EQ(GetStageListCount(), 7);

    // Values no entry has, so that a refused index can be seen to leave the outputs untouched.
    // With seven entries the valid indexes are 0 to 6.
    int stage = -7, l1 = -7, l2 = -7, l3 = -7, time = -7;
    bool scoreAttack = true;
    EXPECT_FALSE(GetStageListEntry(7, stage, l1, l2, l3, time, scoreAttack));
    EXPECT_FALSE(GetStageListEntry(-1, stage, l1, l2, l3, time, scoreAttack));
    EXPECT_EQ(stage, -7);
    EXPECT_TRUE(scoreAttack);
    ASSERT_TRUE(GetStageListEntry(4, stage, l1, l2, l3, time, scoreAttack));
    EXPECT_EQ(stage, 99);
    EXPECT_FALSE(scoreAttack) << "the last stage is no score-attack stage";
    ASSERT_TRUE(GetStageListEntry(6, stage, l1, l2, l3, time, scoreAttack));
    EXPECT_EQ(stage, 92);
    EXPECT_TRUE(scoreAttack);

    // Stage 3 is listed twice; the first in sorted order answers.
    ASSERT_TRUE(FindStageListEntry(3, l1, l2, l3, time, scoreAttack));
    EXPECT_EQ(l1, 1);
    EXPECT_EQ(l2, 4);
    EXPECT_EQ(time, 45);
    EXPECT_FALSE(scoreAttack);
    // Stage 50 stands only in folder 0, so a search by number must miss it too.
    EXPECT_FALSE(FindStageListEntry(50, l1, l2, l3, time, scoreAttack));

    // Loaded once: a later call reads nothing.
    folder.Write("GameData/StageSelect3/list.txt", "stage04 1,1,1,60\r\n");
    LoadStageSelectList();
    EXPECT_EQ(GetStageListCount(), 7);
}

// An empty list does not count as loaded, so a list that appears later is still picked up by the
// next call.
TEST_F(StageSelectListTest, NoListLeavesItEmptyAndIsReadAgainLater) {
    LoadStageSelectList();
    EXPECT_EQ(GetStageListCount(), 0);
    int stage, l1, l2, l3, time;
    bool scoreAttack;
    EXPECT_FALSE(GetStageListEntry(0, stage, l1, l2, l3, time, scoreAttack));
    EXPECT_FALSE(FindStageListEntry(1, l1, l2, l3, time, scoreAttack));
    folder.Write("GameData/StageSelect4/list.txt", "## nothing yet\r\nstage04 1,1,1,60\r\n");
    LoadStageSelectList();
    EXPECT_EQ(GetStageListCount(), 1);
}

} // namespace
