// Feeds arbitrary bytes to the title screen's demo list as GameData/demo/demo.txt, read
// through the file layer (tagged or not) as the title menu reads it: every entry it keeps
// must name a heroine and a difficulty the game has, and a stage and a level in range.
#include <cstdlib>
#include <filesystem>

#include "ScratchFolder.h"
#include "frontend/DemoList.h"
#include "resources/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool prepared = [] {
        std::filesystem::create_directories(ScratchFolder() + "GameData/demo");
        return true;
    }();
    (void)prepared;
    SetBaseDirectory(ScratchFolder());
    WriteScratchFile(DemoListFile, data, size);
    for (const DemoEntry& e : LoadDemoListFile(DemoListFile)) {
        if (e.heroine < 0 || e.heroine > 5 || e.heroine == 4) std::abort();
        if (e.difficulty < 1 || e.difficulty > 3) std::abort();
        if (e.stage < 1 || e.stage > 89 || e.level < 1 || e.level > 20) std::abort();
    }
    return 0;
}
