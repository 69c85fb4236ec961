/*
 * Checks the save file that holds the settings word, the records and the heroine levels. The
 * tables are global: FillTables gives them known values, EncodeSystemData turns them into bytes
 * and a load puts them back, so comparing two encodings compares the stored state. The later tests
 * are about the file itself. A save writes a temporary beside it and then renames that into place,
 * so a failed save leaves the old file as it was. SaveSystemData answers 0 for success and 1, 2 or
 * 4 for the failures tried here.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

#include "save/ByteReader.h"
#include "save/ByteWriter.h"
#include "save/HeroineLevels.h"
#include "save/Records.h"
#include "save/SystemFile.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A varied set of tables, as a long-played game would leave them.
void FillTables() {
    // Neighbouring fields get different values, so a read from the wrong place shows: stage 3,
    // place 2 has heroine 5 and 300000 + 3 * 1234 + 1 = 303703 points.
    for (int stage = 0; stage < RecordStageCount; ++stage) {
        StageClearedFlags[stage] = static_cast<std::uint8_t>(stage % 3 == 0);
        for (int place = 0; place < RecordPlaceCount; ++place)
            StageTopScores[stage][place] = {(stage + place) % 6, stage * 100000 + (5 - place) * 1234 + 1};
    }
    for (int place = 0; place < RecordPlaceCount; ++place) {
        ScoreAttackTopScores[0][place] = 900000 - place * 1000;
        ScoreAttackTopScores[1][place] = 2000000 - place * 3;
    }
    for (int slot = 0; slot < MinuteMarkSlotCount; ++slot) MinuteMarkBests[slot] = slot * 50000;
    for (int slot = 0; slot < HeroineSlotCount; ++slot) {
        HeroineLevels[slot] = slot % 10 + 1;
        HeroineExperience[slot] = slot * 777;
    }
}

// The three loads share one reader, each going on where the last one stopped, so their order must
// match the file. The result is the loaded state encoded again.
Bytes Load(const Bytes& bytes, bool ok, std::uint32_t& settings) {
    CByteReader in(bytes.data(), bytes.size());
    settings = ReadSettingsWord(in, ok);
    LoadRecords(in, ok);
    LoadHeroineLevels(in, ok);
    return EncodeSystemData(settings);
}

class SystemFileTest : public testing::Test {
protected:
    TempFolder folder;
    std::string path = (folder.Path() / "system.dat").string();
};

// The settings take 4 bytes. Each of the 100 stages takes 26, a cleared flag and five places of a
// heroine byte and a 32-bit score, so the next part begins at 4 + 2600 = 2604. Two lists of 20
// bytes and ten marks of 4 lead to 2684, where the 5-byte heroine slots start.
TEST_F(SystemFileTest, LayoutOffsets) {
    FillTables();
    Bytes bytes = EncodeSystemData(0xA1B2C3D4u);
    ASSERT_EQ(bytes.size(), SystemFileSize);
    auto int32At = [&](std::size_t offset) {
        return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                         static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
    };
    EXPECT_EQ(static_cast<std::uint32_t>(int32At(0)), 0xA1B2C3D4u);
    // Stage 3: cleared, place 2 at 4 + 3 * 26 + 1 + 2 * 5.
    EXPECT_EQ(bytes[4 + 3 * 26], 1);
    EXPECT_EQ(bytes[4 + 3 * 26 + 1 + 2 * 5], 5);
    EXPECT_EQ(int32At(4 + 3 * 26 + 1 + 2 * 5 + 1), StageTopScores[3][2].score);
    EXPECT_EQ(int32At(2604), 900000);
    EXPECT_EQ(int32At(2624 + 4 * 4), 2000000 - 12);
    EXPECT_EQ(int32At(2644 + 9 * 4), 450000);
    EXPECT_EQ(bytes[2684 + 29 * 5], 10);
    EXPECT_EQ(int32At(2684 + 29 * 5 + 1), 29 * 777);
}

TEST_F(SystemFileTest, RoundTripThroughTheFile) {
    FillTables();
    ASSERT_EQ(SaveSystemData(path, 0x12345678u), 0);
    Bytes written = EncodeSystemData(0x12345678u);
    EXPECT_EQ(ReadAll(path), std::string(written.begin(), written.end()));

    CByteReader nothing(nullptr, 0);
    // Back to the defaults, so that the values checked below have to come from the file.
    LoadRecords(nothing, false);
    LoadHeroineLevels(nothing, false);
    std::uint32_t settings = 0;
    ASSERT_TRUE(LoadSystemData(path, settings));
    EXPECT_EQ(settings, 0x12345678u);
    EXPECT_EQ(EncodeSystemData(settings), written);
    EXPECT_EQ(HeroineLevels[4], 5);
    EXPECT_EQ(GetStageRecordScore(99, 4), 99 * 100000 + 1234 + 1);
}

TEST_F(SystemFileTest, WhatSurvivesARoundTrip) {
    CByteReader nothing(nullptr, 0);
    LoadRecords(nothing, false);
    LoadHeroineLevels(nothing, false);
    // These values do not fit their byte fields: 0x1234 keeps 0x34, 300 becomes 300 - 256 = 44,
    // and 255 comes back as -1 because the byte is read as signed.
    StageClearedFlags[5] = 7;
    StageTopScores[5][0] = {-1, 10};
    StageTopScores[5][1] = {0x1234, 5};
    HeroineLevels[2] = 255;
    HeroineLevels[3] = 300;
    std::uint32_t settings = 0;
    Load(EncodeSystemData(0), true, settings);
    EXPECT_EQ(StageClearedFlags[5], 1) << "any cleared flag comes back as 1";
    EXPECT_EQ(GetStageRecordHeroine(5, 0), -1);
    EXPECT_EQ(GetStageRecordHeroine(5, 1), 0x34) << "heroine indexes keep their low 8 bits";
    EXPECT_EQ(HeroineLevels[2], -1) << "a level stored as 255 reads back as -1";
    EXPECT_EQ(HeroineLevels[3], 300 - 256);
}

TEST_F(SystemFileTest, MissingFileGivesDefaults) {
    FillTables();
    // Not 0, so the load has to reset it even though it returns false.
    std::uint32_t settings = 99;
    EXPECT_FALSE(LoadSystemData((folder.Path() / "none.dat").string(), settings));
    EXPECT_EQ(settings, 0u);
    EXPECT_FALSE(IsStageCleared(0));
    EXPECT_EQ(GetScoreAttackRecord(true, 0), 0);
    for (int slot = 0; slot < HeroineSlotCount; ++slot) {
        EXPECT_EQ(HeroineLevels[slot], 1);
        EXPECT_EQ(HeroineExperience[slot], 0);
    }
}

TEST_F(SystemFileTest, FilesCutAtEveryLengthLoadWhatTheyHold) {
    FillTables();
    const Bytes full = EncodeSystemData(0xCAFEF00Du);
    std::uint32_t noSettings = 0;
    // FillTables uses flags of 0 or 1 and small byte values, which encode to the same bytes after
    // a load. The expected result can therefore be the defaults with the cut bytes laid over them.
    const Bytes defaults = Load({}, false, noSettings);
    for (std::size_t length = 0; length <= full.size(); ++length) {
        Bytes cut(full.begin(), full.begin() + length);
        std::uint32_t settings = 0;
        Bytes back = Load(cut, true, settings);
        ASSERT_EQ(back.size(), full.size());
        // Whole values up to the cut come back; the value the cut splits keeps the bytes that are
        // there as its low bytes (the rest 0); everything after it has its default.
        Bytes expected = defaults;
        std::copy(cut.begin(), cut.end(), expected.begin());
        ASSERT_EQ(back, expected) << "cut at " << length;
    }
}

TEST_F(SystemFileTest, AFileCutAt100Bytes) {
    FillTables();
    Bytes cut = EncodeSystemData(0x00000038u);
    // Stage 3 starts at 4 + 3 * 26 = 82 and its place 3 at 98, with the score from 99 on. One byte
    // of that score is kept, so 302469 comes back as 133.
    cut.resize(100);
    std::uint32_t settings = 0;
    Load(cut, true, settings);
    EXPECT_EQ(settings, 0x38u);
    EXPECT_TRUE(IsStageCleared(0));
    EXPECT_EQ(GetStageRecordScore(2, 4), 2 * 100000 + 1234 + 1);
    EXPECT_TRUE(IsStageCleared(3));
    EXPECT_EQ(GetStageRecordScore(3, 0), 3 * 100000 + 5 * 1234 + 1);
    EXPECT_EQ(GetStageRecordScore(3, 2), 3 * 100000 + 3 * 1234 + 1);
    EXPECT_EQ(GetStageRecordScore(3, 3), (3 * 100000 + 2 * 1234 + 1) & 0xFF) << "cut after its first byte";
    EXPECT_EQ(GetStageRecordScore(3, 4), 0);
    EXPECT_FALSE(IsStageCleared(6));
    for (int slot = 0; slot < HeroineSlotCount; ++slot) EXPECT_EQ(HeroineLevels[slot], 1);
}

TEST_F(SystemFileTest, AnOversizedFileIsReadOnlyToItsSize) {
    FillTables();
    Bytes full = EncodeSystemData(7);
    {
        // The block closes the stream, so the extra 1 MiB is written out before the file is read.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(full.data()), static_cast<std::streamsize>(full.size()));
        std::string tail(1 << 20, '\xEE');
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    }
    Bytes read;
    ASSERT_TRUE(ReadSystemFile(path, read));
    EXPECT_EQ(read, full);
    std::uint32_t settings = 0;
    ASSERT_TRUE(LoadSystemData(path, settings));
    EXPECT_EQ(EncodeSystemData(settings), full);
}

TEST_F(SystemFileTest, AFailedWriteLeavesTheOldFileWhole) {
    FillTables();
    ASSERT_EQ(SaveSystemData(path, 1), 0);
    const std::string before = ReadAll(path);

    // A disk that fills up during the write: the file size limit stops it after 1000 bytes.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering the soft limit alone lets the process raise it again afterwards.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    StageTopScores[0][0].score = -123;
    int code = SaveSystemData(path, 2);
    // No ASSERT may come between setting the limit and this line, as an early return would keep
    // the limit for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(code, 2);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "the unfinished file is removed";
}

TEST_F(SystemFileTest, AFailedRenameLeavesNothingBehind) {
    std::filesystem::create_directory(path); // a folder in the way of the file
    // A file cannot be renamed onto a folder, which gives 4, and the one entry left is that
    // folder. In a folder that does not exist the temporary cannot even be made, which gives 1.
    EXPECT_EQ(SaveSystemData(path, 0), 4);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_EQ(SaveSystemData((folder.Path() / "no" / "such" / "folder.dat").string(), 0), 1);
}

// A rename brings the new file's own mode with it, so the save has to carry the old mode over.
TEST_F(SystemFileTest, ReplacingKeepsThePermissions) {
    ASSERT_EQ(SaveSystemData(path, 0), 0);
    std::filesystem::permissions(path, std::filesystem::perms(0640));
    ASSERT_EQ(SaveSystemData(path, 1), 0);
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

// A save killed half-way leaves its temporary file behind; the next save removes it, and only
// files of exactly that naming.
TEST_F(SystemFileTest, ASaveRemovesTheTemporariesOfKilledSaves) {
    namespace fs = std::filesystem;
    // The pattern is the file's name, a dot, six letters or digits and .tmp. The names in kept
    // each miss it, for example with three or seven characters or a hyphen.
    const char* const stale[] = {"system.dat.Ab12Cd.tmp", "system.dat.zzzzzz.tmp", "system.dat.000000.tmp"};
    const char* const kept[] = {
        "system.dat.backup", "system.dat.Ab12Cd",     "system.dat.Ab1.tmp",    "system.dat.Ab12Cde.tmp",
        "system.dat.Ab-2Cd.tmp", "other.dat.Ab12Cd.tmp", "system.datxAb12Cd.tmp", "xsystem.dat.Ab12Cd.tmp",
    };
    for (const char* name : stale) std::ofstream(folder.Path() / name) << "cut short";
    for (const char* name : kept) std::ofstream(folder.Path() / name) << "the player's";
    fs::create_directory(folder.Path() / "system.dat.qwerty.tmp"); // not a file: not ours
    // The link's name fits the pattern, but the link has to stay, and so does the file it points
    // to.
    fs::create_symlink(folder.Path() / "system.dat.backup", folder.Path() / "system.dat.linked.tmp");

    ASSERT_EQ(SaveSystemData(path, 0), 0);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(folder.Path() / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder.Path() / "system.dat.qwerty.tmp"));
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "system.dat.linked.tmp"));
    // The 8 kept files plus the folder, the link and system.dat itself make 11.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), std::ssize(kept) + 3)
        << "the save itself leaves no temporary";
}

} // namespace
