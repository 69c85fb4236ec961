#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/FrameSource.h"
#include "platform/audio/GainGlide.h"

class CEvent;

namespace platform::audio {

// One playing position in a frame source, with its own gain and stop notification.
class Voice {
  public:
    Voice();
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Replaces the source (stopping the voice without a notification).
    void SetSource(std::unique_ptr<FrameSource> source);
    bool HasSource() const;
    // Plays from `startFrame`; at the end goes on from `repeatFrame` when it is 0 or more,
    // else stops. A start past the end plays nothing.
    void Play(std::int64_t startFrame, std::int64_t repeatFrame);
    void Stop();
    bool IsPlaying() const;
    void SetGain(float gain);
    // Set whenever playback stops: at the end of a sound that does not repeat, or by Stop.
    void SetStopEvent(CEvent* event);

    // The mixer's part, under its lock.
    void MixInto(float* stereo, int frames, float lineGain);

  private:
    bool Refill();
    bool Fetch(std::int16_t* frame);
    void MixRun(float* stereo, int frames, float g);
    // Sources at the mix rate: straight from the buffer.
    void AddFrames(float* stereo, int frames, float g);
    void Finish();

    std::unique_ptr<FrameSource> source;
    bool playing = false;
    std::int64_t repeatFrame = -1;
    float gain = 1.0f;
    // The gain with the lines', as heard.
    GainGlide glide;
    CEvent* stopEvent = nullptr;

    // Resampling: linear between the current and the next source frame, 16.16 steps.
    static constexpr std::uint32_t Unity = 65536;
    std::uint32_t step = 0;
    std::uint32_t fraction = 0;
    std::int16_t current[2] = {0, 0};
    std::int16_t next[2] = {0, 0};
    bool nextValid = false;
    static constexpr int BufferFrames = 256;
    std::array<std::int16_t, 2 * BufferFrames> buffer{};
    int bufferPosition = 0;
    int bufferLength = 0;
};

} // namespace platform::audio
