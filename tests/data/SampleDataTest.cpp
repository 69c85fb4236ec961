// The generated sample data tree holds every file the game names, and the game's own
// loaders read each of them, through the pack archives where a folder is shipped as one.
#include <gtest/gtest.h>

#include "platform/audio/MidiSynth.h"
#include "platform/audio/Mp3Source.h"
#include "platform/audio/WavReader.h"
#include "platform/files/GameFileSource.h"
#include "platform/gfx/Plane.h"
#include "resources/File.h"
#include "tools/lib/SampleInventory.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LARKWIND_SAMPLE_DATA_DIR;

// Reads the raw bytes on disk, past the game's file layer. A file that cannot be opened gives an
// empty vector, which the check of scrambled files relies on to recognize pack members.
std::vector<std::uint8_t> ReadDisk(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes with the lowest first: 2C 01 00 00 gives 300. The caller must make sure that at
// + 3 lies inside the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// The base directory and the platform's file reader are shared by the whole process, so they are
// set once for the suite and put back after its last test.
class SampleData : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        savedBase = GetBaseDirectory();
        SetBaseDirectory(kRoot.string());
        UseFileLayerForPlatformReads();
    }
    static void TearDownTestSuite() {
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory(savedBase);
    }
    // The file as the game reads it: plain file or pack member, unscrambled.
    static bool Load(const std::string& name, std::vector<std::uint8_t>& bytes) {
        CFile file;
        if (file.Read(name) != 0) return false;
        // Copied out because the CFile and its buffer end with this function. On failure the
        // caller's vector stays untouched.
        bytes.assign(file.GetData(), file.GetData() + file.GetSize());
        return true;
    }
    static std::string savedBase;
};

std::string SampleData::savedBase;

TEST_F(SampleData, TheGameReadsEveryFileItNames) {
    if (!fs::is_directory(kRoot)) GTEST_SKIP() << "no sample data in " << kRoot;
    std::vector<std::string> missing, unreadable;
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        std::vector<std::uint8_t> bytes;
        if (!Load(f.path, bytes)) {
            // An optional file may be absent, but one that is there gets the same checks as the
            // others.
            if (!tools::IsOptional(*f.entry)) missing.push_back(f.path);
            continue;
        }
        // Kinds and looks without a check of their own below only have to be non-empty.
        bool good = !bytes.empty();
        switch (f.entry->kind) {
        case tools::SampleKind::Picture: {
            CFastPlane plane;
            // The picture is loaded again by its path, through the game's own loader, and a width
            // of 0 in the inventory means that no size is demanded.
            good = plane.LoadImageFile(f.path) == 0 &&
                   (f.entry->width == 0 ||
                    (plane.Width() == f.entry->width && plane.Height() == f.entry->height));
            break;
        }
        case tools::SampleKind::Sound:
            good = platform::audio::ParseWav(bytes).has_value();
            break;
        case tools::SampleKind::Music:
            switch (f.entry->look) {
            case tools::Look::Song:
                good = platform::audio::LooksLikeMidiFile(bytes);
                break;
            case tools::Look::SongWav:
                good = platform::audio::ParseWav(bytes).has_value();
                break;
            default:
                good = platform::audio::Mp3Source::Open(bytes) != nullptr;
                break;
            }
            break;
        case tools::SampleKind::Text:
            // Key recordings must consist of whole groups of six bytes: 12 bytes pass, 13 do not.
            if (f.entry->look == tools::Look::DemoKeys) good = bytes.size() % 6 == 0 && !bytes.empty();
            break;
        }
        if (!good) unreadable.push_back(f.path);
    }
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " missing, first: " << (missing.empty() ? "" : missing[0]);
    EXPECT_TRUE(unreadable.empty()) << unreadable.size()
                                    << " unreadable, first: " << (unreadable.empty() ? "" : unreadable[0]);
}

TEST_F(SampleData, TextsEndEveryLineWithCrLf) {
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        if (f.entry->kind != tools::SampleKind::Text || f.entry->look == tools::Look::DemoKeys) continue;
        std::vector<std::uint8_t> text;
        ASSERT_TRUE(Load(f.path, text)) << f.path;
        // The two reads from the end below need at least two bytes.
        ASSERT_GE(text.size(), 2u) << f.path;
        EXPECT_EQ(text[text.size() - 2], '\r') << f.path;
        EXPECT_EQ(text.back(), '\n') << f.path;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                // Looks at the byte before each line feed, so a bare one in the middle of the text
                // is found as well, with its position.
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << f.path << " byte " << i;
            }
        }
    }
}

TEST_F(SampleData, LoopPointFallsInsideItsSong) {
    std::vector<std::uint8_t> txt, wav;
    ASSERT_TRUE(Load("sound/Pomvale05/Pomvale05.txt", txt));
    ASSERT_TRUE(Load("sound/Pomvale05/Pomvale05.wav", wav));
    // stol stops at the line end after the number and throws if the text does not begin with one.
    const long loop = std::stol(std::string(txt.begin(), txt.end()));
    EXPECT_GT(loop, 0);
    // The usual WAV header takes 44 bytes, so the bound is the length of the sample data, and the
    // loop point is counted in bytes.
    EXPECT_LT(std::size_t(loop), wav.size() - 44);
    EXPECT_EQ(loop % 2, 0) << "a loop point starts a whole 16-bit sample";
}

