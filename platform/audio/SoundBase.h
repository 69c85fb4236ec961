#pragma once

#include <string>

// What every sound of the game offers: WAV effects and music (CSound), streamed music
// (CStreamSound) and MIDI (CMIDIOutput). Results are 0 for success. Volumes are in
// hundredths of a decibel, 0 full and -10000 silent. With no audio device sounds still
// open, play in silence and end when their length has passed.
class CSoundBase {
  public:
    virtual ~CSoundBase() = default;

    virtual int Open(const std::string& fileName) = 0;
    // Plays from the beginning, also when already playing. The loop flag as it stands now
    // decides whether this playback repeats.
    virtual int StartPlayback() = 0;
    virtual void StopPlayback() = 0;
    virtual bool IsPlaying() const = 0;

    void SetLooping(bool loop) { looping = loop; }
    bool IsLooping() const { return looping; }

    // Clamped to -10000..0; takes effect on a playing sound.
    virtual void SetVolume(int hundredthsOfDecibel);
    int GetVolume() const { return volume; }

  private:
    bool looping = false;
    int volume = 0;
};
