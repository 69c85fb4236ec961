#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes the pack archives and scrambled files that the game's file layer reads
// (resources/Pack.h has the layouts, resources/Lzss.h the LZSS stream).
namespace packwriter {

enum class Layout {
    Plain, // "zozudoro": members stored as they are
    Ex,    // "quilpkEx": each member stored or LZSS-packed
};

// How an Ex member is stored: Auto packs it when that makes it smaller. A member whose
// packed form would be exactly as long as itself is always stored, since the reader tells
// packed members by their stored size.
enum class Storage { Auto, Stored, Packed };

struct Member {
    std::string name; // the bytes the game looks up (Shift-JIS), at most 31
    std::vector<std::uint8_t> content;
    Storage storage = Storage::Auto;
};

// Our LZSS encoder: greedy longest matches over the 4096-byte ring, which starts zeroed,
// so runs of 0 bytes at the start are references too.
std::vector<std::uint8_t> LzssEncode(const std::uint8_t* data, std::size_t size);

// The scramble that the reader undoes: flip with 0xA5, then rotate left by 3.
constexpr std::uint8_t ScrambleByte(std::uint8_t b) {
    auto flipped = static_cast<std::uint8_t>(b ^ 0xA5);
    return static_cast<std::uint8_t>((flipped << 3) | (flipped >> 5));
}

// "QPK1" followed by the scrambled content.
std::vector<std::uint8_t> Scramble(const std::vector<std::uint8_t>& content);

// The whole archive. False (and `error` says why) when a name is empty, too long or holds a
// 0 byte, or the archive would not fit in 32-bit offsets.
bool BuildArchive(Layout layout, const std::vector<Member>& members, std::vector<std::uint8_t>& archive,
                  std::string& error);
bool WriteArchive(const std::string& path, Layout layout, const std::vector<Member>& members, std::string& error);

// Every regular file directly in `folder`, in name order; UTF-8 file names become the
// Shift-JIS names the game asks for.
bool ReadFolderMembers(const std::string& folder, std::vector<Member>& members, std::string& error);

} // namespace packwriter
