/*
 * Checks how a path asked for in any letter case is matched to the spelling on disk, using real
 * files in a temporary folder. Find turns a relative request into the relative spelling that was
 * matched, or "(none)", so each test compares plain strings. Age sets a folder's time far back
 * after the files are in place, because adding or renaming a file moves that time on again. The
 * last test goes through CFile instead and changes process-wide state, so it undoes its changes
 * before it checks any result.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "platform/files/CaseBlindPath.h"
#include "resources/File.h"
#include "support/TempFolder.h"

namespace {

class CaseBlindPathTest : public testing::Test {
protected:
    std::string Root() const { return folder.Path().string() + "/"; }
    std::string Find(const std::string& relative) const {
        std::string actual;
        if (!platform::FindPathIgnoringCase(Root() + relative, actual)) return "(none)";
        return actual.substr(Root().size());
    }
    // Dates the folder back, as a folder untouched for a while is: its listing is then trusted.
    void Age(const std::string& relative) const {
        timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (Root() + relative).c_str(), times, 0), 0);
    }
    TempFolder folder;
};

TEST_F(CaseBlindPathTest, MatchesEveryComponentExactFirst) {
    folder.Write("GameData/BASIC/Enemy.BMP", "");
    folder.Write("GameData/Ending1/a.bmp", "");
    folder.Write("GameData/ending1/b.bmp", "");
    folder.Write("Twice/ab.txt", "");
    folder.Write("Twice/AB.txt", "");
    folder.Write("Twice/Ab.TXT", "");
    struct Case {
        const char* asked;
        const char* found;
    };
    // An exact name wins, and otherwise the first match in byte order does. "aB.txt" has no exact
    // match, and "AB.txt" sorts before "Ab.TXT" and "ab.txt". For "ENDING1" the choice falls on
    // "Ending1", and the search does not go back to try "ending1" when b.bmp is not there.
    const Case cases[] = {
        {"GameData/basic/enemy.bmp", "GameData/BASIC/Enemy.BMP"},
        {"gamedata/Basic/ENEMY.bmp", "GameData/BASIC/Enemy.BMP"},
        {"GameData/Ending1/a.bmp", "GameData/Ending1/a.bmp"},
        {"GameData/ending1/b.bmp", "GameData/ending1/b.bmp"},
        {"GameData/ENDING1/b.bmp", "(none)"}, // the first spelling in byte order is the one folder
        {"Twice/ab.txt", "Twice/ab.txt"},
        {"Twice/AB.txt", "Twice/AB.txt"},
        {"Twice/aB.txt", "Twice/AB.txt"},
        {"GameData/basic", "GameData/BASIC"},
        {"GameData//basic/", "GameData/BASIC"},
        {"GameData/basic/none.bmp", "(none)"},
        {"GameData/\xc3\x89nemy.bmp", "(none)"}, // only A..Z fold
    };
    for (const auto& c : cases) EXPECT_EQ(Find(c.asked), c.found) << c.asked;
}

TEST_F(CaseBlindPathTest, TrustedListingsStillSeeChanges) {
    folder.Write("Old/a.txt", "");
    Age("Old");
    EXPECT_EQ(Find("old/A.TXT"), "Old/a.txt");
    EXPECT_EQ(Find("old/B.TXT"), "(none)");
    folder.Write("Old/b.txt", ""); // moves the folder's time on
    EXPECT_EQ(Find("old/B.TXT"), "Old/b.txt");
    std::filesystem::rename(folder.Path() / "Old/a.txt", folder.Path() / "Old/A2.txt");
    // This gives the folder the same time it had at the first lookups, so the time alone cannot
    // reveal the rename.
    Age("Old");
    EXPECT_EQ(Find("old/a.txt"), "(none)") << "a cached name that is gone is not returned";
    EXPECT_EQ(Find("old/a2.TXT"), "Old/A2.txt");
}

TEST_F(CaseBlindPathTest, PathForWritingKeepsExistingSpellings) {
    folder.Write("Save/SYSTEM.DAT", "");
    std::filesystem::create_directories(folder.Path() / "Save/Sub");
    EXPECT_EQ(platform::PathForWriting(Root() + "save/system.dat"), Root() + "Save/SYSTEM.DAT");
    EXPECT_EQ(platform::PathForWriting(Root() + "save/sub/New.txt"), Root() + "Save/Sub/New.txt");
    // Below a folder that does not exist the rest is kept as asked, except that the Shift-JIS
    // bytes become UTF-8.
    EXPECT_EQ(platform::PathForWriting(Root() + "save/none/x\x96\xca.txt"), Root() + "Save/none/x\xe9\x9d\xa2.txt");
}

TEST_F(CaseBlindPathTest, FailedTemporaryWriteLeavesNoFile) {
    // With the file size limit at 0 every write fails (and is not a signal).
    std::filesystem::path temp = folder.Path() / "tmp";
    std::filesystem::create_directories(temp);
    // The tag matters: for an untagged file MakeTemporaryCopy writes nothing, so no write could
    // fail.
    folder.Write("m/t.mid", "QPK1scrambled");
    SetBaseDirectory(folder.Path().string());
    CFile file;
    ASSERT_EQ(file.Read("m/t.mid"), 0);

    std::string previous = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", temp.c_str(), 1);
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    // Only the soft limit is lowered, since an ordinary process could not raise the hard limit
    // again.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    int code = file.MakeTemporaryCopy();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    if (previous.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", previous.c_str(), 1);
    SetBaseDirectory("");

    EXPECT_EQ(code, 2);
    // A limit of 0 still lets an empty file be created, so the failed copy has to be removed as
    // well.
    EXPECT_TRUE(std::filesystem::is_empty(temp));
}

} // namespace
