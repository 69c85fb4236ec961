#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// One folder under the temporary folder for the whole fuzzing run, removed at exit; the
// file-layer targets write each input there as a file and read it back through CFile.
inline const std::string& ScratchFolder() {
    // Never freed: the exit handler that removes the folder runs after static destructors.
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "larkwind-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        });
        return new std::string(pattern + "/");
    }();
    return *folder;
}

inline void WriteScratchFile(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(ScratchFolder() + relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
