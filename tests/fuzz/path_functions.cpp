// Feeds arbitrary names (Shift-JIS or not) to the path functions and the case-blind lookup.
// Every function must end and keep its promises: absolute names stay as they are, a folder
// part is a prefix of the path (or the path plus '/'), a file name part is its tail.
#include <cstdlib>

#include "ScratchFolder.h"
#include "platform/files/CaseBlindPath.h"
#include "resources/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool prepared = [] {
        std::filesystem::create_directories(ScratchFolder() + "GameData/Basic");
        WriteScratchFile("GameData/Basic/Enemy.BMP", nullptr, 0);
        return true;
    }();
    (void)prepared;
    std::string name(reinterpret_cast<const char*>(data), size);
    SetBaseDirectory(ScratchFolder());

    std::string resolved = ResolvePath(name);
    bool absolute = (!name.empty() && name[0] == '/') || name.rfind("\\\\", 0) == 0 || name.find(':') != std::string::npos;
    if (absolute && resolved != name) std::abort();

    std::string directory = name;
    int code = GetDirectoryPart(directory);
    if (code == 1 && directory != name) std::abort();
    if (code == 0 && directory.compare(0, std::min(directory.size(), name.size()), name, 0,
                                       std::min(directory.size(), name.size())) != 0)
        std::abort();
    std::string fileName = GetFileNamePart(name);
    if (fileName.size() > name.size() || name.compare(name.size() - fileName.size(), fileName.size(), fileName) != 0)
        std::abort();
    if (GetExtensionPart(name).size() > fileName.size()) std::abort();
    std::string lower = name;
    ToLowerPath(lower);
    if (lower.size() != name.size()) std::abort();

    // The disk look-up only inside the scratch folder: names that climb out are left alone.
    if (!absolute && name.find("..") == std::string::npos) {
        std::string actual;
        platform::FindPathIgnoringCase(resolved, actual);
        platform::PathForWriting(resolved);
    }
    return 0;
}
