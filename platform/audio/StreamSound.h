#pragma once

#include <string>

#include "platform/audio/Sound.h"

// Music decoded while it plays: an MP3 (by libmpg123) when the name ends in ".mp3" in any
// case, else a WAV. The decoding runs on the mixer's thread and touches no game state.
class CStreamSound : public CVoiceSound {
  public:
    int Open(const std::string& fileName) override;
};

// True when the name ends in ".mp3", in any case.
bool HasMp3Extension(const std::string& name);
