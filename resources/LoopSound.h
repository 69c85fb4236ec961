#pragma once

#include <cstdint>

#include "platform/audio/Sound.h"

// WAV music with an introduction: it plays the whole sound once, then every time it
// reaches the end it goes on from the loop point, a byte offset into the sound data, so the
// part before the loop point is heard only once.
//
// The repeat happens inside the mixer at the exact frame, with no worker waiting for the
// end: nothing can miss a wake-up, so deleting never waits on a thread, and a stop followed
// at once by a play always starts with the introduction.
class CSoundLoopEx : public CSound {
  public:
    // The loop point is rounded down to a whole sample frame when played; one at or past the
    // end of the data counts as none, and the whole sound repeats.
    void SetLoopPoint(bool enabled, std::int64_t loopStart);
    bool LoopPointEnabled() const { return enabled; }
    std::int64_t LoopStart() const { return loopStart; }

    // Plays from the beginning. With the loop point in use and the loop flag off, repeats
    // from the loop point; with the loop flag on the whole sound loops; otherwise plays once.
    int StartPlayback() override;
    // Stops and rewinds; nothing restarts it.
    void StopPlayback() override;

  private:
    bool enabled = false;
    std::int64_t loopStart = 0;
};
