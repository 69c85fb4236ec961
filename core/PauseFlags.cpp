/*
 * Holds the freeze flags and steps frame counters only while the flags that concern them are
 * clear.
 */
#include "core/PauseFlags.h"

std::uint8_t PauseFlag = 0;
std::uint8_t CutInFreezeFlag = 0;
std::uint8_t CutInShownFlag = 0;

bool IsGamePaused() { return PauseFlag != 0; }

bool IsGameFrozen() { return PauseFlag != 0 || CutInFreezeFlag != 0; }

std::int32_t StepIfNotPaused(std::int32_t& counter) {
    if (!IsGamePaused()) ++counter;
    return counter;
}

std::int32_t StepBackIfNotPaused(std::int32_t& counter) {
    if (!IsGamePaused()) --counter;
    return counter;
}

bool AdvancePhase(std::int32_t& phase, std::int32_t& counter, std::int32_t limit) {
    // With limit 60, a counter starting at 0 ends the phase on the 61st unpaused call.
    if (StepIfNotPaused(counter) <= limit) return false;
    ++phase;
    counter = 0;
    return true;
}

std::int32_t StepIfNotFrozen(std::int32_t& counter) {
    if (!IsGameFrozen()) ++counter;
    return counter;
}
