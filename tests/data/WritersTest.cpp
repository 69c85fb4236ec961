// The shared writers produce the byte layouts the game's readers expect, and the data
// tree writer never overwrites what the user put into the tree.
#include <gtest/gtest.h>

#include "platform/gfx/BmpReader.h"
#include "support/TempFolder.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/DataTreeWriter.h"
#include "tools/lib/MidiWriter.h"
#include "tools/lib/TextWriter.h"
#include "tools/lib/WavWriter.h"

#include <fstream>

namespace {

// Binary mode keeps CR LF pairs as they are on disk, so comparisons are byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Writers, BmpRowsAreBottomUpBgrPaddedToFourBytes) {
    // Only two pixels are set below; the other two are expected to come out black, so a new image
    // must start zeroed.
    tools::Image image(2, 2);
    image.At(0, 0) = 0x112233; // top left
    image.At(1, 1) = 0x00FF00; // bottom right: the green key
    const std::vector<std::uint8_t> bmp = tools::EncodeBmp24(image);
    // 54 is the 14-byte file header plus the 40-byte info header, which makes 54 + 16 = 70 bytes
    // here.
    ASSERT_EQ(bmp.size(), 54u + 2 * 8); // two rows of 6 bytes, padded to 8
    // The bottom row comes first: black, then green (B G R order).
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 54, bmp.begin() + 60),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 255, 0}));
    // The top row: 0x112233 is stored as 33 22 11.
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 62, bmp.begin() + 65),
              (std::vector<std::uint8_t>{0x33, 0x22, 0x11}));
    platform::gfx::Picture decoded;
    ASSERT_TRUE(platform::gfx::DecodeBmp(bmp.data(), bmp.size(), decoded)) << "the game's reader takes it";
    EXPECT_EQ(decoded.pixels, image.pixels);
}

TEST(Writers, WavDataStartsAtByte44) {
    // A 44-byte header plus two samples of two bytes gives 48. Samples are little-endian two's
    // complement: -2 is 0xFFFE, stored as FE FF.
    const std::vector<std::uint8_t> wav = tools::EncodeWav16({1, -2}, 22050, 1);
    ASSERT_EQ(wav.size(), 48u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(wav[40], 4); // data size
    EXPECT_EQ(std::vector<std::uint8_t>(wav.begin() + 44, wav.end()),
              (std::vector<std::uint8_t>{1, 0, 0xFE, 0xFF}));
    // The shift binds tighter than the OR, so this joins the low two bytes of the little-endian
    // sample rate.
    EXPECT_EQ(wav[24] | wav[25] << 8, 22050);
}

TEST(Writers, MidiNotesRetriggerAtTheSameTick) {
    tools::MidiTrack t;
    t.Note(0, 0, 60, 100, 96);
    // The first note ends at tick 0 + 96, exactly where this one starts, so two events share tick
    // 96.
    t.Note(96, 0, 60, 100, 96); // the same key again right after the first ends
    const std::vector<std::uint8_t> file = tools::EncodeMidi({t}, 96);
    // Skips the 14-byte MThd chunk and the 8-byte MTrk header, leaving only the events.
    const std::vector<std::uint8_t> track(file.begin() + 14 + 8, file.end());
    // Each event is led by its delta time: 0, 0x60 (96), 0, 96, 0. At tick 96 the note-off (0x80)
    // must precede the new note-on (0x90), or it would silence the note that has just begun.
    const std::vector<std::uint8_t> expected{0x00, 0x90, 60,   100,  0x60, 0x80, 60,   0,    0x00, 0x90,
                                             60,   100,  0x60, 0x80, 60,   0,    0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(track, expected);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
    EXPECT_EQ(file[13], 96); // ticks per quarter
}

TEST(Writers, TextLinesEndWithCrLf) {
    // The last line and the empty one get their line end too; it is a terminator and not a
    // separator.
    EXPECT_EQ(tools::JoinCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(DataTreeWriter, RewritesItsOwnFilesAndKeepsTheUsers) {
    TempFolder folder;
    {
        tools::DataTreeWriter w(folder.Path());
        EXPECT_EQ(w.Write("GameData/basic/a.txt", "one"), tools::DataTreeWriter::Outcome::Written);
        EXPECT_EQ(w.Write("GameData/basic/edited.txt", "two"), tools::DataTreeWriter::Outcome::Written);
        EXPECT_EQ(w.Write("GameData/basic/stale.txt", "old"), tools::DataTreeWriter::Outcome::Written);
        // Finish closes the first run before the user's changes below, so those are seen as edits
        // made between two runs.
        ASSERT_TRUE(w.Finish());
    }
    folder.Write("GameData/basic/edited.txt", "the user's version");
    folder.Write("GameData/basic/mine.txt", "the user's own file");
    {
        // A new writer on the same folder plays the next run. It must tell its own earlier output
        // from files that were edited or that it never wrote.
        tools::DataTreeWriter w(folder.Path());
        EXPECT_EQ(w.Write("GameData/basic/a.txt", "one"), tools::DataTreeWriter::Outcome::Unchanged);
        // Writing a path twice in one run is allowed: the file still holds the writer's own text,
        // so it may be replaced.
        EXPECT_EQ(w.Write("GameData/basic/a.txt", "new"), tools::DataTreeWriter::Outcome::Written);
        EXPECT_EQ(w.Write("GameData/basic/edited.txt", "three"),
                  tools::DataTreeWriter::Outcome::KeptUserFile);
        EXPECT_EQ(w.Write("GameData/basic/mine.txt", "generated"),
                  tools::DataTreeWriter::Outcome::KeptUserFile);
        ASSERT_TRUE(w.Finish());
    }
    const auto dir = folder.Path() / "GameData" / "basic";
    EXPECT_EQ(ReadText(dir / "a.txt"), "new");
    EXPECT_EQ(ReadText(dir / "edited.txt"), "the user's version");
    EXPECT_EQ(ReadText(dir / "mine.txt"), "the user's own file");
    // The second run never wrote stale.txt and the user had not touched it, so it is removed.
    EXPECT_FALSE(std::filesystem::exists(dir / "stale.txt")) << "a file the generator no longer makes goes";
}

TEST(DataTreeWriter, OneFolderForEveryLetterCaseOfItsName) {
    TempFolder folder;
    // The user's folder exists before the writer does, so its spelling, Title, is the one that
    // title/a.txt must land in.
    folder.Write("GameData/Title/x.txt", "the user's");
    tools::DataTreeWriter w(folder.Path());
    w.Write("GameData/title/a.txt", "a");
    w.Write("GameData/BASIC/b.txt", "b");
    // No basic folder existed beforehand, so the first spelling written, BASIC, decides where this
    // file goes.
    w.Write("GameData/basic/c.txt", "c");
    ASSERT_TRUE(w.Finish());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "GameData/Title/a.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "GameData/BASIC/c.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "GameData/basic"));
}

} // namespace
