// Feeds arbitrary bytes to the bitmap reader: it must fail cleanly or give a picture whose
// pixel count matches its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/gfx/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::gfx::Picture picture;
    if (platform::gfx::DecodeBmp(data, size, picture) &&
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        std::abort();
    return 0;
}
