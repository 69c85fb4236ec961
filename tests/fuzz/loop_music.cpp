// Feeds arbitrary bytes to the music loader as a WAV track with its loop-point file: the
// input's first line (through its first LF) is "fuzz.txt", the rest "fuzz.wav", both read
// through the file layer as the game reads them. The track is loaded for looping, played as
// stage music plays and mixed for a bounded number of blocks, so a loop point anywhere
// (inside the data, past its end, huge) meets the repeat inside the mixer.
#include <cstdint>
#include <cstring>
#include <vector>

#include "ScratchFolder.h"
#include "platform/Backend.h"
#include "platform/audio/Mixer.h"
#include "resources/File.h"
#include "resources/MusicPlayer.h"

namespace {

// A third of a second of mixing: a short track's loop comes round many times.
constexpr int RenderedBlocks = 16;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::UseBackend(platform::Backend::Headless);
    SetBaseDirectory(ScratchFolder());
    UseFileLayerForPlatformReads();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const void* lineEnd = std::memchr(data, '\n', size);
    const std::size_t textSize = lineEnd ? static_cast<const std::uint8_t*>(lineEnd) - data + 1 : size;
    WriteScratchFile("fuzz.txt", data, textSize);
    WriteScratchFile("fuzz.wav", data + textSize, size - textSize);

    int fadeOut = 0, fadeIn = 0, pending = -1, current = -1;
    std::vector<MusicSlot> slots;
    MusicPlayer player{fadeOut, fadeIn, pending, current, slots, nullptr, 0};
    const int slot = player.LoadMusic("fuzz", true, false);
    if (slot < 0) return 0;
    player.PlayMusic(slot, true);
    std::vector<std::int16_t> mixed(2 * platform::audio::MixBlockFrames);
    for (int block = 0; block < RenderedBlocks; ++block)
        platform::audio::Mixer::Get().Render(mixed.data(), platform::audio::MixBlockFrames);
    return 0;
}
