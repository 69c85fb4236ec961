#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MidiSynth.h"
#include "platform/Backend.h"
#include "platform/thread/Event.h"

namespace platform::audio {

float GainFromVolume(int hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= -10000) return 0.0f;
    if (hundredthsOfDecibel >= 0) return 1.0f;
    return std::pow(10.0f, static_cast<float>(hundredthsOfDecibel) / 2000.0f);
}

// ---- Voice ----

Voice::Voice() {
    Mixer::Get().Add(this);
}

Voice::~Voice() {
    Mixer::Get().Remove(this);
}

void Voice::SetSource(std::unique_ptr<FrameSource> newSource) {
    std::lock_guard lock(Mixer::Get().Lock());
    playing = false;
    source = std::move(newSource);
}

bool Voice::HasSource() const {
    std::lock_guard lock(Mixer::Get().Lock());
    return source != nullptr;
}

void Voice::Play(std::int64_t startFrame, std::int64_t repeat) {
    std::lock_guard lock(Mixer::Get().Lock());
    if (!source) return;
    bool wasPlaying = playing;
    playing = false;
    repeatFrame = repeat;
    bufferPosition = bufferLength = 0;
    fraction = 0;
    step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(source->Rate()) << 16) / MixRate);
    if (!source->Seek(startFrame) || !Refill()) {
        if (wasPlaying && stopEvent) stopEvent->Set();
        return;
    }
    playing = true;
    if (step != Unity) {
        Fetch(current);
        nextValid = Fetch(next);
    }
}

void Voice::Stop() {
    std::lock_guard lock(Mixer::Get().Lock());
    if (playing) Finish();
}

bool Voice::IsPlaying() const {
    std::lock_guard lock(Mixer::Get().Lock());
    return playing;
}

void Voice::SetGain(float newGain) {
    std::lock_guard lock(Mixer::Get().Lock());
    gain = newGain;
}

void Voice::SetStopEvent(CEvent* event) {
    std::lock_guard lock(Mixer::Get().Lock());
    stopEvent = event;
}

void Voice::Finish() {
    playing = false;
    if (stopEvent) stopEvent->Set();
}

bool Voice::Refill() {
    bufferPosition = 0;
    bufferLength = source->Read(buffer.data(), BufferFrames);
    if (bufferLength == 0 && repeatFrame >= 0 && source->Seek(repeatFrame))
        bufferLength = source->Read(buffer.data(), BufferFrames);
    return bufferLength > 0;
}

bool Voice::Fetch(std::int16_t* frame) {
    if (bufferPosition == bufferLength && !Refill()) return false;
    frame[0] = buffer[2 * bufferPosition];
    frame[1] = buffer[2 * bufferPosition + 1];
    ++bufferPosition;
    return true;
}

void Voice::AddFrames(float* stereo, int frames, float g) {
    int done = 0;
    while (done < frames) {
        int count = std::min(frames - done, bufferLength - bufferPosition);
        const std::int16_t* from = buffer.data() + 2 * bufferPosition;
        float* to = stereo + 2 * done;
        for (int i = 0; i < 2 * count; ++i)
            to[i] += g * from[i];
        done += count;
        bufferPosition += count;
        // Ends as soon as the last frame has been heard, as the resampling path does.
        if (bufferPosition == bufferLength && !Refill()) {
            Finish();
            return;
        }
    }
}

void Voice::MixInto(float* stereo, int frames, float lineGain) {
    if (!playing) return;
    const float g = gain * lineGain;
    if (step == Unity) {
        AddFrames(stereo, frames, g);
        return;
    }
    constexpr float Unit = 1.0f / 65536.0f;
    float left = current[0], right = current[1];
    float toLeft = next[0] - left, toRight = next[1] - right;
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(fraction) * Unit;
        stereo[2 * i] += g * (left + toLeft * t);
        stereo[2 * i + 1] += g * (right + toRight * t);
        fraction += step;
        if (fraction < Unity) continue;
        do {
            fraction -= Unity;
            if (!nextValid) {
                Finish();
                return;
            }
            current[0] = next[0];
            current[1] = next[1];
            nextValid = Fetch(next);
        } while (fraction >= Unity);
        left = current[0];
        right = current[1];
        toLeft = next[0] - left;
        toRight = next[1] - right;
    }
}

// ---- Mixer ----

Mixer& Mixer::Get() {
    static Mixer mixer;
    return mixer;
}

Mixer::Mixer()
    : mix(2 * MixBlockFrames), synthLeft(MixBlockFrames), synthRight(MixBlockFrames),
      scratch(2 * MixBlockFrames) {
    if (IsHeadless()) {
        device = OpenVirtualClockDevice(*this);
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
    std::uint64_t due = (microseconds - timeBase) * MixRate / 1000000;
    while (framesRendered < due) {
        int count = static_cast<int>(std::min<std::uint64_t>(due - framesRendered, MixBlockFrames));
        RenderLocked(scratch.data(), count);
        framesRendered += count;
    }
}

void Mixer::RenderLocked(std::int16_t* out, int frames) {
    while (frames > 0) {
        int count = std::min(frames, MixBlockFrames);
        std::fill(mix.begin(), mix.begin() + 2 * count, 0.0f);
        const float waveGain = lines[LineMaster] * lines[LineWave];
        for (Voice* voice : voices)
            voice->MixInto(mix.data(), count, waveGain);
        if (synth && synth->Render(synthLeft.data(), synthRight.data(), count)) {
            // The synthesizer renders full scale as 1.0.
            const float synthGain = lines[LineMaster] * lines[LineSynthesizer] * 32768.0f;
            for (int i = 0; i < count; ++i) {
                mix[2 * i] += synthLeft[i] * synthGain;
                mix[2 * i + 1] += synthRight[i] * synthGain;
            }
        }
        for (int i = 0; i < 2 * count; ++i)
            out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(mix[i], -32768.0f, 32767.0f)));
        if (capturing) capture.insert(capture.end(), out, out + 2 * count);
        out += 2 * count;
        frames -= count;
    }
}

} // namespace platform::audio
