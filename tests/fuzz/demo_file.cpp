// Feeds arbitrary bytes to the demo key file loader: it must never fault, must load exactly
// the whole 6-byte records, and writing them back must give those bytes again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "input/DemoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<DemoFrame> frames = DecodeDemoFrames(data, size);
    if (frames.size() != size / DemoRecordSize) std::abort();
    std::vector<std::uint8_t> written = EncodeDemoFrames(frames);
    if (written.size() != frames.size() * DemoRecordSize) std::abort();
    for (std::size_t i = 0; i < written.size(); ++i)
        if (written[i] != data[i]) std::abort();
    return 0;
}
