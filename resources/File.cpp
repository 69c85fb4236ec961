#include "resources/File.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/files/CaseBlindPath.h"
#include "platform/files/DiskFile.h"
#include "platform/files/GameFileSource.h"
#include "platform/files/ShiftJis.h"
#include "resources/Pack.h"

namespace {

std::string baseDirectory;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Positions of the last and second-to-last separator at or after `from`. With `shiftJis`
// the byte after a lead byte is passed over. Base directories and system paths are not
// Shift-JIS (they are UTF-8 on disk), so they are scanned byte by byte.
void FindLastSeparators(const std::string& path, std::size_t from, bool shiftJis, std::size_t& last,
                        std::size_t& previous) {
    last = previous = std::string::npos;
    for (std::size_t i = from; i < path.size(); ++i) {
        if (shiftJis && platform::IsShiftJisLeadByte(static_cast<unsigned char>(path[i]))) {
            ++i;
        } else if (IsSeparator(path[i])) {
            previous = last;
            last = i;
        }
    }
}

int DirectoryPart(std::string& path, bool shiftJis) {
    if (path.empty()) return 1;
    // "\\server\" is the name of a machine, not a folder.
    std::size_t from = 0;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        std::size_t server = path.find_first_of("\\/", 2);
        from = server == std::string::npos ? path.size() : server + 1;
    }
    std::size_t last, previous;
    FindLastSeparators(path, from, shiftJis, last, previous);
    if (last != path.size() - 1) {
        if (last != std::string::npos) path.resize(last + 1);
        else path += '/';
        return 0;
    }
    if (previous == std::string::npos) return 1;
    path.resize(previous + 1);
    return 0;
}

// '\' becomes '/', except where it is the second byte of a double-byte character.
std::string ToDiskSeparators(const std::string& name) {
    std::string out = name;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (platform::IsShiftJisLeadByte(static_cast<unsigned char>(out[i]))) ++i;
        else if (out[i] == '\\') out[i] = '/';
    }
    return out;
}

bool ReadGameFileThroughFileLayer(const std::string& name, std::vector<std::uint8_t>& content) {
    CFile file;
    if (file.Read(name) != 0) return false;
    content.assign(file.GetData(), file.GetData() + file.GetSize());
    return true;
}

} // namespace

CFile::~CFile() { Close(); }

namespace {

// Loads the plain file, else the pack member, into a block of size + 1 bytes ending in 0.
// The codes of CFile::Read.
int LoadContent(const std::string& fileName, std::unique_ptr<std::uint8_t[]>& block, std::uint32_t& size,
                bool& fromPack) {
    std::string path = ResolvePath(fileName);
    std::string actual;
    platform::DiskFile file;
    if (platform::FindPathIgnoringCase(path, actual) && file.Open(actual)) {
        // A size that does not fit, with its closing 0 byte, in 32 bits is not available.
        if (file.Size() >= UINT32_MAX) return 2;
        auto fileSize = static_cast<std::uint32_t>(file.Size());
        std::unique_ptr<std::uint8_t[]> content(new (std::nothrow) std::uint8_t[fileSize + 1u]);
        if (!content) return 3;
        content[fileSize] = 0;
        // A file that turns out shorter than its size is a failed read.
        if (!file.ReadAt(0, content.get(), fileSize)) return 4;
        if (!file.Close()) return 5;
        block = std::move(content);
        size = fileSize;
        fromPack = false;
        return 0;
    }
    std::string archive, member, archiveOnDisk;
    if (!pack::ArchiveOf(path, archive, member) || !platform::FindPathIgnoringCase(archive, archiveOnDisk)) return 1;
    int code = pack::ReadMember(archiveOnDisk, member, block, size);
    fromPack = code == 0;
    return code;
}

} // namespace

int CFile::Read(const std::string& fileName) {
    if (fileName.empty()) return -1;
    std::unique_ptr<std::uint8_t[]> block;
    std::uint32_t blockSize = 0;
    bool packed = false;
    int code = LoadContent(fileName, block, blockSize, packed);
    // Only now is the previous content closed: that deletes a temporary copy made earlier,
    // which may be the very file just read.
    Close();
    name = fileName;
    if (code != 0) return code;

    data = std::move(block);
    size = blockSize;
    fromPack = packed;
    cursor = 0;
    tagged = size >= pack::TagSize && std::memcmp(data.get(), pack::ScrambleTag, pack::TagSize) == 0;
    if (tagged) {
        for (std::uint32_t i = pack::TagSize; i < size; ++i) data[i] = pack::UnscrambleByte(data[i]);
        cursor = pack::TagSize;
    }
    return 0;
}

