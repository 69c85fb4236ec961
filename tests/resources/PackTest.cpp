/*
 * Checks reading members out of pack archives, from the LZSS decoder up to CFile. The Lzss tests
 * decode hand-made streams, then streams from packwriter's encoder. The PackTest cases write an
 * archive into a temporary folder, make that the base directory and read by path, where
 * GameData/title/x.bmp can mean member x.bmp of GameData/title.dat. Read answers 0 for success, 1
 * for not found and 4 for a member whose data cannot be had. The base directory is global, so it
 * is set before each test and reset after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/SharedHelpers.h"
#include "resources/File.h"
#include "resources/Lzss.h"
#include "resources/Pack.h"
#include "support/TempFolder.h"
#include "tools/lib/PackWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using packwriter::Layout;
using packwriter::Member;
using packwriter::Storage;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Text(const CFile& file) {
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// Decodes into a buffer of its own, which the false at the end asks for. The extra 0xEE byte shows
// an overrun: for a size of 3 the vector has 4 bytes, and out[3] must still be 0xEE.
Bytes Decode(const Bytes& stream, std::uint32_t size, int* code = nullptr) {
    Bytes out(size + 1, 0xEE);
    std::uint8_t* target = out.data();
    LzssDecoder decoder;
    int result = decoder.Decode(stream.data(), static_cast<std::uint32_t>(stream.size()), &target, size, false);
    if (code) *code = result;
    EXPECT_EQ(out[size], 0xEE) << "wrote past the size";
    out.resize(size);
    return out;
}

// Flag bits are taken lowest first, 1 for a literal and 0 for a two-byte reference. In EE F0 the
// high half of the second byte completes the position 0xFEE, and the low half plus 3 is the
// length: F0 copies 3 bytes, FF copies 18.
TEST(Lzss, LiteralsAndReferencesIntoTheZeroedRing) {
    // Flag 0xFF: eight literals.
    EXPECT_EQ(Decode(ToBytes("\xff" "abcdefgh"), 8), ToBytes("abcdefgh"));
    // A reference to 4078 (0xFEE) of length 3 at the very start copies three zeros.
    EXPECT_EQ(Decode({0x00, 0xEE, 0xF0}, 3), Bytes(3, 0));
    // One literal at 4078, then a reference to 4078 of length 18 repeats it 18 times.
    Bytes repeated = Decode({0x01, 'x', 0xEE, 0xFF}, 19);
    EXPECT_EQ(repeated, Bytes(19, 'x'));
    // A size smaller than the stream stops exactly there, also inside a reference.
    EXPECT_EQ(Decode({0x01, 'x', 0xEE, 0xFF}, 5), Bytes(5, 'x'));
    EXPECT_EQ(Decode(ToBytes("\xff" "abcdefgh"), 3), ToBytes("abc"));
}

// With true as the last argument the decoder allocates the output, and the caller releases it with
// delete[]. A size of 0 answers 1 and leaves the pointer null.
TEST(Lzss, SizeZeroAndAllocation) {
    LzssDecoder decoder;
    std::uint8_t* output = nullptr;
    EXPECT_EQ(decoder.Decode(nullptr, 0, &output, 0, true), 1);
    EXPECT_EQ(output, nullptr);
    // Flag 0x03 announces two literals. The string is split because a and b are hex digits and
    // would join the escape.
    Bytes stream = ToBytes("\x03" "ab");
    ASSERT_EQ(decoder.Decode(stream.data(), 3, &output, 2, true), 0);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(std::memcmp(output, "ab", 2), 0);
    delete[] output;
}

// A stream that ends before size bytes are made answers 2, and the bytes not reached are 0.
TEST(Lzss, ATruncatedStreamNeverReadsPastItsBytes) {
    struct Case {
        Bytes stream;
        std::uint32_t size;
        Bytes expected;
    };
    const Case cases[] = {
        {{}, 4, Bytes(4, 0)},                     // no flag byte
        {{0xFF, 'a', 'b'}, 5, {'a', 'b', 0, 0, 0}}, // literals run out
        {{0x00, 0xEE}, 3, Bytes(3, 0)},            // half a reference
        {ToBytes("\xff" "abcdefgh"), 10, ToBytes(std::string("abcdefgh\0\0", 10))}, // no second flag
    };
    for (const auto& c : cases) {
        // Exactly sized heap copies, so the sanitizers see any read past the end.
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[c.stream.size() + 1]);
        std::copy(c.stream.begin(), c.stream.end(), exact.get());
        Bytes out(c.size);
        std::uint8_t* target = out.data();
        LzssDecoder decoder;
        EXPECT_EQ(decoder.Decode(exact.get(), static_cast<std::uint32_t>(c.stream.size()), &target, c.size, false), 2);
        EXPECT_EQ(out, c.expected);
    }
}

// The inputs range from nothing to data longer than the 4096 positions a 12-bit reference can
// name, so the ring has to wrap on both sides.
TEST(Lzss, EncoderRoundTrips) {
    Bytes noise(20000);
    std::uint32_t x = 12345;
    // The fixed start makes the noise the same in each run. The top byte is used because the low
    // bits of such a generator repeat quickly.
    for (auto& b : noise) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    Bytes text;
    for (int i = 0; i < 500; ++i) {
        std::string line = "stage" + std::to_string(i % 37) + " 1,2,3,120\r\n";
        text.insert(text.end(), line.begin(), line.end());
    }
    Bytes far(9000, 'q');
    for (std::size_t i = 0; i < far.size(); i += 97) far[i] = static_cast<std::uint8_t>(i);
    const Bytes inputs[] = {{}, {7}, ToBytes("ab"), Bytes(5000, 0), Bytes(70, 'z'), noise, text, far};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.size());
        Bytes stream = packwriter::LzssEncode(input.data(), input.size());
        int code = -1;
        EXPECT_EQ(Decode(stream, static_cast<std::uint32_t>(input.size()), &code), input);
        EXPECT_EQ(code, input.empty() ? 1 : 0);
    }
    // A full reference turns 18 bytes into 2 bytes and a flag bit, so repeating lines of 18 or 19
    // bytes shrink far below a quarter.
    EXPECT_LT(packwriter::LzssEncode(text.data(), text.size()).size(), text.size() / 4);
}

TEST(Scramble, IsUndoneByTheReader) {
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(pack::UnscrambleByte(packwriter::ScrambleByte(byte)), byte);
    }
    // Two functions that change nothing would pass the loop above.
    EXPECT_NE(packwriter::ScrambleByte('a'), 'a');
}

class PackTest : public testing::Test {
protected:
    void SetUp() override { SetBaseDirectory(folder.Path().string()); }
    void TearDown() override { SetBaseDirectory(""); }

    // A failed ASSERT leaves this helper but not the test that called it.
    void WritePack(const std::string& relative, Layout layout, const std::vector<Member>& members) {
        std::string error;
        std::filesystem::create_directories((folder.Path() / relative).parent_path());
        ASSERT_TRUE(packwriter::WriteArchive((folder.Path() / relative).string(), layout, members, error)) << error;
    }
    void WriteRaw(const std::string& relative, const Bytes& bytes) {
        folder.Write(relative, std::string(bytes.begin(), bytes.end()));
    }

    TempFolder folder;
};

TEST_F(PackTest, FindsMembersInBothLayoutsWithoutRegardToCase) {
    for (Layout layout : {Layout::Plain, Layout::Ex}) {
        SCOPED_TRACE(layout == Layout::Ex ? "Ex" : "Plain");
        WritePack("GameData/title.dat", layout,
                  {{"title.bmp", ToBytes("first"), Storage::Auto},
                   {"Other.TXT", ToBytes("other"), Storage::Auto},
                   {"TITLE.bmp", ToBytes("second"), Storage::Auto}});
        CFile file;
        // The folder Title selects title.dat and the rest its member; case is ignored in both.
        ASSERT_EQ(file.Read("GameData/Title/Title.BMP"), 0);
        EXPECT_EQ(Text(file), "first") << "the first of two equal names";
        EXPECT_TRUE(file.IsFromPack());
        // A 0 byte follows the data and is not counted by GetSize.
        EXPECT_EQ(file.GetData()[file.GetSize()], 0);
        ASSERT_EQ(file.Read("GameData\\TITLE\\other.txt"), 0);
        EXPECT_EQ(Text(file), "other");
        EXPECT_EQ(file.Read("GameData/title/missing.bmp"), 1);
        EXPECT_EQ(file.Read("GameData/other/title.bmp"), 1);
        EXPECT_EQ(file.Read("GameData/title/"), 1) << "a folder name is no member";
    }
}

TEST_F(PackTest, APlainFileWinsOverThePack) {
    WritePack("GameData/basic.dat", Layout::Plain, {{"a.bmp", ToBytes("packed"), Storage::Auto}});
    folder.Write("GameData/BASIC/A.BMP", "plain");
    CFile file;
    ASSERT_EQ(file.Read("GameData/basic/a.bmp"), 0);
    EXPECT_EQ(Text(file), "plain");
    EXPECT_FALSE(file.IsFromPack());
}

TEST_F(PackTest, ExMembersStoredOrPacked) {
    Bytes text;
    for (int i = 0; i < 300; ++i) text.push_back(static_cast<std::uint8_t>("abcabcab"[i % 8]));
    WritePack("GameData/stage01.dat", Layout::Ex,
              {{"stored.txt", text, Storage::Stored},
               {"packed.txt", text, Storage::Packed},
               {"empty.txt", {}, Storage::Packed},
               {"tiny.txt", ToBytes("q"), Storage::Packed}});
    // The raw archive is read to check its directory. The header has 12 bytes and each entry 44:
    // the name at 0, the offset at 32, the size at 36 and the stored size at 40.
    std::ifstream in(folder.Path() / "GameData/stage01.dat", std::ios::binary);
    Bytes archive((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Little-endian. The top byte is made unsigned first, because shifting it as an int could
    // reach the sign bit.
    auto u32 = [&](std::size_t at) {
        return archive[at] | archive[at + 1] << 8 | archive[at + 2] << 16 | std::uint32_t(archive[at + 3]) << 24;
    };
    EXPECT_EQ(u32(12 + 36), 300u);
    EXPECT_EQ(u32(12 + 40), 300u) << "stored: stored size equals size";
    EXPECT_LT(u32(12 + 44 + 40), 300u) << "packed: smaller";

    CFile file;
    for (const char* name : {"stored.txt", "packed.txt"}) {
        ASSERT_EQ(file.Read(std::string("GameData/stage01/") + name), 0) << name;
        EXPECT_EQ(Bytes(file.GetData(), file.GetData() + file.GetSize()), text) << name;
    }
    // A packed member of 0 bytes reads as a success, although the decoder itself answers 1 for a
    // size of 0.
    ASSERT_EQ(file.Read("GameData/stage01/empty.txt"), 0);
    EXPECT_EQ(file.GetSize(), 0u);
    ASSERT_EQ(file.Read("GameData/stage01/tiny.txt"), 0);
    EXPECT_EQ(Text(file), "q");
}

// The content is scrambled first and packed second, so the reader must undo the two in reverse.
// The size is then that of the plain content, and ReadLine drops the CR LF.
TEST_F(PackTest, TaggedMembersAreUnscrambledAfterUnpacking) {
    Bytes content = ToBytes("line one\r\nline one\r\nline one\r\n");
    WritePack("GameData/demo.dat", Layout::Ex, {{"demo.txt", packwriter::Scramble(content), Storage::Packed}});
    CFile file;
    ASSERT_EQ(file.Read("GameData/demo/demo.txt"), 0);
    EXPECT_TRUE(file.IsTagged());
    EXPECT_EQ(Bytes(file.GetData(), file.GetData() + file.GetSize()), content);
    std::string line;
    ASSERT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(line, "line one");
}

// After MakeTemporaryCopy, GetName gives the path of the copy and the data in memory is gone. The
// CFile removes the copy when it is destroyed; the stream is declared later, so it closes first.
TEST_F(PackTest, TemporaryCopyOfAMemberGoesWithTheObject) {
    WritePack("sound.dat", Layout::Plain, {{"bgm.mid", ToBytes("MThd"), Storage::Auto}});
    std::string copy;
    {
        CFile file;
        ASSERT_EQ(file.Read("sound/bgm.mid"), 0);
        ASSERT_EQ(file.MakeTemporaryCopy(), 0);
        copy = file.GetName();
        std::ifstream in(copy, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "MThd");
        EXPECT_EQ(file.GetData(), nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// A bare name has no folder of its own, so the base folder takes that part: with the base at game,
// top.txt is found in game.dat beside it.
TEST_F(PackTest, AFileOfTheBaseFolderFallsBackToThePackNamedAfterIt) {
    std::filesystem::path base = folder.Path() / "game";
    std::filesystem::create_directories(base);
    WritePack("game.dat", Layout::Plain, {{"top.txt", ToBytes("top"), Storage::Auto}});
    SetBaseDirectory(base.string());
    CFile file;
    ASSERT_EQ(file.Read("top.txt"), 0);
    EXPECT_EQ(Text(file), "top");
}

TEST_F(PackTest, FolderOrPackExistsSeesThePack) {
    WritePack("GameData/StageSelect3.dat", Layout::Plain, {{"list.txt", ToBytes("x"), Storage::Auto}});
    auto previous = std::filesystem::current_path();
    // The names are relative, so the test enters the folder. The current directory belongs to the
    // whole process, and a failing EXPECT still reaches the line that restores it.
    std::filesystem::current_path(folder.Path());
    EXPECT_TRUE(FolderOrPackExists("GameData/stageselect3"));
    EXPECT_FALSE(FolderOrPackExists("GameData/stageselect4"));
    std::filesystem::current_path(previous);
}

// A well-formed PackArchiveEx of one member, to be damaged field by field.
Bytes OneMemberEx(const std::string& name, std::uint32_t offset, std::uint32_t size, std::uint32_t stored,
                  const Bytes& body) {
    // Header and entry make 56 bytes, so the body starts at 56, the offset an intact archive
    // gives. The three numbers are written as passed, whether or not they fit the body.
    Bytes archive(12 + 44, 0);
    std::memcpy(archive.data(), "quilpkEx", 8);
    archive[8] = 1;
    // The zeros already there end a shorter name; one of 32 bytes fills the field and has no 0
    // byte.
    std::memcpy(archive.data() + 12, name.data(), std::min<std::size_t>(name.size(), 32));
    for (int i = 0; i < 4; ++i) {
        archive[12 + 32 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        archive[12 + 36 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        archive[12 + 40 + i] = static_cast<std::uint8_t>(stored >> (8 * i));
    }
    archive.insert(archive.end(), body.begin(), body.end());
    return archive;
}

// Damage to the header or directory gives 1, while a member that is found but has its data out of
// reach gives 4. Thirty bytes hold the header and 18 of the entry's 44. A size of 0xFFFFFFFF at
// offset 56 would end at 55 if added in 32 bits. The stream FF a b yields two of the 20 bytes its
// entry promises.
TEST_F(PackTest, DamagedArchivesEndAsNotFoundOrReadFailure) {
    const std::string name32(32, 'n');
    Bytes zeroCount = ToBytes("zozudoro");
    zeroCount.resize(12, 0);
    Bytes good = OneMemberEx("m.bin", 56, 4, 4, ToBytes("data"));
    Bytes shortDirectory(good.begin(), good.begin() + 30);
    struct Case {
        const char* what;
        Bytes archive;
        std::string member;
        int code;
    };
    const std::vector<Case> cases = {
        {"the good one", good, "m.bin", 0},
        {"empty file", {}, "m.bin", 1},
        {"wrong magic", ToBytes("zozudorX\x01\0\0\0"), "m.bin", 1},
        {"count of zero", zeroCount, "m.bin", 1},
        {"header cut in the count", ToBytes("quilpkEx\x01\0"), "m.bin", 1},
        {"directory cut short", shortDirectory, "m.bin", 1},
        {"count past the directory", [&] { Bytes b = good; b[8] = 0xFF; b[11] = 0xFF; return b; }(), "other", 1},
        {"name without its 0 byte", OneMemberEx(name32, 56, 4, 4, ToBytes("data")), name32.substr(0, 31), 1},
        {"offset past the end", OneMemberEx("m.bin", 0xFFFFFFF0u, 4, 4, {}), "m.bin", 4},
        {"bytes past the end", OneMemberEx("m.bin", 56, 8, 8, ToBytes("data")), "m.bin", 4},
        {"size of 0xFFFFFFFF", OneMemberEx("m.bin", 56, 0xFFFFFFFFu, 0xFFFFFFFFu, ToBytes("data")), "m.bin", 4},
        {"packed size beyond what its bytes can give", OneMemberEx("m.bin", 56, 0xFFFFFFFFu, 4, ToBytes("\0\0\0\0")),
         "m.bin", 4},
        {"packed stream ends early", OneMemberEx("m.bin", 56, 20, 3, ToBytes("\xff" "ab")), "m.bin", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRaw("pack.dat", c.archive);
        CFile file;
        EXPECT_EQ(file.Read("pack/" + c.member), c.code);
        if (c.code != 0) {
            EXPECT_EQ(file.GetData(), nullptr);
        } else {
            EXPECT_EQ(Text(file), "data");
        }
    }
}

// The name field has 32 bytes and keeps one for the closing 0, so 31 characters is the longest
// name.
TEST(PackWriter, RefusesNamesThatDoNotFit) {
    Bytes archive;
    std::string error;
    EXPECT_FALSE(packwriter::BuildArchive(Layout::Plain, {{std::string(32, 'a'), {}, Storage::Auto}}, archive, error));
    EXPECT_FALSE(packwriter::BuildArchive(Layout::Plain, {{"", {}, Storage::Auto}}, archive, error));
    EXPECT_TRUE(packwriter::BuildArchive(Layout::Plain, {{std::string(31, 'a'), {}, Storage::Auto}}, archive, error));
}

// E9 9D A2 in UTF-8 and 96 CA in Shift-JIS are the same character. The subfolder is left out, so
// three entries give two members. The reader finds the member under either encoding and still
// ignores the case of the Latin letters.
TEST_F(PackTest, ReadFolderMembersStoresShiftJisNames) {
    folder.Write("src/b.txt", "b");
    folder.Write("src/test\xe9\x9d\xa2.txt", "sjis");
    std::filesystem::create_directories(folder.Path() / "src/sub");
    std::vector<Member> members;
    std::string error;
    ASSERT_TRUE(packwriter::ReadFolderMembers((folder.Path() / "src").string(), members, error)) << error;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, "b.txt");
    EXPECT_EQ(members[1].name, "test\x96\xca.txt");
    WritePack("packed.dat", Layout::Ex, members);
    CFile file;
    ASSERT_EQ(file.Read("packed/TEST\x96\xca.TXT"), 0);
    EXPECT_EQ(Text(file), "sjis");
    // The game's own literals are UTF-8; the member's name is stored in Shift-JIS.
    ASSERT_EQ(file.Read("packed/TEST\xe9\x9d\xa2.TXT"), 0);
    EXPECT_EQ(Text(file), "sjis");
}

} // namespace
