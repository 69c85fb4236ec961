// Feeds arbitrary text to the stage-select list reader: every entry it keeps must be in
// range, and the list must sort.
#include <algorithm>
#include <cstdlib>

#include "frontend/StageSelectList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<StageListEntry> entries;
    ReadStageListText(std::string(reinterpret_cast<const char*>(data), size), entries);
    for (const auto& e : entries) {
        if (e.stage < 1 || e.stage > 99) std::abort();
        for (int level : {e.level1, e.level2, e.level3})
            if (level < 0 || level > MaxStageLevel) std::abort();
        if (e.timeLimit <= 0 || e.timeLimit > MaxTimeLimit) std::abort();
    }
    std::sort(entries.begin(), entries.end(), StageListLess);
    if (!std::is_sorted(entries.begin(), entries.end(), StageListLess)) std::abort();
    return 0;
}
