#pragma once

#include <array>

#include "platform/audio/Mixer.h"

// The mixer lines as the game sees them: line gains inside our own mixer (line 2 is the
// MIDI synthesizer), never the system's mixer. Made with the volumes found at that time;
// destroying it puts every line back to them.
class CAudioMixer {
  public:
    CAudioMixer();
    ~CAudioMixer();
    CAudioMixer(const CAudioMixer&) = delete;
    CAudioMixer& operator=(const CAudioMixer&) = delete;

    // The line := ratio x its volume found at start (linear). Lines outside 0..2 do nothing.
    void ScaleLineVolume(int line, double ratio);
    void RestoreLineVolume(int line);
    // The line's volume now, as a linear gain.
    float LineVolume(int line) const;

  private:
    std::array<float, platform::audio::LineCount> startVolumes{};
};
