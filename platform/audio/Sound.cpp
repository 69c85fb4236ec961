/*
 * Carries out the game's sound calls on a mixer voice. CSound::Load gives the voice a source over
 * samples shared by file name and already at the mix rate; the play methods then turn byte offsets
 * into frames and the loop flag into the frame to repeat from, with -1 for no repeat.
 */
#include "platform/audio/Sound.h"

#include <map>
#include <mutex>

#include "platform/audio/WavReader.h"
#include "platform/files/GameFileSource.h"

void CSoundBase::SetVolume(int hundredthsOfDecibel) {
    volume = hundredthsOfDecibel < -10000 ? -10000 : hundredthsOfDecibel > 0 ? 0 : hundredthsOfDecibel;
}

int CVoiceSound::StartPlayback() {
    if (!voice.HasSource()) return 1;
    voice.Play(0, IsLooping() ? 0 : -1);
    return 0;
}

void CVoiceSound::StopPlayback() {
    voice.Stop();
}

bool CVoiceSound::IsPlaying() const {
    return voice.IsPlaying();
}

void CVoiceSound::SetVolume(int hundredthsOfDecibel) {
    CSoundBase::SetVolume(hundredthsOfDecibel);
    // Uses the stored volume, which the base class has clamped.
    voice.SetGain(platform::audio::GainFromVolume(GetVolume()));
}

void CVoiceSound::SetStopEvent(CEvent* event) {
    voice.SetStopEvent(event);
}

namespace {

// Decoded WAVs by file name, alive while some sound holds them.
std::shared_ptr<const platform::audio::PcmData> LoadShared(const std::string& fileName) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const platform::audio::PcmData>> loaded;
    // Held while decoding too, so two threads asking for the same file do not decode it twice.
    std::lock_guard lock(mutex);
    if (auto shared = loaded[fileName].lock()) return shared;
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadGameFile(fileName, bytes)) return nullptr;
    auto pcm = platform::audio::ParseWav(bytes);
    if (!pcm) return nullptr;
    auto shared = std::make_shared<const platform::audio::PcmData>(
        platform::audio::ToStereoAt(*pcm, platform::audio::MixRate));
    loaded[fileName] = shared;
    return shared;
}

} // namespace

int CSound::Load(const std::string& fileName) {
    data = LoadShared(fileName);
    // A failed load also takes away the previous source, so StartPlayback then returns 1.
    voice.SetSource(data ? std::make_unique<platform::audio::PcmSource>(data) : nullptr);
    return data ? 0 : 1;
}

int CSound::PlayFromByte(std::int64_t byteOffset) {
    if (!data) return 1;
    voice.Play(data->FrameOfByte(byteOffset), IsLooping() ? 0 : -1);
    return 0;
}

int CSound::StartPlaybackRepeatingFrom(std::int64_t byteOffset) {
    if (!data) return 1;
    std::int64_t frame = data->FrameOfByte(byteOffset);
    // Repeats whatever the loop flag says. An offset past the end maps to FrameCount(), which is
    // replaced by 0.
    voice.Play(0, frame < data->FrameCount() ? frame : 0);
    return 0;
}
