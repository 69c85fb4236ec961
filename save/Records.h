#pragma once

#include <cstdint>

class CByteReader;
class CByteWriter;

// The game's records, kept in memory for the whole run, read from system.dat at start and
// written back at exit (save/SystemFile.h). Indexes are tested: out of range writes nothing
// and reads 0 or false.

constexpr int RecordStageCount = 100;  // stages 0..99
constexpr int RecordPlaceCount = 5;    // places 0..4, best first
constexpr int MinuteMarkSlotCount = 10;

struct StageRecord {
    std::int32_t heroine;
    std::int32_t score;
};

extern std::uint8_t StageClearedFlags[RecordStageCount];
extern StageRecord StageTopScores[RecordStageCount][RecordPlaceCount];
// List 0: the 2-minute score attack, list 1: the 5-minute one.
extern std::int32_t ScoreAttackTopScores[2][RecordPlaceCount];
// Slot n: the best score reached at the n-th minute mark of a score-attack run.
extern std::int32_t MinuteMarkBests[MinuteMarkSlotCount];

// Clears every table, then, when `ok`, reads them in file order; what the file lacks stays 0.
void LoadRecords(CByteReader& in, bool ok);
void SaveRecords(CByteWriter& out);

void MarkStageCleared(std::int32_t stage);
bool IsStageCleared(std::int32_t stage);

// Puts the score into the stage's top 5 above the first score it equals or beats (a score of
// 0 counts) and returns the place taken, or -1. The last argument is accepted and unused.
std::int32_t InsertStageRecord(std::int32_t stage, std::int32_t heroine, std::int32_t score, std::int32_t = 0);
std::int32_t GetStageRecordScore(std::int32_t stage, std::int32_t place);
std::int32_t GetStageRecordHeroine(std::int32_t stage, std::int32_t place);

// Puts a score above 0 into a score-attack list below the scores it only equals; returns the
// place taken, or -1. The flag set chooses the 2-minute list.
std::int32_t InsertScoreAttackRecord(bool twoMinutes, std::int32_t score);
std::int32_t GetScoreAttackRecord(bool twoMinutes, std::int32_t place);

// Stores the score when it beats the slot; true when stored.
bool RaiseMinuteMarkBest(std::int32_t slot, std::int32_t score);
std::int32_t GetMinuteMarkBest(std::int32_t slot);
