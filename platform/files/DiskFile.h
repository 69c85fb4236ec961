#pragma once

#include <cstdint>
#include <string>

// Plain POSIX files under the game's file layer. Paths are real paths on disk (see
// CaseBlindPath.h for turning the game's names into them).
namespace platform {

// A file open for reading; closed by Close or the destructor.
class DiskFile {
public:
    DiskFile() = default;
    ~DiskFile();
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // Opens a regular file (folders and devices are refused).
    bool Open(const std::string& path);
    bool IsOpen() const { return descriptor >= 0; }
    // The size taken when the file was opened.
    std::uint64_t Size() const { return size; }
    // Reads exactly `count` bytes at `offset`; false on an error or when the file ends first.
    bool ReadAt(std::uint64_t offset, void* buffer, std::uint64_t count);
    // False when closing reported an error.
    bool Close();

private:
    int descriptor = -1;
    std::uint64_t size = 0;
};

// Writes the bytes to the file, truncating or creating it. 0 done, 1 it can be neither
// opened nor created, 2 the write failed, 3 the close failed.
int WriteWholeDiskFile(const std::string& path, const void* bytes, std::uint64_t count);

// Makes a new empty file of a unique name ("QIL" + six characters) in TMPDIR, else /tmp;
// its full path goes to `path`. False when no file could be made.
bool MakeTemporaryFile(std::string& path);

bool RemoveDiskFile(const std::string& path);

// The current directory; empty when it cannot be read.
std::string CurrentDirectory();

} // namespace platform
