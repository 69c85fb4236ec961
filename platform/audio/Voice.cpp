/*
 * Adds one source's frames to a float stereo mix, with gain, looping and an end signal. Play
 * seeks, fills the buffer and primes the interpolation; MixInto then settles the gain and hands
 * runs of frames to MixRun, which pulls them through Fetch and Refill until Finish ends the sound.
 * The control calls take the mixer's lock, while MixInto and the private methods count on the
 * caller holding it.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <mutex>

#include "platform/audio/Mixer.h"
#include "platform/thread/Event.h"

namespace platform::audio {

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
    // Source frames per output frame in 16.16: a source at half the mix rate gets 32768, so each
    // of its frames spans two output frames.
    step = static_cast<std::uint32_t>((static_cast<std::uint64_t>(source->Rate()) << 16) / MixRate);
    if (!source->Seek(startFrame) || !Refill()) {
        // A failed restart has cut off a sound that was being heard, so it signals; a voice that
        // was already idle does not.
        if (wasPlaying && stopEvent) stopEvent->Set();
        return;
    }
    playing = true;
    // A new start takes its gain at once.
    glide.Set(gain * Mixer::Get().VoiceLineGainLocked());
    // Interpolation needs two frames in hand before the first output frame.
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

// An empty read means the end of the source. The repeat is tried just once, so a repeat point with
// no frames after it ends the voice instead of looping forever.
bool Voice::Refill() {
    bufferPosition = 0;
    bufferLength = source->Read(buffer.data(), BufferFrames);
    if (bufferLength == 0 && repeatFrame >= 0 && source->Seek(repeatFrame))
        bufferLength = source->Read(buffer.data(), BufferFrames);
    return bufferLength > 0;
}

// On failure the frame is left untouched, so in MixRun next still equals current and the last
// frame is held flat for its span.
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
        // While playing at the mix rate the buffer holds at least one unread frame between calls,
        // so count is above 0 and the loop advances.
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
    glide.Aim(gain * lineGain);
    int done = 0;
    // A gliding gain changes with each frame, so frames go one at a time until it settles; the
    // rest share one run. MixRun may end the sound, hence the repeated test of playing.
    for (; glide.Gliding() && done < frames && playing; ++done)
        MixRun(stereo + 2 * done, 1, glide.Step());
    if (done < frames && playing) MixRun(stereo + 2 * done, frames - done, glide.Current());
}

void Voice::MixRun(float* stereo, int frames, float g) {
    if (step == Unity) {
        AddFrames(stereo, frames, g);
        return;
    }
    constexpr float Unit = 1.0f / 65536.0f;
    float left = current[0], right = current[1];
    float toLeft = next[0] - left, toRight = next[1] - right;
    for (int i = 0; i < frames; ++i) {
        // With fraction 16384, t is 0.25, and samples 100 and 200 give 125.
        float t = static_cast<float>(fraction) * Unit;
        stereo[2 * i] += g * (left + toLeft * t);
        stereo[2 * i + 1] += g * (right + toRight * t);
        fraction += step;
        if (fraction < Unity) continue;
        // A loop, because a source faster than the mix rate can pass several frames at once: a
        // step of 131072 takes two rounds.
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

} // namespace platform::audio
