#pragma once

#include "stage/Stage.h"

// The stage's progress states (RunState). Any value not named here behaves like Playing.
namespace StageRun {
constexpr StageRunState Playing = 0;
constexpr StageRunState ClearWait = 4;          // waits for a quiet field
constexpr StageRunState ClearPause = 5;         // 45 frames after the clear sound
constexpr StageRunState ExitCheck = 6;          // short delay, then the exit or the white-out
constexpr StageRunState Exiting = 7;            // the heroine flies out
constexpr StageRunState MusicStop = 8;          // fades the music out
constexpr StageRunState ResultOpen = 9;         // opens the result panel
constexpr StageRunState ResultShown = 10;       // the result panel runs
constexpr StageRunState AllDestroyed = 11;      // every counted enemy is destroyed
constexpr StageRunState AllDestroyedPause = 12; // 30 frames
constexpr StageRunState ExpAward = 13;          // the experience bar runs
constexpr StageRunState LevelUpShown = 14;      // the level-up effect runs
constexpr StageRunState RunEnd = 30;            // a score-attack run is over
constexpr StageRunState RunEndPause = 31;       // music fade, 45 frames, last enemies gone
constexpr StageRunState TimeUpResultOpen = 32;
constexpr StageRunState TimeUpResultShown = 33;
constexpr StageRunState WhiteOut = 34;          // 120 frames after the heroine's death
} // namespace StageRun

// True while a clear has paid nothing yet: the all-destroyed trigger may (re)start the clear
// sequence only then. Once the result panel has opened, or a score-attack run has ended, a
// late counted enemy must not pay the result, bonus and experience a second time.
bool ClearMayRestart(StageRunState state);

// The frames of the white-out that follows a death, and the grey it adds with t frames left.
constexpr int WhiteOutFrames = 120;
int WhiteOutLevel(int framesLeft);
