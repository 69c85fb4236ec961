/*
 * Sums every voice and the MIDI synthesizer into stereo 16-bit blocks of at most MixBlockFrames
 * frames. Render fills a caller's buffer, while RenderUntil turns elapsed time into a frame count
 * and discards the result; both hold the mutex for the whole call and do their work in
 * RenderLocked, which reuses the same mix buffers each time. The synthesizer is built under
 * synthLoading alone and put in place under the mutex, so mixing goes on meanwhile. Where both
 * locks are held, synthLoading is taken first.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MidiSynth.h"
#include "platform/audio/Voice.h"
#include "platform/Backend.h"

namespace platform::audio {

// The gain is 10 to the power of volume / 2000, so -2000 gives 0.1 and -600 about 0.5. The lower
// cut-off is needed for true silence: the formula alone would still give 0.00001 at -10000.
float GainFromVolume(int hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= -10000) return 0.0f;
    if (hundredthsOfDecibel >= 0) return 1.0f;
    return std::pow(10.0f, static_cast<float>(hundredthsOfDecibel) / 2000.0f);
}

namespace {
// Read only in the Mixer constructor, so setting it after the first Get changes nothing.
bool headlessOwnThread = false;
}

Mixer& Mixer::Get() {
    static Mixer mixer;
    return mixer;
}

void Mixer::MixHeadlessOnOwnThread() { headlessOwnThread = true; }

Mixer::Mixer()
    : mix(2 * MixBlockFrames), synthLeft(MixBlockFrames), synthRight(MixBlockFrames),
      scratch(2 * MixBlockFrames) {
    // The null devices call RenderUntil from their own constructors, so the mix buffers must have
    // their size before a device is opened.
    if (IsHeadless()) {
        device = headlessOwnThread ? OpenVirtualClockWorkerDevice(*this) : OpenVirtualClockDevice(*this);
        return;
    }
    device = OpenSdlAudioDevice(*this);
    realDevice = device != nullptr;
    if (!device) device = OpenTimedNullDevice(*this);
}

Mixer::~Mixer() {
    // The device goes first so that nothing renders while the rest is torn down.
    device.reset();
    std::lock_guard lock(mutex);
    synth.reset();
}

void Mixer::Add(Voice* voice) {
    std::lock_guard lock(mutex);
    voices.push_back(voice);
}

// Waits for a render in progress to finish, so once this returns the mixer no longer touches the
// voice and it may be destroyed.
void Mixer::Remove(Voice* voice) {
    std::lock_guard lock(mutex);
    voices.erase(std::remove(voices.begin(), voices.end(), voice), voices.end());
}

float Mixer::LineGain(int line) const {
    if (line < 0 || line >= LineCount) return 0.0f;
    std::lock_guard lock(mutex);
    return lines[line];
}

void Mixer::SetLineGain(int line, float gain) {
    if (line < 0 || line >= LineCount) return;
    std::lock_guard lock(mutex);
    lines[line] = std::max(0.0f, gain);
}

void Mixer::PrepareSynth() {
    std::lock_guard loading(synthLoading);
    // A valid future means a worker has already been started. EnsureSynth's get() makes the future
    // invalid again, which is why the finished synthesizer is checked for as well.
    if (pendingSynth.valid()) return;
    {
        std::lock_guard lock(mutex);
        if (synth) return;
    }
    pendingSynth = std::async(std::launch::async, [] { return std::make_unique<MidiSynth>(MixRate); });
}

void Mixer::EnsureSynth() {
    std::lock_guard loading(synthLoading);
    {
        std::lock_guard lock(mutex);
        if (synth) return;
    }
    // Loading the SoundFont takes a while; the device keeps playing meanwhile.
    auto made = pendingSynth.valid() ? pendingSynth.get() : std::make_unique<MidiSynth>(MixRate);
    std::lock_guard lock(mutex);
    synth = std::move(made);
}

void Mixer::StartCapture() {
    std::lock_guard lock(mutex);
    capturing = true;
    // TakeCapture leaves this vector moved from; clearing it gives a known empty state.
    capture.clear();
}

std::vector<std::int16_t> Mixer::TakeCapture() {
    std::lock_guard lock(mutex);
    capturing = false;
    return std::move(capture);
}

void Mixer::Render(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex);
    RenderLocked(out, frames);
}

void Mixer::RenderUntil(std::uint64_t microseconds) {
    std::lock_guard lock(mutex);
    if (!timeStarted) {
        timeStarted = true;
        timeBase = microseconds;
    }
    if (microseconds < timeBase) return;
    // Counted from the time base rather than from the last call, so that rounding does not add up:
    // three steps of 30 microseconds make 4 frames, where rounding each step down would give 3.
    std::uint64_t due = (microseconds - timeBase) * MixRate / 1000000;
    while (framesRendered < due) {
        int count = static_cast<int>(std::min<std::uint64_t>(due - framesRendered, MixBlockFrames));
        RenderLocked(scratch.data(), count);
        framesRendered += count;
    }
}

// The caller holds the mutex.
void Mixer::RenderLocked(std::int16_t* out, int frames) {
    while (frames > 0) {
        int count = std::min(frames, MixBlockFrames);
        std::fill(mix.begin(), mix.begin() + 2 * count, 0.0f);
        const float waveGain = lines[LineMaster] * lines[LineWave];
        for (Voice* voice : voices)
            voice->MixInto(mix.data(), count, waveGain);
        if (synth && synth->Render(synthLeft.data(), synthRight.data(), count)) {
            synthGlide.Aim(lines[LineMaster] * lines[LineSynthesizer]);
            for (int i = 0; i < count; ++i) {
                // The synthesizer renders full scale as 1.0.
                const float g = synthGlide.Step() * 32768.0f;
                mix[2 * i] += synthLeft[i] * g;
                mix[2 * i + 1] += synthRight[i] * g;
            }
        }
        // Loud sums saturate instead of wrapping round: 30000 + 10000 is written as 32767.
        for (int i = 0; i < 2 * count; ++i)
            out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(mix[i], -32768.0f, 32767.0f)));
        if (capturing) capture.insert(capture.end(), out, out + 2 * count);
        out += 2 * count;
        frames -= count;
    }
}

} // namespace platform::audio