// The music loader tries name.mid, then .wav, then .mp3: a MIDI file beside the WAV or
// MP3 song would hide it.
TEST_F(SampleData, WaveAndMp3SongsAreNotHiddenByMidi) {
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        if (f.entry->look != tools::Look::SongWav && f.entry->look != tools::Look::SongMp3) continue;
        std::vector<std::uint8_t> bytes;
        // Swaps the extension, as from a/x.wav to a/x.mid, and expects the game's loader to find
        // nothing there.
        EXPECT_FALSE(Load(f.path.substr(0, f.path.rfind('.')) + ".mid", bytes)) << f.path;
    }
}

// The flags gather over all packs: at least one must use the plain layout, and the extended ones
// together must hold both a stored and a packed member.
TEST_F(SampleData, PackedFoldersUseBothLayoutsAndLzss) {
    bool plain = false, stored = false, packed = false;
    for (const tools::SamplePack& p : tools::SamplePacks()) {
        const std::vector<std::uint8_t> archive = ReadDisk(kRoot / (std::string(p.folder) + ".dat"));
        // Eight bytes of magic and the four-byte member count come before the directory.
        ASSERT_GE(archive.size(), 12u) << p.folder;
        const std::string magic(archive.begin(), archive.begin() + 8);
        EXPECT_EQ(magic, p.extended ? "quilpkEx" : "zozudoro") << p.folder;
        EXPECT_FALSE(fs::exists(kRoot / p.folder)) << p.folder << " is shipped only as its pack";
        plain |= !p.extended;
        // Entries of the plain layout are only 40 bytes long and lack the second size compared
        // below.
        if (!p.extended) continue;
        const std::uint32_t count = U32(archive, 8);
        for (std::uint32_t i = 0; i < count; ++i) {
            // Entries of 44 bytes follow the 12-byte header, so entry 2 starts at 100. Equal sizes
            // at offsets 36 and 40 mark a member stored as it is, different ones a packed member.
            const std::size_t at = 12 + 44 * std::size_t(i);
            (U32(archive, at + 36) == U32(archive, at + 40) ? stored : packed) = true;
        }
    }
    EXPECT_TRUE(plain && stored && packed);
}

TEST_F(SampleData, ScrambledFilesCarryTheTag) {
    // Looks at the stored bytes and not through Load, which would return them already unscrambled.
    for (const char* name : tools::SampleScrambled()) {
        const std::string path = name;
        const std::string folder = path.substr(0, path.rfind('/')), member = path.substr(path.rfind('/') + 1);
        std::vector<std::uint8_t> raw = ReadDisk(kRoot / path);
        if (raw.empty()) { // a pack member: find its stored bytes in the archive
            const std::vector<std::uint8_t> archive = ReadDisk(kRoot / (folder + ".dat"));
            ASSERT_GE(archive.size(), 12u) << path;
            // The two layouts differ in entry length, but the name at offset 0 and the data
            // position at offset 32 are in the same place in both.
            const std::size_t entry = std::memcmp(archive.data(), "quilpkEx", 8) == 0 ? 44 : 40;
            for (std::uint32_t i = 0; i < U32(archive, 8); ++i) {
                const std::size_t at = 12 + entry * i;
                // The stored name ends at its zero byte and must equal the member's name exactly,
                // case included. Four bytes are then enough to hold the tag.
                if (std::string(reinterpret_cast<const char*>(&archive[at])) == member)
                    raw.assign(archive.begin() + U32(archive, at + 32),
                               archive.begin() + U32(archive, at + 32) + 4);
            }
        }
        // Also fails when the archive has no such member, because raw is then still empty.
        ASSERT_GE(raw.size(), 4u) << path;
        EXPECT_EQ(std::string(raw.begin(), raw.begin() + 4), "QPK1") << path;
    }
}

// Two pictures the game lays over each other must not hide each other's words: wherever
// the upper one is lit, the lower one shows none of its white lettering. The upper one's
// top-left corner lies at `ox`, `oy` of the lower one.
int WhiteUnderLitPixels(const CFastPlane& lower, const CFastPlane& upper, int ox, int oy) {
    constexpr platform::pixel::Pixel kWhite = 0xFFFF;
    int hidden = 0;
    for (int y = 0; y < upper.Height(); ++y)
        for (int x = 0; x < upper.Width(); ++x) {
            const int lx = ox + x, ly = oy + y;
            // Parts of the upper picture that reach beyond the lower one cover nothing and are
            // passed over.
            if (lx < 0 || ly < 0 || lx >= lower.Width() || ly >= lower.Height()) continue;
            const platform::pixel::Pixel lit = upper.GetPixel(x, y);
            // Zero and the upper picture's key colour both count as unlit.
            if (lit != 0 && lit != upper.KeyInPixelFormat() && lower.GetPixel(lx, ly) == kWhite) ++hidden;
        }
    return hidden;
}

// The stage select adds the clear mark at the top-left corner of a cleared stage's picture.
TEST_F(SampleData, TheClearMarkLeavesTheStagesNumberReadable) {
    CFastPlane mark;
    ASSERT_EQ(mark.LoadImageFile("GameData/title/ClearMark.bmp"), 0);
    for (const char* stage : {"01", "02", "03", "04", "05", "99"}) {
        CFastPlane picture;
        ASSERT_EQ(picture.LoadImageFile(std::string("GameData/stageselect1/stage") + stage + ".bmp"), 0);
        EXPECT_EQ(WhiteUnderLitPixels(picture, mark, 0, 0), 0) << "stage " << stage;
    }
}

} // namespace
