#pragma once

#include <memory>

namespace platform::audio {

class Mixer;

// What pulls the mixer. Destroying a device stops it calling the mixer.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
};

// SDL's audio device at MixRate, stereo, 16 bit, MixBlockFrames a buffer; null when there
// is none.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(Mixer& mixer);
// Headless: renders whenever the virtual clock moves, on the thread that moves it, or on a
// worker of its own that renders up to the clock's time as a real device's thread would.
std::unique_ptr<AudioDevice> OpenVirtualClockDevice(Mixer& mixer);
std::unique_ptr<AudioDevice> OpenVirtualClockWorkerDevice(Mixer& mixer);
// No device on the real clock: a worker renders the time that passes, in silence.
std::unique_ptr<AudioDevice> OpenTimedNullDevice(Mixer& mixer);

} // namespace platform::audio
