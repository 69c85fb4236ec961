#pragma once

#include <cstdint>

// The freeze bytes of play, 0 or 1 each. Timed objects count their frames through the
// Step functions below, so their timers stand still with the game.
extern std::uint8_t PauseFlag;       // play paused (the pause button)
extern std::uint8_t CutInFreezeFlag; // a cut-in runs: objects that ask for it stand still
extern std::uint8_t CutInShownFlag;  // the eye-catch or the full-screen bomb is shown

bool IsGamePaused();
// Paused, or frozen by a cut-in.
bool IsGameFrozen();

// Each returns the counter's value afterwards.
std::int32_t StepIfNotPaused(std::int32_t& counter);
std::int32_t StepBackIfNotPaused(std::int32_t& counter);
std::int32_t StepIfNotFrozen(std::int32_t& counter);

// One frame of a timed phase: the counter advances unless the game is paused; once it has
// passed `limit` the next phase begins with the counter at 0, and the answer is true.
bool AdvancePhase(std::int32_t& phase, std::int32_t& counter, std::int32_t limit);
