// Feeds arbitrary bytes to the game's sound loaders as a WAV, an MP3 and a MIDI song, plays
// whatever opens with looping on, as stage music plays, and mixes a bounded number of blocks:
// a decoder or the synthesizer faulting shows as a report, a render call that never returns
// as a timeout. A WAV the reader accepts must also hold whole frames of 1 or 2 channels, and
// its conversion to the mix rate must never fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/audio/MIDIOutput.h"
#include "platform/audio/MidiSynth.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Sound.h"
#include "platform/audio/StreamSound.h"
#include "platform/audio/WavReader.h"
#include "platform/files/GameFileSource.h"

namespace {

// A third of a second of mixing: every loop of a short sound comes round many times.
constexpr int RenderedBlocks = 16;

// Every file the loaders ask for holds this input.
std::vector<std::uint8_t> input;

bool ReadInput(const std::string&, std::vector<std::uint8_t>& content) {
    content = input;
    return true;
}

void CheckWav(const std::vector<std::uint8_t>& bytes) {
    auto pcm = platform::audio::ParseWav(bytes);
    if (!pcm) return;
    if (pcm->channels < 1 || pcm->channels > 2 || pcm->rate < 1) std::abort();
    if (pcm->samples.size() % pcm->channels != 0 || pcm->FrameCount() < 1) std::abort();
    if (pcm->DataBytes() > static_cast<std::int64_t>(bytes.size())) std::abort();
    auto held = platform::audio::ToStereoAt(*pcm, platform::audio::MixRate);
    // The last frame of the file is heard inside the held data.
    if (held.FrameOfByte(held.DataBytes() - held.blockAlign) >= held.FrameCount()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::UseBackend(platform::Backend::Headless);
    platform::SetGameFileReader(&ReadInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input.assign(data, data + size);
    CheckWav(input);
    platform::audio::LooksLikeMidiFile(input);

    CSound wav;
    CStreamSound mp3;
    CMIDIOutput midi;
    const struct {
        CSoundBase& sound;
        const char* name;
    } loads[] = {{wav, "fuzz.wav"}, {mp3, "fuzz.mp3"}, {midi, "fuzz.mid"}};
    for (const auto& load : loads) {
        if (load.sound.Open(load.name) != 0) continue;
        load.sound.SetLooping(true);
        load.sound.StartPlayback();
    }
    std::vector<std::int16_t> mixed(2 * platform::audio::MixBlockFrames);
    for (int block = 0; block < RenderedBlocks; ++block)
        platform::audio::Mixer::Get().Render(mixed.data(), platform::audio::MixBlockFrames);
    return 0;
}
