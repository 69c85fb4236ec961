// The file layer's costs: whole-file reads by exact and by other-case names (the case-blind
// look-up), pack member look-ups in a large directory, and LZSS expansion and packing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "resources/File.h"
#include "resources/Lzss.h"
#include "tools/lib/PackWriter.h"

namespace {

// Times reads through CFile and the LZSS coder on repeatable data. The read benchmarks share one
// temporary tree, built on first use and removed at normal exit; Read sets it up before its timed
// loop. The two LZSS benchmarks work in memory and need no tree. Throughput is counted in unpacked
// bytes throughout.
constexpr std::size_t PictureSize = 64 * 1024;
constexpr int PackMembers = 200;

// The fixed seed gives the same text on each run, so timings compare. The first step makes x
// 1103527590, whose top four bits are 4 and whose bits 20 to 22 are 4: "stage4 4,2,3,120".
std::vector<std::uint8_t> SampleText(std::size_t size) {
    std::vector<std::uint8_t> text;
    std::uint32_t x = 1;
    while (text.size() < size) {
        x = x * 1103515245u + 12345u;
        std::string line = "stage" + std::to_string(x >> 28) + " " + std::to_string((x >> 20) & 7) + ",2,3,120\r\n";
        text.insert(text.end(), line.begin(), line.end());
    }
    // The loop stops at or past size, so this may cut the last line short.
    text.resize(size);
    return text;
}

// A data tree in a temporary folder, made once: one picture, and a pack with many members.
const std::string& DataTree() {
    static const std::string* root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "larkwind-bench-XXXXXX").string();
        // mkdtemp fills in the X's in place; from here pattern is the folder's real path.
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::create_directories(pattern + "/GameData/basic");
        std::ofstream(pattern + "/GameData/basic/enemy.bmp", std::ios::binary)
            .write(std::string(PictureSize, 'p').data(), PictureSize);
        std::vector<packwriter::Member> members;
        // No title folder is made on disk, so reads under GameData/title/ depend on title.dat.
        for (int i = 0; i < PackMembers; ++i)
            members.push_back({"member" + std::to_string(i) + ".bmp", std::vector<std::uint8_t>(256, 'm'),
                               packwriter::Storage::Stored});
        members.push_back({"list.txt", SampleText(PictureSize), packwriter::Storage::Packed});
        std::string error;
        if (!packwriter::WriteArchive(pattern + "/GameData/title.dat", packwriter::Layout::Ex, members, error))
            std::abort();
        // The handler runs after root is assigned, and the string is never deleted, so the path is
        // still valid then.
        std::atexit([] { std::filesystem::remove_all(*root); });
        return new std::string(pattern);
    }();
    SetBaseDirectory(*root);
    return *root;
}

void Read(benchmark::State& state, const char* name, std::size_t expected) {
    DataTree();
    for (auto _ : state) {
        // A new CFile each time keeps its construction and destruction in the measured cost.
        CFile file;
        if (file.Read(name) != 0 || file.GetSize() != expected) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(file.GetData());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * expected));
}

void BM_ReadPlainExactName(benchmark::State& state) { Read(state, "GameData/basic/enemy.bmp", PictureSize); }
void BM_ReadPlainOtherCase(benchmark::State& state) { Read(state, "GameData/BASIC/Enemy.BMP", PictureSize); }
void BM_ReadStoredMemberLastOf200(benchmark::State& state) { Read(state, "GameData/title/member199.bmp", 256); }
void BM_ReadPackedMember(benchmark::State& state) { Read(state, "GameData/title/List.txt", PictureSize); }

void BM_LzssDecode(benchmark::State& state) {
    std::vector<std::uint8_t> text = SampleText(1 << 20);
    std::vector<std::uint8_t> stream = packwriter::LzssEncode(text.data(), text.size());
    std::vector<std::uint8_t> out(text.size());
    for (auto _ : state) {
        LzssDecoder decoder;
        // Decode gets this pointer's address, so it is set back to the start of out for each pass.
        std::uint8_t* target = out.data();
        decoder.Decode(stream.data(), static_cast<std::uint32_t>(stream.size()), &target,
                       static_cast<std::uint32_t>(out.size()), false);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LzssEncode(benchmark::State& state) {
    std::vector<std::uint8_t> text = SampleText(1 << 20);
    // The time includes allocating and freeing the returned vector.
    for (auto _ : state) benchmark::DoNotOptimize(packwriter::LzssEncode(text.data(), text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_ReadPlainExactName);
BENCHMARK(BM_ReadPlainOtherCase);
BENCHMARK(BM_ReadStoredMemberLastOf200);
BENCHMARK(BM_ReadPackedMember);
BENCHMARK(BM_LzssDecode);
BENCHMARK(BM_LzssEncode)->Unit(benchmark::kMillisecond);
