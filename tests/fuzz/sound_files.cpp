// Feeds arbitrary bytes to the WAV reader and the MIDI file check: they must never fault,
// a WAV they accept must hold whole frames of 1 or 2 channels, and its conversion to the mix
// rate must never fault either.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/MidiSynth.h"
#include "platform/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (auto pcm = platform::audio::ParseWav(bytes)) {
        if (pcm->channels < 1 || pcm->channels > 2 || pcm->rate < 1) std::abort();
        if (pcm->samples.size() % pcm->channels != 0 || pcm->FrameCount() < 1) std::abort();
        if (pcm->DataBytes() > static_cast<std::int64_t>(size)) std::abort();
        auto held = platform::audio::ToStereoAt(*pcm, 48000);
        // The last frame of the file is heard inside the held data.
        if (held.FrameOfByte(held.DataBytes() - held.blockAlign) >= held.FrameCount()) std::abort();
    }
    platform::audio::LooksLikeMidiFile(bytes);
    return 0;
}
