#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/FrameSource.h"

namespace platform::audio {

// An MP3 decoded by libmpg123 as the mixer asks for frames, from the file's bytes in
// memory (so packed music works and no temporary file is made). Always 16-bit stereo.
class Mp3Source final : public FrameSource {
  public:
    // Null when the bytes hold no MP3 frame that decodes.
    static std::unique_ptr<Mp3Source> Open(std::vector<std::uint8_t> bytes);
    ~Mp3Source() override;

    int Rate() const override { return rate; }
    int Read(std::int16_t* stereo, int maxFrames) override;
    bool Seek(std::int64_t frame) override;

  private:
    Mp3Source() = default;

    struct Handle;
    std::unique_ptr<Handle> handle;
    int rate = 0;
};

} // namespace platform::audio
