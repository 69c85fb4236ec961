#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tools {

// Writes generated files under one root folder and keeps a manifest of what it wrote
// (".datagen-manifest": one line per file, "<fnv-1a 64 hex> <path>"). A later run
// rewrites only files of its own that nobody changed since, leaves every other file
// alone (a file the user put there, or one of ours the user edited), and removes its
// own files that the generator no longer makes (and the folders that leaves empty).
//
// The data names some folders in several letter cases (GameData/basic and GameData/BASIC);
// the game looks files up without regard to case, so each folder and file is written
// under the first spelling it was written with, or the spelling already on disk.
class DataTreeWriter {
  public:
    enum class Outcome { Written, Unchanged, KeptUserFile, Failed };

    explicit DataTreeWriter(std::filesystem::path root);

    Outcome Write(const std::string& path, const std::vector<std::uint8_t>& bytes);
    Outcome Write(const std::string& path, const std::string& text);

    // Removes stale files of ours and writes the manifest; false when that fails.
    bool Finish();

    // The spelling under which `path` is (or would be) stored; '/' separated.
    std::string StoredPath(const std::string& path);

    int CountOf(Outcome outcome) const { return counts[int(outcome)]; }
    const std::vector<std::string>& KeptFiles() const { return kept; }

    static std::uint64_t Hash(const std::uint8_t* data, std::size_t size);

  private:
    std::string StoredName(const std::string& folder, const std::string& name);

    std::filesystem::path root;
    std::map<std::string, std::uint64_t> previous;                      // manifest of the last run
    std::map<std::string, std::uint64_t> current;                       // files of this run
    std::map<std::string, std::map<std::string, std::string>> listings; // folder -> lower name -> name
    std::vector<std::string> kept;
    int counts[4] = {};
};

} // namespace tools
