#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/GainGlide.h"

// Our own mixer. One process-wide mixer sums every voice and the MIDI synthesizer into
// stereo 16-bit frames at MixRate. On the SDL backend the audio device's callback pulls
// it; with no device, or on the headless backend, a null device renders (and discards)
// the time that passes, so sounds still end and report it. Sounds touch their voices on
// the game thread; every voice operation takes the mixer's lock.
namespace platform::audio {

class MidiSynth;
class AudioDevice;

constexpr int MixRate = 48000;
constexpr int MixBlockFrames = 1024; // the device buffer; also the most rendered at once

// The mixer's lines: gains inside the program, never the system's mixer. The master line
// scales everything, the wave line every voice, the synthesizer line the MIDI output.
enum MixerLine : int { LineMaster = 0, LineWave = 1, LineSynthesizer = 2, LineCount = 3 };

// A volume in hundredths of a decibel as a linear gain: 0 and above is 1, -10000 and
// below exactly 0.
float GainFromVolume(int hundredthsOfDecibel);

class Voice;

class Mixer {
  public:
    // The one mixer, made with its device on first use.
    static Mixer& Get();
    // Headless, mixing runs on the thread that moves the virtual clock, so that sounds end
    // exactly as the frames pass. Called before the mixer is first used, it runs on a thread
    // of its own instead, as on a real device: for timing the game's own thread.
    static void MixHeadlessOnOwnThread();
    ~Mixer();

    std::mutex& Lock() { return mutex; }

    // Mixes `frames` stereo frames into `out`.
    void Render(std::int16_t* out, int frames);
    // Null devices: renders the time from the first call up to `microseconds`.
    void RenderUntil(std::uint64_t microseconds);

    float LineGain(int line) const;
    // What the wave line and the master line make of every voice; under Lock().
    float VoiceLineGainLocked() const { return lines[LineMaster] * lines[LineWave]; }
    void SetLineGain(int line, float gain);

    // Starts making the MIDI synthesizer (loading the SoundFont takes a fifth of a second)
    // on a worker, so that the first song opens without a pause.
    void PrepareSynth();
    // Makes the MIDI synthesizer unless it exists, waiting for PrepareSynth's worker; call
    // without holding Lock(). Synth() is then used under Lock().
    void EnsureSynth();
    MidiSynth& Synth() { return *synth; }

    // Tests: keeps every rendered frame from now on until TakeCapture.
    void StartCapture();
    std::vector<std::int16_t> TakeCapture();

    // True when a real audio device plays what is mixed.
    bool HasDevice() const { return realDevice; }

    void Add(Voice* voice);
    void Remove(Voice* voice);

  private:
    Mixer();
    void RenderLocked(std::int16_t* out, int frames);

    mutable std::mutex mutex;
    std::vector<Voice*> voices;
    std::array<float, LineCount> lines{1.0f, 1.0f, 1.0f};
    std::unique_ptr<MidiSynth> synth;
    GainGlide synthGlide;
    std::mutex synthLoading;
    std::future<std::unique_ptr<MidiSynth>> pendingSynth;
    std::vector<float> mix, synthLeft, synthRight;
    std::vector<std::int16_t> scratch;
    bool capturing = false;
    std::vector<std::int16_t> capture;
    bool timeStarted = false;
    std::uint64_t timeBase = 0;
    std::uint64_t framesRendered = 0;
    std::unique_ptr<AudioDevice> device;
    bool realDevice = false;
};

} // namespace platform::audio
