// Feeds arbitrary bytes to the system.dat reader: it must never fault, always leave tables
// that save to exactly SystemFileSize bytes, and reading those back must give them again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "save/ByteReader.h"
#include "save/HeroineLevels.h"
#include "save/Records.h"
#include "save/SystemFile.h"

namespace {

std::vector<std::uint8_t> LoadAndSave(const std::uint8_t* data, std::size_t size) {
    CByteReader in(data, size);
    std::uint32_t settings = ReadSettingsWord(in, true);
    LoadRecords(in, true);
    LoadHeroineLevels(in, true);
    return EncodeSystemData(settings);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> saved = LoadAndSave(data, size);
    if (saved.size() != SystemFileSize) std::abort();
    if (LoadAndSave(saved.data(), saved.size()) != saved) std::abort();
    return 0;
}
