// datagen OUTDIR: writes the game's sample data tree (pictures, sounds, music, stage
// scripts, lists, demos) into OUTDIR. Every byte is made here; the same bytes on every
// run. Files the user put into OUTDIR, or changed there, are left alone.
#include "platform/files/ShiftJis.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/Composer.h"
#include "tools/datagen/Stages.h"
#include "tools/datagen/Synth.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/DataTreeWriter.h"
#include "tools/lib/PackWriter.h"
#include "tools/lib/SampleInventory.h"
#include "tools/lib/TextWriter.h"
#include "tools/lib/WavWriter.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

// The program has to declare this itself; EncodeMp3 passes it on so that lame inherits this
// process's environment, PATH included.
extern char** environ;

namespace {

constexpr int kMusicRate = 22050;

// A file that cannot be opened gives an empty vector, the same as an empty file; Make passes that
// on and main takes it as "could not be made".
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Encodes a WAV to MP3 with Debian's lame when it is installed; empty when it is not.
std::vector<std::uint8_t> EncodeMp3(const std::vector<std::uint8_t>& wav) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string stem = "larkwind-datagen-" + std::to_string(getpid());
    const std::filesystem::path in = dir / (stem + ".wav"), out = dir / (stem + ".mp3");
    {
        // The inner block closes the stream, so the whole WAV is flushed to disk before lame opens
        // it.
        std::ofstream f(in, std::ios::binary);
        f.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    }
    // argv holds pointers into these two strings, so they must stay alive and unchanged until the
    // spawn.
    const std::string inName = in.string(), outName = out.string();
    char* argv[] = {const_cast<char*>("lame"),
                    const_cast<char*>("--quiet"),
                    const_cast<char*>("-m"),
                    const_cast<char*>("m"),
                    const_cast<char*>("-b"),
                    const_cast<char*>("64"),
                    const_cast<char*>(inName.c_str()),
                    const_cast<char*>(outName.c_str()),
                    nullptr};
    pid_t pid = 0;
    std::vector<std::uint8_t> mp3;
    // The "p" form searches PATH. Whether a missing lame shows up as an error here or as a child
    // with a non-zero exit status, mp3 stays empty.
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        // The output is read only after a normal exit with status 0, so a partial MP3 from a
        // failed or killed lame is never returned.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            mp3 = ReadFile(out);
    }
    // The output may not exist when lame did not run; the error_code overloads turn a failed
    // removal into a value, ignored here, instead of an exception.
    std::error_code ec;
    std::filesystem::remove(in, ec);
    std::filesystem::remove(out, ec);
    return mp3;
}

// The bytes of one file; empty when it cannot be made here (an MP3 without lame).
std::vector<std::uint8_t> Make(const tools::SampleFile& f, std::map<int, std::uint32_t>& loopBytes,
                               std::mutex& lock) {
    using tools::Look;
    const tools::SampleEntry& e = *f.entry;
    switch (e.kind) {
    case tools::SampleKind::Picture:
        return tools::EncodeBmp24(datagen::PaintPicture(f));
    // For a voice, param is the heroine and index picks the call; for an effect, only the text
    // (the recipe) counts.
    case tools::SampleKind::Sound:
        return tools::EncodeWav16(e.look == Look::Voice ? datagen::SynthVoice(f.param, f.index)
                                                        : datagen::SynthEffect(f.text),
                                  datagen::kEffectRate, 1);
    case tools::SampleKind::Music: {
        const datagen::Song song = datagen::ComposeSong(e.param, f.text);
        if (e.look == Look::Song) return datagen::EncodeSongMidi(song);
        std::uint32_t loopSample = 0;
        const std::vector<std::uint8_t> wav =
            tools::EncodeWav16(datagen::RenderSong(song, kMusicRate, loopSample), kMusicRate, 1);
        if (e.look == Look::SongMp3) return EncodeMp3(wav);
        // Workers run Make at the same time, so the shared map is locked. Rendering and encoding
        // are done before this point, which keeps the lock short.
        std::lock_guard<std::mutex> hold(lock);
        // A loop at sample 22050 is stored as byte 44100.
        loopBytes[e.param] = loopSample * 2; // mono 16-bit: two bytes per sample
        return wav;
    }
    case tools::SampleKind::Text: {
        std::string text;
        switch (e.look) {
        case Look::StageScript:
            // This one path gets script 0 whatever its param says.
            text = datagen::StageScript(f.path == "test面.txt" ? 0 : f.param);
            break;
        case Look::StageList:
            text = datagen::StageList(f.index);
            break;
        case Look::DemoList:
            text = datagen::DemoList();
            break;
        case Look::DemoKeys:
            // Recorded through the frame runner (scripts/record-demos.sh) and shipped as they are.
            return ReadFile(std::filesystem::path(LARKWIND_RECORDED_DEMOS) / ("Key" + f.text + ".dat"));
        case Look::LoopPoint: {
            // The song beside it is made first (it comes first in the inventory).
            std::lock_guard<std::mutex> hold(lock);
            // operator[] inserts a zero when the key is new, so even this lookup changes the map
            // and needs the lock. A param with no WAV song made before it gives "0".
            text = tools::JoinCrLf({std::to_string(loopBytes[e.param])});
            break;
        }
        // The text stays empty, which main treats as a file that could not be made.
        default:
            break;
        }
        return {text.begin(), text.end()};
    }
    }
    return {};
}

// Only A to Z change; the bytes of multi-byte UTF-8 characters pass through untouched, so Japanese
// names stay whole.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The pack a file goes into, or null when it is written as a plain file.
const tools::SamplePack* PackOf(const std::string& path) {
    // Only the direct parent folder counts: "A/B/x.bmp" is looked up as "a/b", and a file in a
    // subfolder of a pack's folder does not match that pack.
    const std::string folder = LowerAscii(path.substr(0, path.rfind('/')));
    for (const tools::SamplePack& p : tools::SamplePacks())
        if (folder == LowerAscii(p.folder)) return &p;
    return nullptr;
}

