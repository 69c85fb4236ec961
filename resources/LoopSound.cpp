/*
 * Chooses, when playback starts, between CSound's own playback and one that repeats from the
 * stored byte offset.
 */
#include "resources/LoopSound.h"

void CSoundLoopEx::SetLoopPoint(bool on, std::int64_t start) {
    enabled = on;
    loopStart = start;
}

int CSoundLoopEx::StartPlayback() {
    if (!enabled || IsLooping()) return CSound::StartPlayback();
    return StartPlaybackRepeatingFrom(loopStart);
}

void CSoundLoopEx::StopPlayback() {
    StopAndRewind();
}
