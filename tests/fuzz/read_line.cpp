// Feeds arbitrary bytes to CFile as a plain file (tagged or not) and reads every line: the
// reader must end, never step outside the content, and return no line longer than it.
#include <cstdlib>

#include "ScratchFolder.h"
#include "resources/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetBaseDirectory(ScratchFolder());
    WriteScratchFile("lines.txt", data, size);
    CFile file;
    if (file.Read("lines.txt") != 0) std::abort();
    std::string line;
    std::size_t lines = 0, total = 0;
    while (file.ReadLine(line) == 0) {
        total += line.size();
        if (++lines > size || total > size) std::abort();
    }
    if (file.ReadLine(line) != 1) std::abort();
    return 0;
}
