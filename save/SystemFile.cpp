#include "save/SystemFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "save/ByteReader.h"
#include "save/ByteWriter.h"
#include "save/HeroineLevels.h"
#include "save/Records.h"

namespace {

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A save's temporary file: the file's own name, a dot, six letters or digits from mkstemps and
// ".tmp". No player names a copy of their save like that, so leftovers can be told apart.
constexpr const char* TemporaryTail = ".XXXXXX.tmp";
constexpr int TemporarySuffixLength = 4; // ".tmp"

std::string NameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsTemporaryName(const std::string& entry, const std::string& name) {
    const std::string tail = TemporaryTail;
    if (entry.size() != name.size() + tail.size() || entry.compare(0, name.size(), name) != 0) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = entry[name.size() + i];
        if (tail[i] == 'X' ? !IsLetterOrDigit(c) : c != tail[i]) return false;
    }
    return true;
}

// A save killed between making its temporary file and the rename leaves that file behind;
// each save removes those of earlier saves (only one game runs at a time), so the folder
// does not fill up with them.
void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string name = NameOf(path);
    std::error_code error;
    for (fs::directory_iterator it(FolderOf(path), error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && !entry.is_symlink(ignored) &&
            IsTemporaryName(entry.path().filename().string(), name))
            fs::remove(entry.path(), ignored);
    }
}

// The new file gets the old one's permissions, or those a plain create would give.
mode_t ModeFor(const std::string& path) {
    struct stat old {};
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

bool ReadSystemFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(SystemFileSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

int WriteFileAtomically(const std::string& path, const std::uint8_t* data, std::size_t size) {
    RemoveStaleTemporaries(path);
    std::string temporary = path + TemporaryTail;
    int fd = mkstemps(temporary.data(), TemporarySuffixLength);
    if (fd < 0) return 1;
    int code = 0;
    if (fchmod(fd, ModeFor(path)) != 0 || !WriteAll(fd, data, size) || fsync(fd) != 0) code = 2;
    if (close(fd) != 0 && code == 0) code = 3;
    if (code == 0 && rename(temporary.c_str(), path.c_str()) != 0) code = 4;
    if (code != 0) {
        unlink(temporary.c_str());
        return code;
    }
    // Make the rename itself durable.
    int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return 0;
}

std::uint32_t ReadSettingsWord(CByteReader& in, bool ok) {
    std::uint32_t settings = 0;
    if (ok) in.ReadUInt32(settings);
    return settings;
}

void WriteSettingsWord(CByteWriter& out, std::uint32_t settings) { out.WriteUInt32(settings); }

bool LoadSystemData(const std::string& path, std::uint32_t& settings) {
    std::vector<std::uint8_t> bytes;
    bool ok = ReadSystemFile(path, bytes);
    CByteReader in(bytes.data(), bytes.size());
    settings = ReadSettingsWord(in, ok);
    LoadRecords(in, ok);
    LoadHeroineLevels(in, ok);
    return ok;
}

std::vector<std::uint8_t> EncodeSystemData(std::uint32_t settings) {
    CByteWriter out;
    WriteSettingsWord(out, settings);
    SaveRecords(out);
    SaveHeroineLevels(out);
    return out.Bytes();
}

int SaveSystemData(const std::string& path, std::uint32_t settings) {
    return WriteSystemFile(path, EncodeSystemData(settings));
}
