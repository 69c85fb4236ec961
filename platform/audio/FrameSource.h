#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/PcmData.h"

namespace platform::audio {

// Where a voice's sample frames come from, at the source's own rate. Only the mixer calls
// it, under the mixer's lock.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    virtual int Rate() const = 0;
    // Reads up to `maxFrames` stereo frames (interleaved) into `stereo`; 0 at the end.
    virtual int Read(std::int16_t* stereo, int maxFrames) = 0;
    // Moves to a frame; false when the source cannot (the voice then ends at its end).
    virtual bool Seek(std::int64_t frame) = 0;
};

// Decoded data shared between every sound loaded from the same file.
class PcmSource final : public FrameSource {
  public:
    explicit PcmSource(std::shared_ptr<const PcmData> data) : data(std::move(data)) {}

    int Rate() const override { return data->rate; }
    int Read(std::int16_t* stereo, int maxFrames) override;
    bool Seek(std::int64_t frame) override;

  private:
    std::shared_ptr<const PcmData> data;
    std::int64_t position = 0;
};

} // namespace platform::audio
