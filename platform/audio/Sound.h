#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/Mixer.h"
#include "platform/audio/PcmData.h"
#include "platform/audio/SoundBase.h"
#include "platform/audio/Voice.h"

class CEvent;

// A sound played by one voice of our mixer.
class CVoiceSound : public CSoundBase {
  public:
    int StartPlayback() override;
    void StopPlayback() override;
    bool IsPlaying() const override;
    void SetVolume(int hundredthsOfDecibel) override;

    // Set whenever playback stops: at the end of the data when not looping, and on a stop.
    void SetStopEvent(CEvent* event);

  protected:
    platform::audio::Voice voice;
};

// A WAV sound held in memory, as effects and music without streaming use it. Sounds
// loaded under the same file name share their decoded samples; each keeps its own voice.
class CSound : public CVoiceSound {
  public:
    // Reads the WAV through the game's file layer (so pack members load too).
    int Load(const std::string& fileName);
    int Open(const std::string& fileName) override { return Load(fileName); }

    // Plays from a byte offset into the sound data (rounded down to a whole sample
    // frame), honouring the loop flag; an offset at or past the end plays nothing.
    int PlayFromByte(std::int64_t byteOffset);
    void StopAndRewind() { voice.Stop(); }

    // Plays from the beginning; every time the end is reached, goes on from `byteOffset`
    // into the sound data (rounded down to a whole frame). An offset at or past the end
    // repeats the whole sound.
    int StartPlaybackRepeatingFrom(std::int64_t byteOffset);

    bool HasBuffer() const { return data != nullptr; }
    // Size of the sound data in the file's own encoding; 0 when nothing is loaded.
    std::int64_t DataBytes() const { return data ? data->DataBytes() : 0; }

  private:
    std::shared_ptr<const platform::audio::PcmData> data;
};