const std::uint8_t* CFile::GetData() const {
    if (!data) return nullptr;
    return data.get() + (tagged ? pack::TagSize : 0);
}

std::uint32_t CFile::GetSize() const { return tagged ? size - pack::TagSize : size; }

int CFile::ReadLine(std::string& line) {
    if (!data) return 3;
    if (size - cursor < 2) return 1;
    std::uint32_t end = cursor;
    while (end < size && !(data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')) ++end;
    const char* start = reinterpret_cast<const char*>(data.get() + cursor);
    line.assign(start, strnlen(start, end - cursor));
    // Past the CR LF, but never past the content.
    cursor = end + 2 < size ? end + 2 : size;
    return 0;
}

int CFile::Close() {
    data.reset();
    size = 0;
    cursor = 0;
    tagged = false;
    if (temporary) {
        platform::RemoveDiskFile(name);
        temporary = false;
    }
    fromPack = false;
    return 0;
}

int CFile::MakeTemporaryCopy() {
    if (!data) return 1;
    // A plain file names a real file already, unless its bytes on disk are scrambled.
    if (!fromPack && !tagged) {
        Close();
        return 0;
    }
    std::string temporaryName;
    if (MakeTempFileName(temporaryName) != 0) return 2;
    if (Save(temporaryName) != 0) {
        platform::RemoveDiskFile(temporaryName);
        return 2;
    }
    Close();
    temporary = true;
    name = temporaryName;
    return 0;
}

int CFile::Save(const std::string& fileName) const { return WriteWholeFile(fileName, GetData(), GetSize()); }

std::string ResolvePath(const std::string& name) {
    bool absolute = (!name.empty() && name[0] == '/') || name.rfind("\\\\", 0) == 0 ||
                    name.find(':') != std::string::npos;
    if (absolute) return name;
    std::string directory = GetBaseDirectory();
    std::size_t at = 0;
    for (;;) {
        std::string_view rest(name.data() + at, name.size() - at);
        if (rest.size() >= 3 && rest[0] == '.' && rest[1] == '.' && IsSeparator(rest[2])) {
            DirectoryPart(directory, false);
            at += 3;
        } else if (rest.size() >= 2 && rest[0] == '.' && IsSeparator(rest[1])) {
            at += 2;
        } else if (!rest.empty() && IsSeparator(rest[0])) {
            at += 1;
        } else {
            break;
        }
    }
    return directory + ToDiskSeparators(name.substr(at));
}

std::string GetBaseDirectory() {
    if (baseDirectory.empty()) InitBaseDirectory();
    return baseDirectory;
}

void SetBaseDirectory(const std::string& path) {
    std::string folder = path;
    if (!folder.empty() && folder[0] == '"') {
        folder.erase(0, 1);
        if (folder.find('.') != std::string::npos) DirectoryPart(folder, false);
    }
    if (!folder.empty() && !IsSeparator(folder.back())) folder += '/';
    baseDirectory = folder;
}

void InitBaseDirectory() { SetBaseDirectory(platform::CurrentDirectory()); }

int GetDirectoryPart(std::string& path) { return DirectoryPart(path, true); }

std::string GetFileNamePart(const std::string& path) {
    std::size_t last, previous;
    FindLastSeparators(path, 0, true, last, previous);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string GetExtensionPart(const std::string& path) {
    std::string file = GetFileNamePart(path);
    std::size_t dot = std::string::npos;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (platform::IsShiftJisLeadByte(static_cast<unsigned char>(file[i]))) ++i;
        else if (file[i] == '.') dot = i;
    }
    return dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

void ToLowerPath(std::string& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (platform::IsShiftJisLeadByte(static_cast<unsigned char>(path[i]))) ++i;
        else if (path[i] >= 'A' && path[i] <= 'Z') path[i] = static_cast<char>(path[i] - 'A' + 'a');
    }
}

int MakeTempFileName(std::string& out) { return platform::MakeTemporaryFile(out) ? 0 : 2; }

int WriteWholeFile(const std::string& name, const void* bytes, std::uint32_t size) {
    return platform::WriteWholeDiskFile(platform::PathForWriting(ResolvePath(name)), bytes, size);
}

void UseFileLayerForPlatformReads() { platform::SetGameFileReader(&ReadGameFileThroughFileLayer); }