// Compares the whole path, not just the folder as PackOf does, and ignores ASCII case.
bool IsScrambled(const std::string& path) {
    for (const char* s : tools::SampleScrambled())
        if (LowerAscii(path) == LowerAscii(s)) return true;
    return false;
}

} // namespace

// Runs in fixed stages: make all bytes in memory, write plain files while collecting pack members,
// build the archives, write them, then finish the manifest. Returns 2 for wrong arguments, 1 at
// the first file that cannot be made or written, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen OUTDIR\n");
        return 2;
    }
    const std::vector<tools::SampleFile> files = tools::ExpandInventory();

    // Loop-point files need their song's loop point: make the WAV songs first.
    std::map<int, std::uint32_t> loopBytes;
    // Guards loopBytes only. The bytes vector needs no lock: it is sized up front and each thread
    // stores only into the elements whose index it drew.
    std::mutex lock;
    std::vector<std::vector<std::uint8_t>> bytes(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].entry->look == tools::Look::SongWav) bytes[i] = Make(files[i], loopBytes, lock);

    // Hands out each index once: a worker takes the next number and stops when it reaches
    // files.size(), so a slow file never holds up the others.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < files.size();)
            if (files[i].entry->look != tools::Look::SongWav) bytes[i] = Make(files[i], loopBytes, lock);
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown. So 0 gives 1 thread, 8 gives 8
    // and 64 gives 16.
    const unsigned n = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < n; ++t)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();

    tools::DataTreeWriter writer(argv[1]);
    // A file kept for the user counts as success here; only Failed ends the run.
    auto write = [&](const std::string& path, const std::vector<std::uint8_t>& content) {
        if (writer.Write(path, content) != tools::DataTreeWriter::Outcome::Failed) return true;
        std::fprintf(stderr, "datagen: could not write %s\n", path.c_str());
        return false;
    };
    int skipped = 0;
    // Keyed by the address PackOf returns, so each pack collects its own members. They are added
    // in inventory order, whatever order the workers finished in, which keeps the archives the
    // same on each run.
    std::map<const tools::SamplePack*, std::vector<packwriter::Member>> packs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& path = files[i].path;
        if (bytes[i].empty()) {
            if (!tools::IsOptional(*files[i].entry)) {
                std::fprintf(stderr, "datagen: could not make %s\n", path.c_str());
                return 1;
            }
            // A skipped file never reaches the writer, so Finish removes the copy an earlier run
            // wrote, if nobody changed it since.
            ++skipped;
            continue;
        }
        // Scrambling comes before packing, so a member of a pack is stored in its scrambled form.
        if (IsScrambled(path)) bytes[i] = packwriter::Scramble(bytes[i]);
        if (const tools::SamplePack* pack = PackOf(path)) {
            const packwriter::Storage storage =
                pack->packMembers ? packwriter::Storage::Packed : packwriter::Storage::Stored;
            // Members are looked up by the game's own (Shift-JIS) name.
            std::string name;
            if (!platform::Utf8ToShiftJis(path.substr(path.rfind('/') + 1), name)) {
                std::fprintf(stderr, "datagen: %s has no Shift-JIS name\n", path.c_str());
                return 1;
            }
            packs[pack].push_back({name, std::move(bytes[i]), storage});
        } else if (!write(path, bytes[i])) {
            return 1;
        }
    }
    // Packing members with LZSS is the slow part: one thread per archive.
    struct Built {
        std::vector<std::uint8_t> archive;
        std::string error;
        bool ok = false;
    };
    // Filled completely before any thread starts: each packer keeps a pointer to its element, and
    // a later push_back could move the elements.
    std::vector<std::pair<const tools::SamplePack*, Built>> built;
    for (const auto& entry : packs)
        built.push_back({entry.first, {}});
    std::vector<std::thread> packers;
    for (auto& [pack, result] : built)
        packers.emplace_back([&, pack = pack, out = &result] {
            const auto layout = pack->extended ? packwriter::Layout::Ex : packwriter::Layout::Plain;
            // at() never inserts, so the threads can read the map together without a lock; each
            // one writes only to its own result.
            out->ok = packwriter::BuildArchive(layout, packs.at(pack), out->archive, out->error);
        });
    for (std::thread& t : packers)
        t.join();
    for (const auto& [pack, result] : built) {
        if (!result.ok) {
            std::fprintf(stderr, "datagen: %s.dat: %s\n", pack->folder, result.error.c_str());
            return 1;
        }
        // The archive lies beside the folder it replaces: folder "A/B" becomes "A/B.dat".
        if (!write(std::string(pack->folder) + ".dat", result.archive)) return 1;
    }
    // Must follow the last write, because Finish takes any file of the old manifest that was not
    // written in this run as stale.
    if (!writer.Finish()) {
        std::fprintf(stderr, "datagen: could not write the manifest in %s\n", argv[1]);
        return 1;
    }
    using O = tools::DataTreeWriter::Outcome;
    // The first number counts inventory files, the next three count files in the tree. Ten members
    // of one pack add 10 to the first but only 1 to the others, so the numbers need not add up.
    std::printf("datagen: %zu files: %d written, %d unchanged, %d left as the user had them, %d skipped\n",
                files.size(), writer.CountOf(O::Written), writer.CountOf(O::Unchanged),
                writer.CountOf(O::KeptUserFile), skipped);
    for (const std::string& kept : writer.KeptFiles())
        std::printf("datagen: kept %s\n", kept.c_str());
    return 0;
}
