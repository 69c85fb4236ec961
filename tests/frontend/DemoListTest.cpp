/*
 * Checks how demo list text becomes entries, first by line and then by file, and how the title
 * menu deals those entries out in rotation. Bad fields fall back to defaults, while lines without
 * a key and '=' add nothing.
 */
#include <gtest/gtest.h>

#include "TitleWorld.h"
#include "frontend/DemoList.h"

namespace {

TEST(DemoListTest, LinesReadAsTheirDemos) {
    struct Case {
        const char* line;
        std::vector<DemoEntry> entries;
    };
    // Entries read heroine, difficulty, stage, level. The letters n, h and m give 1, 2 and 3. A
    // level is clamped to 1 to 20, but a stage out of range becomes 1, so 95 does not turn into
    // the highest stage. A stage that is no number also drops the fields after it.
    const Case cases[] = {
        {"verel=12,m,8", {{3, 3, 12, 8}}},
        {"pilot=3,n,30", {{0, 1, 3, 20}}},
        {"OSKRA=5,H,2  # comment", {{2, 2, 5, 2}}},
        {"teyla= 5 , h , 2", {{5, 2, 5, 2}}}, // the value is read past its blanks
        {"wenna =5,h,2", {{0, 2, 5, 2}}},  // a blank before '=' matches no key
        {"wenna=95,h,0", {{1, 2, 1, 1}}},
        {"wenna=0,m,99", {{1, 3, 1, 20}}},
        {"wenna=7", {{1, 1, 7, 1}}},
        {"wenna=7,m", {{1, 3, 7, 1}}},
        {"wenna=x,m,5", {{1, 1, 1, 1}}},
        {"wenna=", {{1, 1, 1, 1}}},
        {"# only a comment", {}},
        {"   ", {}},
        {"lumi 3 n 2", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<DemoEntry> entries;
        ReadDemoListLine(c.line, entries);
        EXPECT_EQ(entries, c.entries);
    }
}

TEST(DemoListTest, AFileReadsLineByLine) {
    TempFolder folder;
    const auto path = folder.Write("demo.txt", "lumi=3,n,2\r\n\r\n#x\r\nverel=5,m,4\r\nnothing\r\n");
    const std::vector<DemoEntry> expected = {{0, 1, 3, 2}, {3, 3, 5, 4}};
    EXPECT_EQ(LoadDemoListFile(path.string()), expected);
    EXPECT_TRUE(LoadDemoListFile((folder.Path() / "missing.txt").string()).empty());
}

TEST(DemoListTest, DemosAreHandedOutInTurn) {
    TitleWorld world;
    CTaviskSTGTitleMenu menu(world.screens, TitleVersion{});
    ASSERT_FALSE(menu.Demos.empty()) << "the sample data lists its demos";
    menu.Demos = {{0, 1, 89, 3}, {3, 3, 12, 8}, {5, 2, 2, 10}};
    menu.NextDemoIndex = 0;
    // Three entries and four calls, so the last call must start over.
    std::vector<DemoEntry> handed;
    for (int run = 0; run < 4; ++run) {
        DemoEntry e;
        menu.NextDemo(e.heroine, e.stage, e.difficulty, e.level);
        handed.push_back(e);
    }
    // Stage 12 is not in the sample stage list: it is played as stage 1.
    const std::vector<DemoEntry> expected = {{0, 1, 89, 3}, {3, 3, 1, 8}, {5, 2, 2, 10}, {0, 1, 89, 3}};
    EXPECT_EQ(handed, expected);

    // With no demos the heroine becomes -1 and the other arguments keep their values.
    menu.Demos.clear();
    int heroine = 0, stage = 7, difficulty = 2, level = 9;
    menu.NextDemo(heroine, stage, difficulty, level);
    EXPECT_EQ(heroine, -1);
    EXPECT_EQ(stage, 7);
    EXPECT_EQ(difficulty, 2);
    EXPECT_EQ(level, 9);
    // An index left past a shortened list never reads outside it.
    menu.Demos = {{1, 1, 1, 1}};
    // Index 5 is brought back to entry 0, and stepping past the only entry gives 0 again.
    menu.NextDemoIndex = 5;
    menu.NextDemo(heroine, stage, difficulty, level);
    EXPECT_EQ(heroine, 1);
    EXPECT_EQ(menu.NextDemoIndex, 0u);
}

} // namespace
