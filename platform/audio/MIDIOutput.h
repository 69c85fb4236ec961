#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundBase.h"

// A Standard MIDI File played by our FluidSynth synthesizer. One song sounds at a time,
// as on a sequencer: starting another stops it. Looping repeats the whole song;
// IsPlaying turns false at the end of a song that does not loop. The song is faded by the
// mixer's synthesizer line, so SetVolume only records the value. A song the synthesizer
// cannot read, or that lasts no time, does not open: it is a missing sound.
class CMIDIOutput : public CSoundBase {
  public:
    // Which device plays MIDI; 2 is the sequencer. Every mode plays through our
    // synthesizer, which starts loading its SoundFont here on the SDL backend; the choice
    // is kept for whoever asks.
    static void SelectDeviceMode(int mode);
    static int DeviceMode();

    ~CMIDIOutput() override;

    int Open(const std::string& fileName) override;
    int StartPlayback() override;
    void StopPlayback() override;
    bool IsPlaying() const override;

  private:
    std::vector<std::uint8_t> song;
};
