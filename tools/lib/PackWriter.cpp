/*
 * Turns a list of named members into one archive in memory, saves it to disk, and can gather such
 * members from a folder. BuildArchive reserves a fixed-size directory first and appends the member
 * bytes behind it, calling LzssEncode for members that may be packed; WriteArchive runs it before
 * touching the output file. ReadFolderMembers fills the member list those two take, while Scramble
 * stands apart and wraps a single file's content. The functions share no state: results come back
 * through output parameters or the returned vector.
 */
#include "tools/lib/PackWriter.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/ShiftJis.h"
#include "resources/Lzss.h"
#include "resources/Pack.h"

namespace packwriter {

namespace {

// Caps how many earlier positions are tried for one match. Long runs of one byte build very long
// chains; stopping early can only cost size, as a shorter match is still a valid one.
constexpr int ChainLimit = 256;
constexpr int HashBits = 15;
constexpr int MaxDistance = lzss::RingSize - 1;

// Reads three bytes, so p[2] must be in range. Keeping the top 15 bits of the product gives an
// index below 32768, the size of `head`.
std::uint32_t Hash3(const std::uint8_t* p) {
    std::uint32_t v = p[0] << 16 | p[1] << 8 | p[2];
    return (v * 2654435761u) >> (32 - HashBits);
}

// Low byte first: 0x12345678 is stored as 78 56 34 12. The four bytes must already exist in `out`.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

std::vector<std::uint8_t> LzssEncode(const std::uint8_t* data, std::size_t size) {
    // The ring position of output byte i is (StartPosition + i) mod 4096; the bytes "before"
    // the output are the ring's initial zeros. `window` holds both, so a match is a plain
    // backwards search in it.
    const std::size_t pre = lzss::StartPosition;
    std::vector<std::uint8_t> window(pre + size, 0);
    std::copy(data, data + size, window.begin() + static_cast<std::ptrdiff_t>(pre));
    std::vector<std::int32_t> head(std::size_t(1) << HashBits, -1);
    std::vector<std::int32_t> previous(window.size(), -1);
    auto insert = [&](std::size_t v) {
        if (v + 2 >= window.size()) return;
        std::uint32_t h = Hash3(&window[v]);
        previous[v] = head[h];
        head[h] = static_cast<std::int32_t>(v);
    };
    for (std::size_t v = 0; v < pre; ++v) insert(v);

    std::vector<std::uint8_t> out;
    std::size_t flagAt = 0;
    // Starting at 8 makes the first item open a flag byte. Empty input never enters the loop and
    // gives empty output.
    int items = 8;
    std::size_t v = pre;
    while (v < window.size()) {
        if (items == 8) {
            flagAt = out.size();
            out.push_back(0);
            items = 0;
        }
        std::size_t limit = std::min<std::size_t>(lzss::MaxMatch, window.size() - v);
        std::size_t bestLength = 0, bestAt = 0;
        if (limit > lzss::Threshold) {
            int chain = 0;
            // Chains run from the newest position to the oldest, so the first one out of reach
            // ends the search, and a tie in length keeps the nearest match.
            for (std::int32_t j = head[Hash3(&window[v])]; j >= 0 && chain < ChainLimit; j = previous[j], ++chain) {
                if (v - static_cast<std::size_t>(j) > MaxDistance) break;
                // The comparison may run past v into the bytes being encoded, so a run of one
                // value can be copied from a single byte back.
                std::size_t length = 0;
                while (length < limit && window[j + length] == window[v + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestAt = static_cast<std::size_t>(j);
                    if (length == limit) break;
                }
            }
        }
        std::size_t taken;
        if (bestLength > lzss::Threshold) {
            std::size_t position = bestAt % lzss::RingSize;
            // The low 8 position bits come first, then the top 4 beside the length: position 0xABC
            // with the shortest allowed match gives BC A0.
            out.push_back(static_cast<std::uint8_t>(position & 0xFF));
            out.push_back(static_cast<std::uint8_t>((position >> 4 & 0xF0) | (bestLength - lzss::Threshold - 1)));
            taken = bestLength;
        } else {
            // A set flag bit marks a literal, a clear one a match; bit 0 belongs to the group's
            // first item.
            out[flagAt] |= static_cast<std::uint8_t>(1u << items);
            out.push_back(window[v]);
            taken = 1;
        }
        ++items;
        for (std::size_t k = 0; k < taken; ++k) insert(v + k);
        v += taken;
    }
    return out;
}

std::vector<std::uint8_t> Scramble(const std::vector<std::uint8_t>& content) {
    std::vector<std::uint8_t> out(pack::ScrambleTag, pack::ScrambleTag + pack::TagSize);
    for (std::uint8_t b : content) out.push_back(ScrambleByte(b));
    return out;
}

bool BuildArchive(Layout layout, const std::vector<Member>& members, std::vector<std::uint8_t>& archive,
                  std::string& error) {
    const bool ex = layout == Layout::Ex;
    const std::size_t entrySize = ex ? pack::ExEntrySize : pack::PlainEntrySize;
    // Zero filling also ends the names: the length check below leaves at least one 0 byte in each
    // name field.
    archive.assign(pack::HeaderSize + entrySize * members.size(), 0);
    std::copy_n(ex ? pack::ExMagic : pack::PlainMagic, pack::MagicSize, archive.begin());
    PutU32(archive, pack::MagicSize, static_cast<std::uint32_t>(members.size()));

    for (std::size_t i = 0; i < members.size(); ++i) {
        const Member& member = members[i];
        if (member.name.empty() || member.name.size() >= pack::NameFieldSize ||
            member.name.find('\0') != std::string::npos) {
            error = "member name does not fit the 31-byte field: " + member.name;
            return false;
        }
        std::vector<std::uint8_t> packed;
        const std::vector<std::uint8_t>* stored = &member.content;
        if (ex && member.storage != Storage::Stored) {
            packed = LzssEncode(member.content.data(), member.content.size());
            bool smaller = packed.size() < member.content.size();
            bool usable = packed.size() != member.content.size();
            // Packed accepts even a longer result, Auto only a shorter one: 100 bytes that pack to
            // 110 are packed under the first and stored under the second.
            if (member.storage == Storage::Packed ? usable : smaller) stored = &packed;
        }
        if (archive.size() + stored->size() > UINT32_MAX || member.content.size() >= UINT32_MAX) {
            error = "archive too large for 32-bit offsets";
            return false;
        }
        std::size_t at = pack::HeaderSize + entrySize * i;
        std::copy(member.name.begin(), member.name.end(), archive.begin() + static_cast<std::ptrdiff_t>(at));
        // The offset is the archive's size before this member is appended, so it must be written
        // ahead of the insert below.
        PutU32(archive, at + 32, static_cast<std::uint32_t>(archive.size()));
        PutU32(archive, at + 36, static_cast<std::uint32_t>(member.content.size()));
        if (ex) PutU32(archive, at + 40, static_cast<std::uint32_t>(stored->size()));
        archive.insert(archive.end(), stored->begin(), stored->end());
    }
    return true;
}

bool WriteArchive(const std::string& path, Layout layout, const std::vector<Member>& members, std::string& error) {
    std::vector<std::uint8_t> archive;
    if (!BuildArchive(layout, members, archive, error)) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadFolderMembers(const std::string& folder, std::vector<Member>& members, std::string& error) {
    std::error_code failed;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // A folder that cannot be opened yields an end iterator, so the loop is skipped and the error
    // surfaces here.
    if (failed) {
        error = "cannot list " + folder + ": " + failed.message();
        return false;
    }
    // Directory iteration has no fixed order; sorting makes the archive layout repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Member member;
        std::string fileName = file.filename().string();
        if (!platform::Utf8ToShiftJis(fileName, member.name)) member.name = fileName;
        std::ifstream in(file, std::ios::binary);
        member.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = "cannot read " + file.string();
            return false;
        }
        members.push_back(std::move(member));
    }
    return true;
}

} // namespace packwriter
