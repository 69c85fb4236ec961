#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Pack archives: a folder shipped as one file, the folder's name + ".dat" beside it.
// All numbers are little-endian; offsets count from the first byte of the archive.
//
// PackArchive
//   0   8   magic "zozudoro" (no terminator)
//   8   4   entry count (0: unusable)
//   12  40  per entry:  0 32 member name, 0-terminated within the field (no folders)
//                       32 4 offset of the member's bytes
//                       36 4 size
// PackArchiveEx
//   0   8   magic "quilpkEx"
//   8   4   entry count
//   12  44  per entry:  0 32 member name, as above
//                       32 4 offset of the stored bytes
//                       36 4 size after unpacking
//                       40 4 stored size: equal to the size means stored as is,
//                            any other value means LZSS-packed (Lzss.h)
// Member bytes may lie anywhere in the file. Names are compared as stored bytes with A..Z
// folded (a UTF-8 name also in its Shift-JIS spelling); the first entry of a name wins.
//
// Scrambled content (plain files and members alike, looked for after unpacking):
//   0   4   tag "QPK1"
//   4   ... the real content, each byte scrambled by one fixed byte transform
namespace pack {

constexpr char PlainMagic[] = "zozudoro";
constexpr char ExMagic[] = "quilpkEx";
constexpr int MagicSize = 8;
constexpr int HeaderSize = 12;
constexpr int NameFieldSize = 32;
constexpr int PlainEntrySize = 40;
constexpr int ExEntrySize = 44;
constexpr char ScrambleTag[] = "QPK1";
constexpr int TagSize = 4;

// The inverse of the writer's scramble: rotate right by 3, then flip with 0xA5.
constexpr std::uint8_t UnscrambleByte(std::uint8_t b) {
    auto rotated = static_cast<std::uint8_t>((b >> 3) | (b << 5));
    return static_cast<std::uint8_t>(rotated ^ 0xA5);
}

// Splits a resolved path into the archive of its innermost folder and the member name:
// ".../GameData/title/a.bmp" -> ".../GameData/title.dat" and "a.bmp". False when the path
// has no folder to pack or names a folder (ends in '/').
bool ArchiveOf(const std::string& resolvedPath, std::string& archive, std::string& member);

// Reads the member named `member` of the archive at the real path `archive` into a new block
// of size + 1 bytes whose last byte is 0. Codes as CFile::Read: 1 not found (no archive,
// bad magic, no entries, a short directory, no such name), 3 no memory, 4 the member's bytes
// are missing, short or do not unpack to their size, 5 closing failed.
int ReadMember(const std::string& archive, const std::string& member, std::unique_ptr<std::uint8_t[]>& block,
               std::uint32_t& size);

} // namespace pack
