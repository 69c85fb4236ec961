// The generated sample data tree holds every file the game names, in the form its
// readers expect.
#include <gtest/gtest.h>

#include "tools/lib/BmpWriter.h"
#include "tools/lib/SampleInventory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Finds a file the way the game's file layer does: each folder and the name compared
// without regard to the case of A..Z.
bool FindCaseBlind(const fs::path& root, const std::string& path, fs::path& found) {
    fs::path at = root;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string want = Lower(path.substr(start, slash - start));
        bool hit = false;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(at, ec)) {
            if (Lower(entry.path().filename().string()) == want) {
                at = entry.path();
                hit = true;
                break;
            }
        }
        if (!hit) return false;
        start = slash + 1;
    }
    found = at;
    return fs::is_regular_file(at);
}

std::vector<std::uint8_t> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool StartsWith(const std::vector<std::uint8_t>& bytes, const char* magic) {
    const std::string m = magic;
    return bytes.size() >= m.size() && std::equal(m.begin(), m.end(), bytes.begin());
}

const fs::path kRoot = LARKWIND_SAMPLE_DATA_DIR;

TEST(SampleData, HoldsEveryFileTheGameNamesInItsFormat) {
    std::vector<std::string> missing, malformed;
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        fs::path file;
        if (!FindCaseBlind(kRoot, f.path, file)) {
            if (!tools::IsOptional(*f.entry)) missing.push_back(f.path);
            continue;
        }
        const std::vector<std::uint8_t> bytes = Read(file);
        bool good = !bytes.empty();
        switch (f.entry->kind) {
        case tools::SampleKind::Picture: {
            int w = 0, h = 0;
            good = tools::ReadBmpSize(bytes, w, h) &&
                   (f.entry->width == 0 || (w == f.entry->width && h == f.entry->height));
            break;
        }
        case tools::SampleKind::Sound: good = StartsWith(bytes, "RIFF") && bytes.size() > 44; break;
        case tools::SampleKind::Music:
            good = f.entry->look == tools::Look::Song ? StartsWith(bytes, "MThd")
                                                      : (f.entry->look == tools::Look::SongWav ? StartsWith(bytes, "RIFF")
                                                                                                : bytes.size() > 1000);
            break;
        case tools::SampleKind::Text:
            if (f.entry->look == tools::Look::DemoKeys) good = bytes.size() % 6 == 0 && !bytes.empty();
            break;
        }
        if (!good) malformed.push_back(f.path);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << (missing.empty() ? "" : missing[0]);
    EXPECT_TRUE(malformed.empty()) << malformed.size() << " malformed, first: " << (malformed.empty() ? "" : malformed[0]);
}

TEST(SampleData, TextsEndEveryLineWithCrLf) {
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        if (f.entry->kind != tools::SampleKind::Text || f.entry->look == tools::Look::DemoKeys) continue;
        fs::path file;
        ASSERT_TRUE(FindCaseBlind(kRoot, f.path, file)) << f.path;
        const std::vector<std::uint8_t> text = Read(file);
        ASSERT_GE(text.size(), 2u) << f.path;
        EXPECT_EQ(text[text.size() - 2], '\r') << f.path;
        EXPECT_EQ(text.back(), '\n') << f.path;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << f.path << " byte " << i;
            }
        }
    }
}

TEST(SampleData, LoopPointFallsInsideItsSong) {
    fs::path txt, wav;
    ASSERT_TRUE(FindCaseBlind(kRoot, "sound/Pomvale05/Pomvale05.txt", txt));
    ASSERT_TRUE(FindCaseBlind(kRoot, "sound/Pomvale05/Pomvale05.wav", wav));
    const std::vector<std::uint8_t> t = Read(txt);
    const long loop = std::stol(std::string(t.begin(), t.end()));
    const std::size_t dataBytes = Read(wav).size() - 44;
    EXPECT_GT(loop, 0);
    EXPECT_LT(std::size_t(loop), dataBytes);
    EXPECT_EQ(loop % 2, 0) << "a loop point starts a whole 16-bit sample";
}

} // namespace

namespace {

// The music loader tries name.mid, then .wav, then .mp3: a MIDI file beside the WAV or
// MP3 song would hide it.
TEST(SampleData, WaveAndMp3SongsAreNotHiddenByMidi) {
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        if (f.entry->look != tools::Look::SongWav && f.entry->look != tools::Look::SongMp3) continue;
        const std::string mid = f.path.substr(0, f.path.rfind('.')) + ".mid";
        fs::path found;
        EXPECT_FALSE(FindCaseBlind(kRoot, mid, found)) << mid;
    }
}

} // namespace
