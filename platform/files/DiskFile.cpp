/*
 * Reads files at given offsets and writes whole files through POSIX descriptors. An open DiskFile
 * holds a descriptor and the size taken at Open; ReadAt checks requests against that size, and
 * Close resets both. The free functions keep no state between calls.
 */
#include "platform/files/DiskFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

DiskFile::~DiskFile() { Close(); }

bool DiskFile::Open(const std::string& path) {
    // Closing first lets one object be opened again; after a failed open it stays closed with size
    // 0.
    Close();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    descriptor = fd;
    size = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool DiskFile::ReadAt(std::uint64_t offset, void* buffer, std::uint64_t count) {
    // Subtracting avoids a wrapping offset + count: with size 10 and offset 8, 2 bytes remain, so
    // a count of 3 is refused.
    if (descriptor < 0 || offset > size || count > size - offset) return false;
    auto* target = static_cast<char*>(buffer);
    while (count > 0) {
        ssize_t got = pread(descriptor, target, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file has shrunk since Open; retrying would loop forever.
        if (got <= 0) return false;
        target += got;
        offset += static_cast<std::uint64_t>(got);
        count -= static_cast<std::uint64_t>(got);
    }
    return true;
}

bool DiskFile::Close() {
    if (descriptor < 0) return true;
    int fd = descriptor;
    // Cleared before closing, so the destructor cannot close the same number twice.
    descriptor = -1;
    size = 0;
    return close(fd) == 0;
}

int WriteWholeDiskFile(const std::string& path, const void* bytes, std::uint64_t count) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    const auto* source = static_cast<const char*>(bytes);
    bool written = true;
    while (count > 0) {
        ssize_t put = write(fd, source, count);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            written = false;
            break;
        }
        source += put;
        count -= static_cast<std::uint64_t>(put);
    }
    bool closed = close(fd) == 0;
    // A failed write outranks a failed close, and leaves the file truncated or partly written.
    if (!written) return 2;
    return closed ? 0 : 3;
}

bool MakeTemporaryFile(std::string& path) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = folder && *folder ? folder : "/tmp";
    if (pattern.back() != '/') pattern += '/';
    pattern += "QILXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    // The empty file stays on disk to hold its name.
    close(fd);
    path = name.data();
    return true;
}

bool RemoveDiskFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // Only a too small buffer is retried, doubling from 4096 bytes up to a last try at 2 MiB.
        if (errno != ERANGE || buffer.size() > (1u << 20)) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace platform
