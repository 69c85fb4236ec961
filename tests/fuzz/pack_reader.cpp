// Feeds arbitrary bytes to the pack reader as an archive, and to the LZSS decoder as a
// stream. Lookups must end in a code, content must be exactly its size, and the decoder
// must never read past its source.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ScratchFolder.h"
#include "resources/File.h"
#include "resources/Lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetBaseDirectory(ScratchFolder());
    WriteScratchFile("pack.dat", data, size);

    // Look up the name of the first entry (when it has one) and a name that is never there.
    std::string first = "a.bin";
    if (size >= 12 + 32 && std::memchr(data + 12, 0, 32)) first = reinterpret_cast<const char*>(data + 12);
    for (const std::string& member : {first, std::string("Missing.BIN")}) {
        if (member.empty() || member.find('/') != std::string::npos || member.find('\\') != std::string::npos)
            continue;
        CFile file;
        int code = file.Read("pack/" + member);
        if (code != 0 && code != 1 && code != 3 && code != 4) std::abort();
        if (code == 0 && file.GetData()[file.GetSize()] != 0) std::abort();
        if (code != 0 && file.GetData() != nullptr) std::abort();
    }

    // The same bytes as an LZSS stream; the first two bytes pick the size to expand to.
    if (size >= 2) {
        std::uint32_t target = data[0] | data[1] << 8;
        std::unique_ptr<std::uint8_t[]> source(new std::uint8_t[size - 2 + 1]);
        std::memcpy(source.get(), data + 2, size - 2);
        std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[target + 1]);
        std::uint8_t* output = out.get();
        LzssDecoder decoder;
        int code = decoder.Decode(source.get(), static_cast<std::uint32_t>(size - 2), &output, target, false);
        if (code != (target == 0 ? 1 : 0) && code != 2) std::abort();
    }
    return 0;
}
