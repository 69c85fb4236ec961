/*
 * Decides for each generated file whether it may be written, by comparing three things: the new
 * bytes, the bytes on disk and the hash the last manifest holds. The constructor loads that
 * manifest into previous, Write fills current, and Finish deletes what is only in previous and
 * saves current as the new manifest. Both maps are keyed by the path StoredPath gives, so a change
 * of letter case does not make a file look new. Finish belongs after the last Write.
 */
#include "tools/lib/DataTreeWriter.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tools {
namespace {

constexpr const char* kManifestName = ".datagen-manifest";

std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// Manifests of earlier runs hold these values, so a change to the constants or the order of steps
// would make files written before look edited by the user. The multiplication wraps modulo 2^64.
std::uint64_t DataTreeWriter::Hash(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

DataTreeWriter::DataTreeWriter(std::filesystem::path rootFolder) : root(rootFolder.lexically_normal()) {
    // "out/" has an empty filename and becomes "out"; Finish needs this form, as it climbs parent
    // folders until one equals root.
    if (root.filename().empty()) root = root.parent_path(); // no trailing separator
    std::ifstream in(root / kManifestName, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first blank only, so paths may contain blanks. Lines without a hash or a
        // blank are passed over.
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0) continue;
        std::uint64_t h = 0;
        if (std::sscanf(line.substr(0, blank).c_str(), "%" SCNx64, &h) != 1) continue;
        previous[line.substr(blank + 1)] = h;
    }
}

// Reads each folder from disk once, on first use, and afterwards answers from listings, which also
// remembers the names given out in this run.
std::string DataTreeWriter::StoredName(const std::string& folder, const std::string& name) {
    auto [it, added] = listings.try_emplace(folder);
    if (added) {
        std::error_code ec;
        // A folder that does not exist yet sets ec and gives an empty listing.
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec)) {
            const std::string n = entry.path().filename().string();
            it->second.emplace(LowerAscii(n), n);
        }
    }
    // emplace leaves an existing entry alone, so the first spelling wins: with "BASIC" on disk,
    // "basic" returns "BASIC".
    return it->second.emplace(LowerAscii(name), name).first->second;
}

std::string DataTreeWriter::StoredPath(const std::string& path) {
    std::string folder;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            // The parent is passed in its stored spelling, so each level is looked up in the
            // folder really used. Empty parts drop out: "a//b" gives "a/b".
            const std::string stored = StoredName(folder, part);
            folder = folder.empty() ? stored : folder + "/" + stored;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return folder;
}

DataTreeWriter::Outcome DataTreeWriter::Write(const std::string& path, const std::string& text) {
    return Write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

DataTreeWriter::Outcome DataTreeWriter::Write(const std::string& path,
                                              const std::vector<std::uint8_t>& bytes) {
    const std::string stored = StoredPath(path);
    const std::filesystem::path full = root / stored;
    const std::uint64_t h = Hash(bytes.data(), bytes.size());
    Outcome outcome = Outcome::Written;

    std::vector<std::uint8_t> onDisk;
    std::error_code ec;
    if (std::filesystem::exists(full, ec) && ReadWholeFile(full, onDisk)) {
        const std::uint64_t diskHash = Hash(onDisk.data(), onDisk.size());
        const auto mine = previous.find(stored);
        // Equal bytes count as ours even without a manifest entry; the file then enters the new
        // manifest.
        if (onDisk == bytes) {
            outcome = Outcome::Unchanged;
        } else if (mine == previous.end() || mine->second != diskHash) {
            // Either we never wrote this file or it changed since. Returning before current is set
            // keeps it out of the new manifest.
            kept.push_back(stored);
            ++counts[int(Outcome::KeptUserFile)];
            return Outcome::KeptUserFile;
        }
    }
    if (outcome == Outcome::Written) {
        std::filesystem::create_directories(full.parent_path(), ec);
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            ++counts[int(Outcome::Failed)];
            return Outcome::Failed;
        }
    }
    current[stored] = h;
    ++counts[int(outcome)];
    return outcome;
}

bool DataTreeWriter::Finish() {
    for (const auto& [path, h] : previous) {
        if (current.count(path)) continue;
        std::vector<std::uint8_t> onDisk;
        const std::filesystem::path full = root / path;
        // A stale file is deleted only if it still has the hash we recorded; one the user edited
        // stays.
        if (ReadWholeFile(full, onDisk) && Hash(onDisk.data(), onDisk.size()) == h) {
            std::error_code ec;
            std::filesystem::remove(full, ec);
            // Folders left empty go too (a folder now shipped as a pack, for one).
            for (auto dir = full.parent_path(); dir != root && dir.has_relative_path();
                 dir = dir.parent_path())
                if (!std::filesystem::is_empty(dir, ec) || !std::filesystem::remove(dir, ec)) break;
        }
    }
    // The map is sorted by path, so the same files give the same manifest text.
    std::ostringstream text;
    for (const auto& [path, h] : current) {
        char hex[20];
        std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
        text << hex << ' ' << path << '\n';
    }
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    std::ofstream out(root / kManifestName, std::ios::binary | std::ios::trunc);
    out << text.str();
    return bool(out);
}

} // namespace tools
