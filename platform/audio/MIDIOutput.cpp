/*
 * Keeps one song's bytes and asks the mixer's shared synthesizer to play them, with this object's
 * address as the owner. An empty song means nothing is open.
 */
#include "platform/audio/MIDIOutput.h"

#include <mutex>

#include "platform/audio/MidiSynth.h"
#include "platform/audio/Mixer.h"
#include "platform/Backend.h"
#include "platform/files/GameFileSource.h"

namespace {
int deviceMode = 2;
}

void CMIDIOutput::SelectDeviceMode(int mode) {
    deviceMode = mode;
}

int CMIDIOutput::DeviceMode() {
    return deviceMode;
}

CMIDIOutput::~CMIDIOutput() {
    StopPlayback();
}

int CMIDIOutput::Open(const std::string& fileName) {
    // Must come before the clear: StopPlayback returns early on an empty song, and the old one
    // would play on.
    StopPlayback();
    song.clear();
    std::vector<std::uint8_t> bytes;
    // The song is still empty here, so after a failed open StartPlayback returns 1.
    if (!platform::ReadGameFile(fileName, bytes) || !platform::audio::LooksLikeMidiFile(bytes) ||
        !platform::audio::SongPlays(bytes))
        return 1;
    platform::audio::Mixer::Get().EnsureSynth();
    song = std::move(bytes);
    return 0;
}

int CMIDIOutput::StartPlayback() {
    if (song.empty()) return 1;
    auto& mixer = platform::audio::Mixer::Get();
    std::lock_guard lock(mixer.Lock());
    mixer.Synth().Play(this, song, IsLooping());
    return 0;
}

void CMIDIOutput::StopPlayback() {
    if (song.empty()) return;
    auto& mixer = platform::audio::Mixer::Get();
    std::lock_guard lock(mixer.Lock());
    // The synthesizer ignores an owner that is not the current one, so a song started since by
    // another object plays on.
    mixer.Synth().Stop(this);
}

bool CMIDIOutput::IsPlaying() const {
    if (song.empty()) return false;
    auto& mixer = platform::audio::Mixer::Get();
    std::lock_guard lock(mixer.Lock());
    return mixer.Synth().IsPlaying(this);
}
