/*
 * Exercises the path functions and CFile, from resolving a name to reading, splitting into lines,
 * copying and writing. The path tests mostly work on strings, while the FileTest fixture makes a
 * temporary folder the base directory, so relative names resolve to real files there. Tagged
 * builds scrambled content for the reader to undo, and Slurp looks at the result on disk without
 * going through CFile. The base directory, TMPDIR and the platform file reader belong to the whole
 * process, so a test that changes one sets it back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/Pack.h"
#include "support/TempFolder.h"

namespace {

std::string Slurp(const std::filesystem::path& path) {
    // Binary mode keeps line ends and scrambled bytes as they are on disk.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Scrambled content as a writer makes it: the tag, then each byte through the inverse of
// the reader's transform.
std::string Tagged(const std::string& content) {
    std::uint8_t inverse[256];
    // Running the reader's transform over all 256 values fills every slot only because it is
    // one-to-one. If it turned 5 into 9, inverse[9] would be 5, and reading that 5 back would give
    // 9.
    for (int b = 0; b < 256; ++b) inverse[pack::UnscrambleByte(static_cast<std::uint8_t>(b))] = static_cast<std::uint8_t>(b);
    std::string out = "QPK1";
    // The cast to an unsigned byte keeps characters from 0x80 up from becoming negative indexes.
    for (char c : content) out += static_cast<char>(inverse[static_cast<std::uint8_t>(c)]);
    return out;
}

TEST(ResolvePath, JoinsRelativeNamesToTheBaseDirectory) {
    struct Case {
        const char* base;
        const char* name;
        const char* resolved;
    };
    // Each ".." removes one folder and stops at the root, so three of them from "/g/" still give
    // "/a.txt". Names that start with a slash, a drive or a server come back untouched,
    // backslashes included.
    const Case cases[] = {
        {"/g/d/", "GameData/stage01/stage.txt", "/g/d/GameData/stage01/stage.txt"},
        {"/g/d/", "./GameData\\stage01/stage.txt", "/g/d/GameData/stage01/stage.txt"},
        {"/g/d/", "../a.txt", "/g/a.txt"},
        {"/g/", "..\\..\\..\\a.txt", "/a.txt"},
        {"/g/d/", ".\\..\\/x", "/g/x"},
        {"/g/d/", "/tmp/QIL123", "/tmp/QIL123"},
        {"/g/d/", "C:\\x\\y.txt", "C:\\x\\y.txt"},
        {"/g/d/", "\\\\server\\share\\a", "\\\\server\\share\\a"},
        {"C:\\g\\d\\", "../a.txt", "C:\\g\\a.txt"},
        // The second byte of a double-byte character (here 0x5C) is not a separator.
        {"/g/", "a\\\x95\\b\\c", "/g/a/\x95\\b/c"},
        {"/g/", "", "/g/"},
    };
    for (const auto& c : cases) {
        SetBaseDirectory(c.base);
        EXPECT_EQ(ResolvePath(c.name), c.resolved) << c.base << " + " << c.name;
    }
    // An empty name selects the current directory, so later tests do not inherit the base of the
    // last case.
    SetBaseDirectory("");
}

TEST(SetBaseDirectory, AddsTheSeparatorAndFallsBackToTheCurrentDirectory) {
    SetBaseDirectory("/data/game");
    EXPECT_EQ(GetBaseDirectory(), "/data/game/");
    SetBaseDirectory("C:\\game\\");
    EXPECT_EQ(GetBaseDirectory(), "C:\\game\\");
    // The leading quote and the program name are both dropped, whereas "/data/game" above keeps
    // its last part.
    SetBaseDirectory("\"/opt/game/larkwind.exe");
    EXPECT_EQ(GetBaseDirectory(), "/opt/game/");
    SetBaseDirectory("");
    EXPECT_EQ(GetBaseDirectory(), std::filesystem::current_path().string() + "/");
}

TEST(PathFunctions, SplitPathsAwareOfDoubleByteCharacters) {
    struct Case {
        const char* path;
        int code;
        const char* directory;
        const char* fileName;
        const char* extension;
    };
    // A name without any separator counts as a directory and gets a slash, as "b.txt" does. The
    // byte 0x5C after 0x95 belongs to a character, so "\x95\\" has no separator either. A dot in a
    // folder name, as in "x.y/z", gives no extension.
    const Case cases[] = {
        {"a/b.txt", 0, "a/", "b.txt", "txt"},
        {"a\\b\\", 0, "a\\", "", ""},
        {"a/", 1, "a/", "", ""},
        {"b.txt", 0, "b.txt/", "b.txt", "txt"},
        {"", 1, "", "", ""},
        {"x.y/z", 0, "x.y/", "z", ""},
        {"\\\\server\\share", 0, "\\\\server\\share/", "share", ""},
        {"a/\x95\\.bmp", 0, "a/", "\x95\\.bmp", "bmp"},
        {"\x95\\", 0, "\x95\\/", "\x95\\", ""},
    };
    for (const auto& c : cases) {
        // GetDirectoryPart rewrites its argument in place, so it works on a copy.
        std::string directory = c.path;
        EXPECT_EQ(GetDirectoryPart(directory), c.code) << c.path;
        EXPECT_EQ(directory, c.directory) << c.path;
        EXPECT_EQ(GetFileNamePart(c.path), c.fileName) << c.path;
        EXPECT_EQ(GetExtensionPart(c.path), c.extension) << c.path;
    }
    // The 0x41 after 0x83 looks like 'A' but is the second half of a character; lowering it would
    // change the name.
    std::string lower = "GameData/TITLE/\x83\x41.BMP";
    ToLowerPath(lower);
    EXPECT_EQ(lower, "gamedata/title/\x83\x41.bmp");
}

class FileTest : public testing::Test {
protected:
    void SetUp() override { SetBaseDirectory(folder.Path().string()); }
    void TearDown() override { SetBaseDirectory(""); }
    TempFolder folder;
};

TEST_F(FileTest, EmptyNameAndMissingFile) {
    CFile file;
    EXPECT_EQ(file.Read(""), -1);
    EXPECT_EQ(file.Read("GameData/none.txt"), 1);
    EXPECT_EQ(file.GetData(), nullptr);
    EXPECT_EQ(file.GetSize(), 0u);
    std::string line;
    // Code 3 means that no content is loaded, which differs from the 1 returned at the end of a
    // file.
    EXPECT_EQ(file.ReadLine(line), 3);
    EXPECT_EQ(file.MakeTemporaryCopy(), 1);
}

TEST_F(FileTest, ReadsWholeFileFollowedByAZeroByte) {
    folder.Write("GameData/Stage01/stage.txt", "#TITLE");
    CFile file;
    ASSERT_EQ(file.Read("GameData/stage01/STAGE.TXT"), 0);
    EXPECT_EQ(file.GetSize(), 6u);
    // The comparison as a C string relies on the zero byte after the content, which GetSize does
    // not count.
    EXPECT_STREQ(reinterpret_cast<const char*>(file.GetData()), "#TITLE");
    EXPECT_FALSE(file.IsTagged());
    EXPECT_FALSE(file.IsFromPack());
    // The name stays as it was asked for and does not take the spelling on disk.
    EXPECT_EQ(file.GetName(), "GameData/stage01/STAGE.TXT");
    ASSERT_EQ(file.Read("./GameData\\STAGE01\\stage.txt"), 0);
    EXPECT_EQ(file.GetSize(), 6u);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.GetData(), nullptr);
}

TEST_F(FileTest, AFolderIsNotAFile) {
    std::filesystem::create_directories(folder.Path() / "GameData/x");
    CFile file;
    EXPECT_EQ(file.Read("GameData/x"), 1);
}

TEST_F(FileTest, ReadLineEndsLinesOnlyAtCrLf) {
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    // A last line without CR LF is returned only if it has at least two bytes: "cd" is, but "c"
    // and "q" are not. A zero byte cuts a line short, so "x\0y" gives "x". That case passes its
    // length of 7, since the literal would otherwise end at the zero.
    const Case cases[] = {
        {"ab", {"ab"}},
        {"ab\r\nc", {"ab"}},
        {"ab\r\n\r\ncd", {"ab", "", "cd"}},
        {"a\nb\rc\r\n", {"a\nb\rc"}},
        {std::string("x\0y\r\nzz", 7), {"x", "zz"}},
        {"ab\r", {"ab\r"}},
        {"", {}},
        {"q", {}},
    };
    for (const auto& c : cases) {
        folder.Write("lines.txt", c.content);
        CFile file;
        ASSERT_EQ(file.Read("lines.txt"), 0);
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadLine(line) == 0) lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << testing::PrintToString(c.content);
        EXPECT_EQ(file.ReadLine(line), 1) << "the end stays the end";
    }
}

TEST_F(FileTest, TaggedContentIsUnscrambled) {
    folder.Write("t/tagged.txt", Tagged("one\r\ntwo"));
    folder.Write("t/empty.txt", Tagged(""));
    // Three bytes are too short to hold the tag, so they are read as plain content.
    folder.Write("t/short.txt", "QPK");
    CFile file;
    ASSERT_EQ(file.Read("t/tagged.txt"), 0);
    EXPECT_TRUE(file.IsTagged());
    // The four tag bytes are not counted: 3 + 2 + 3 = 8.
    EXPECT_EQ(file.GetSize(), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData())), "one\r\ntwo");
    std::string line;
    ASSERT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, "one");
    ASSERT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, "two");

    ASSERT_EQ(file.Read("t/empty.txt"), 0);
    EXPECT_TRUE(file.IsTagged());
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.ReadLine(line), 1);

    ASSERT_EQ(file.Read("t/short.txt"), 0);
    EXPECT_FALSE(file.IsTagged());
    EXPECT_EQ(file.GetSize(), 3u);
}

TEST_F(FileTest, TemporaryCopyOfAPlainFileKeepsItsName) {
    auto path = folder.Write("music/a.mid", "MThd");
    CFile file;
    ASSERT_EQ(file.Read("music/a.mid"), 0);
    // A plain file can be used where it is, so success here means that the name stays and the
    // loaded data is released. The caller can open GetName() in both cases.
    ASSERT_EQ(file.MakeTemporaryCopy(), 0);
    EXPECT_EQ(file.GetName(), "music/a.mid");
    EXPECT_EQ(file.GetData(), nullptr);
    file.Close();
    EXPECT_TRUE(std::filesystem::exists(path)) << "the real file is never deleted";
}

TEST_F(FileTest, TemporaryCopyOfTaggedContentIsUnscrambledAndDeletedWithTheObject) {
    folder.Write("music/t.mid", Tagged("MThd-song"));
    std::string copy;
    {
        CFile file;
        ASSERT_EQ(file.Read("music/t.mid"), 0);
        ASSERT_EQ(file.MakeTemporaryCopy(), 0);
        // The name is saved because the object deletes its copy at the end of this block.
        copy = file.GetName();
        EXPECT_NE(copy, "music/t.mid");
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(std::filesystem::path(copy).filename().string().rfind("QIL", 0), 0u);
        EXPECT_EQ(Slurp(copy), "MThd-song");
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(FileTest, ReadAfterATemporaryCopyDeletesOnlyTheCopy) {
    auto plain = folder.Write("music/plain.txt", "plain");
    folder.Write("music/t.mid", Tagged("song"));
    CFile file;
    ASSERT_EQ(file.Read("music/t.mid"), 0);
    ASSERT_EQ(file.MakeTemporaryCopy(), 0);
    std::string copy = file.GetName();
    // The copy has to be loaded before it is deleted, or there would be nothing left to read.
    ASSERT_EQ(file.Read(copy), 0) << "reading the copy itself by its name";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData())), "song");
    // The object now holds a real file, and its duty to delete must not pass on to that one.
    ASSERT_EQ(file.Read("music/plain.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(plain));
    EXPECT_EQ(file.GetSize(), 5u);
}

TEST_F(FileTest, TemporaryCopyWithoutATemporaryFolderFails) {
    folder.Write("m/t.mid", Tagged("song"));
    std::string previous = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", (folder.Path() / "missing").c_str(), 1);
    CFile file;
    ASSERT_EQ(file.Read("m/t.mid"), 0);
    EXPECT_EQ(file.MakeTemporaryCopy(), 2);
    if (previous.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", previous.c_str(), 1);
    // Failure changes nothing in the object, whereas a successful copy releases the data and, for
    // tagged content, changes the name.
    EXPECT_EQ(file.GetName(), "m/t.mid");
    EXPECT_EQ(file.GetSize(), 4u) << "the content stays for the caller";
}

TEST_F(FileTest, WriteWholeFileTruncatesOrCreatesMatchingCase) {
    folder.Write("Save/SYSTEM.DAT", "old content");
    // The existing spelling is reused, so no second file appears, and the 11 old bytes are cut to
    // 3.
    ASSERT_EQ(WriteWholeFile("save/system.dat", "new", 3), 0);
    EXPECT_EQ(Slurp(folder.Path() / "Save/SYSTEM.DAT"), "new");
    ASSERT_EQ(WriteWholeFile("save/Fresh.txt", "x", 1), 0);
    EXPECT_EQ(Slurp(folder.Path() / "Save/Fresh.txt"), "x");
    // A missing file is created but a missing folder is not.
    EXPECT_EQ(WriteWholeFile("nofolder/a.txt", "x", 1), 1);

    CFile file;
    ASSERT_EQ(file.Read("save/fresh.TXT"), 0);
    ASSERT_EQ(file.Save("copy.txt"), 0);
    EXPECT_EQ(Slurp(folder.Path() / "copy.txt"), "x");
}

TEST_F(FileTest, ShiftJisNamesFindUtf8FilesAndTheirOwnBytes) {
    // "test面.txt": 面 is 0x96 0xCA in Shift-JIS and E9 9D A2 in UTF-8.
    folder.Write("test\xe9\x9d\xa2.txt", "utf8 name");
    CFile file;
    // The name is asked for in Shift-JIS, and the file is found under its UTF-8 spelling.
    ASSERT_EQ(file.Read("test\x96\xca.txt"), 0);
    EXPECT_EQ(file.GetSize(), 9u);
    ASSERT_EQ(file.Read("TEST\xe9\x9d\xa2.TXT"), 0) << "a UTF-8 name is used as it is";

    // Here the name on disk holds the Shift-JIS bytes themselves, and that has to be found too.
    folder.Write("raw\x96\xca.txt", "raw bytes");
    ASSERT_EQ(file.Read("RAW\x96\xca.txt"), 0);
    EXPECT_EQ(file.GetSize(), 9u);

    ASSERT_EQ(WriteWholeFile("new\x96\xca.txt", "n", 1), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "new\xe9\x9d\xa2.txt"));
}

TEST_F(FileTest, ANewFileIsFoundAfterTheFolderWasListed) {
    folder.Write("GameData/basic/a.bmp", "a");
    CFile file;
    ASSERT_EQ(file.Read("GameData/BASIC/A.BMP"), 0);
    // This miss comes after the folder was listed, so the next read succeeds only if the listing
    // is renewed.
    EXPECT_EQ(file.Read("GameData/BASIC/B.BMP"), 1);
    folder.Write("GameData/basic/b.bmp", "b");
    EXPECT_EQ(file.Read("GameData/BASIC/B.BMP"), 0);
    // The name known from the first read is now gone and another spelling took its place. The
    // content 'A' shows that the new file was read.
    std::filesystem::remove(folder.Path() / "GameData/basic/a.bmp");
    folder.Write("GameData/basic/A.bmp", "A");
    ASSERT_EQ(file.Read("GameData/BASIC/a.BMP"), 0);
    EXPECT_EQ(file.GetData()[0], 'A');
}

TEST_F(FileTest, PlatformReadsGoThroughTheFileLayer) {
    folder.Write("GameData/title/Title.bmp", Tagged("BM"));
    UseFileLayerForPlatformReads();
    std::vector<std::uint8_t> content;
    // The content arrives unscrambled and without its tag, which shows that the read went through
    // CFile's handling.
    ASSERT_TRUE(platform::ReadGameFile("GameData/Title/title.BMP", content));
    EXPECT_EQ(content, (std::vector<std::uint8_t>{'B', 'M'}));
    EXPECT_FALSE(platform::ReadGameFile("GameData/title/none.bmp", content));
    // The reader is shared by the process, so it is taken out again for later tests.
    platform::SetGameFileReader(nullptr);
}

} // namespace
