#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CByteReader;
class CByteWriter;

// system.dat: settings, records and heroine levels, in the working folder. 2834 bytes, no
// header, version or checksum; integers little-endian. Files move between installs, so the
// layout never changes:
//
//   offset  size  content
//   0       4     settings word, unsigned 32-bit
//   4       2600  100 stage blocks of 26 bytes, stage 0 first:
//                   byte 0 cleared (1 or 0), then places 0..4 of 5 bytes each:
//                   heroine index (low 8 bits), int32 score
//   2604    20    2-minute score-attack list, places 0..4, int32 each
//   2624    20    5-minute score-attack list, places 0..4, int32 each
//   2644    40    minute-mark bests, slots 0..9, int32 each
//   2684    150   30 heroine blocks of 5 bytes, heroine 0 first: level (low 8 bits), int32 experience
//
// Reading past the end keeps the defaults (settings 0, no records, level 1 and experience 0);
// a 4-byte value cut short takes the bytes that are there as its low-order bytes. Bytes past
// 2834 are never read.
//
// The main frame reads at start:
//     std::vector<std::uint8_t> bytes;
//     bool ok = ReadSystemFile(SystemFileName, bytes);
//     CByteReader in(bytes.data(), bytes.size());
//     settings = ReadSettingsWord(in, ok); LoadRecords(in, ok); LoadHeroineLevels(in, ok);
// and writes at exit:
//     CByteWriter out;
//     WriteSettingsWord(out, settings); SaveRecords(out); SaveHeroineLevels(out);
//     WriteSystemFile(SystemFileName, out.Bytes());
// LoadSystemData and SaveSystemData do exactly that.

constexpr const char* SystemFileName = "system.dat";
constexpr std::size_t SystemFileSize = 2834;

// Reads the first SystemFileSize bytes (fewer when the file is shorter); false when the file
// cannot be opened.
bool ReadSystemFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// Replaces the file so that a crash or a full disk during the write leaves the old file whole:
// the bytes go to a new file in the same folder (`path`.XXXXXX.tmp), are flushed to the disk,
// and that file is then renamed over the old one. Temporaries of that naming left by a save
// that was killed are removed first. 0 done; 1 the new file cannot be made; 2 writing or flushing
// failed; 3 closing failed; 4 the rename failed. On failure the old file is untouched and
// the new one removed.
int WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size);
inline int WriteSystemFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

// The settings word: 0, then, when `ok`, the 4 bytes that are there.
std::uint32_t ReadSettingsWord(CByteReader& in, bool ok);
void WriteSettingsWord(CByteWriter& out, std::uint32_t settings);

// The whole file: returns whether it opened; the tables take what it holds or their defaults.
bool LoadSystemData(const std::string& path, std::uint32_t& settings);
// Returns WriteFileAtomically's code.
int SaveSystemData(const std::string& path, std::uint32_t settings);
// The bytes SaveSystemData writes.
std::vector<std::uint8_t> EncodeSystemData(std::uint32_t settings);
