#include "resources/Pack.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/files/BoundedReader.h"
#include "platform/files/DiskFile.h"
#include "platform/files/ShiftJis.h"
#include "resources/File.h"
#include "resources/Lzss.h"

namespace pack {

namespace {

bool IsAscii(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

struct Entry {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t storedSize = 0;
};

// An LZSS group of 17 bytes (a flag and 8 references) writes at most 8 x 18 bytes; a member
// claiming more than that from its stored bytes is damaged, and is refused before anything
// is allocated for it.
bool UnpackedSizePossible(std::uint32_t storedSize, std::uint32_t size) {
    std::uint64_t groups = (static_cast<std::uint64_t>(storedSize) + 16) / 17;
    return size <= groups * 8 * lzss::MaxMatch;
}

// Finds the first entry of the name in the directory. 1 not found, 0 found.
int FindEntry(platform::DiskFile& file, const std::string& member, Entry& found, bool& ex) {
    std::uint8_t header[HeaderSize];
    if (!file.ReadAt(0, header, HeaderSize)) return 1;
    if (std::memcmp(header, PlainMagic, MagicSize) == 0) ex = false;
    else if (std::memcmp(header, ExMagic, MagicSize) == 0) ex = true;
    else return 1;
    platform::BoundedReader head(header + MagicSize, 4);
    std::uint32_t count = head.U32();
    if (count == 0) return 1;

    // The directory is read in one go, as far as the file holds it; a short directory is
    // searched up to where it ends, and a name past that end is not found.
    const std::uint64_t entrySize = ex ? ExEntrySize : PlainEntrySize;
    std::uint64_t wanted = count * entrySize;
    std::uint64_t available = file.Size() - HeaderSize;
    std::uint64_t entries = (wanted <= available ? wanted : available) / entrySize;
    std::vector<std::uint8_t> directory(entries * entrySize);
    if (!directory.empty() && !file.ReadAt(HeaderSize, directory.data(), directory.size())) return 1;

    // Members are stored under Shift-JIS names, while the game's own literals are UTF-8: such
    // a name also matches its Shift-JIS spelling.
    std::string wantedName = member;
    ToLowerPath(wantedName);
    std::string wantedShiftJis;
    if (IsAscii(member) || !platform::IsValidUtf8(member) || !platform::Utf8ToShiftJis(member, wantedShiftJis))
        wantedShiftJis = wantedName;
    ToLowerPath(wantedShiftJis);
    platform::BoundedReader reader(directory.data(), directory.size());
    for (std::uint64_t i = 0; i < entries; ++i) {
        const std::uint8_t* field = reader.Bytes(NameFieldSize);
        Entry entry;
        entry.offset = reader.U32();
        entry.size = reader.U32();
        entry.storedSize = ex ? reader.U32() : entry.size;
        if (!reader.Ok()) return 1;
        const void* end = std::memchr(field, 0, NameFieldSize);
        if (!end) continue; // no terminator: a name that cannot be told
        std::string name(reinterpret_cast<const char*>(field), static_cast<const std::uint8_t*>(end) - field);
        ToLowerPath(name);
        if (name == wantedName || name == wantedShiftJis) {
            found = entry;
            return 0;
        }
    }
    return 1;
}

int ReadEntry(platform::DiskFile& file, const Entry& entry, std::unique_ptr<std::uint8_t[]>& block) {
    bool packed = entry.storedSize != entry.size;
    std::uint64_t end = static_cast<std::uint64_t>(entry.offset) + entry.storedSize;
    if (end > file.Size()) return 4;
    if (packed && !UnpackedSizePossible(entry.storedSize, entry.size)) return 4;
    if (entry.size == UINT32_MAX) return 4; // size + 1 would not fit
    std::unique_ptr<std::uint8_t[]> content(new (std::nothrow) std::uint8_t[entry.size + 1u]);
    if (!content) return 3;
    content[entry.size] = 0;
    if (!packed) {
        if (!file.ReadAt(entry.offset, content.get(), entry.size)) return 4;
    } else {
        std::unique_ptr<std::uint8_t[]> stored(new (std::nothrow) std::uint8_t[entry.storedSize ? entry.storedSize : 1]);
        if (!stored) return 4;
        if (!file.ReadAt(entry.offset, stored.get(), entry.storedSize)) return 4;
        LzssDecoder decoder;
        std::uint8_t* target = content.get();
        int decoded = decoder.Decode(stored.get(), entry.storedSize, &target, entry.size, false);
        if (decoded != 0 && decoded != 1) return 4;
    }
    block = std::move(content);
    return 0;
}

} // namespace

bool ArchiveOf(const std::string& resolvedPath, std::string& archive, std::string& member) {
    std::size_t slash = resolvedPath.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == resolvedPath.size()) return false;
    archive = resolvedPath.substr(0, slash) + ".dat";
    member = resolvedPath.substr(slash + 1);
    return true;
}

int ReadMember(const std::string& archive, const std::string& member, std::unique_ptr<std::uint8_t[]>& block,
               std::uint32_t& size) {
    platform::DiskFile file;
    if (!file.Open(archive)) return 1;
    Entry entry;
    bool ex = false;
    if (FindEntry(file, member, entry, ex) != 0) return 1;
    std::unique_ptr<std::uint8_t[]> content;
    int code = ReadEntry(file, entry, content);
    if (!file.Close() && code == 0) code = 5;
    if (code != 0) return code;
    block = std::move(content);
    size = entry.size;
    return 0;
}

} // namespace pack
