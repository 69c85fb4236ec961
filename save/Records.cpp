/*
 * Holds the stage, score-attack and minute-mark records in global arrays and moves them to and
 * from the save data. Loading and saving walk the arrays in the same order with the same widths,
 * so a change to one needs the same change in the other. The insert functions keep the lists
 * sorted from high to low and return the place taken, or -1. Lookups outside the arrays give 0 or
 * false.
 */
#include "save/Records.h"

#include <algorithm>
#include <cstring>

#include "save/ByteReader.h"
#include "save/ByteWriter.h"

std::uint8_t StageClearedFlags[RecordStageCount];
StageRecord StageTopScores[RecordStageCount][RecordPlaceCount];
std::int32_t ScoreAttackTopScores[2][RecordPlaceCount];
std::int32_t MinuteMarkBests[MinuteMarkSlotCount];

namespace {

bool IsStage(std::int32_t stage) { return stage >= 0 && stage < RecordStageCount; }
bool IsPlace(std::int32_t place) { return place >= 0 && place < RecordPlaceCount; }

// The 2-minute list is index 0, so true maps to 0; the save data follows this order too.
auto& ScoreAttackList(bool twoMinutes) { return ScoreAttackTopScores[twoMinutes ? 0 : 1]; }

// Moves places i..3 down by one (place 4 falls off) to free place i.
template <typename T> void OpenPlace(T (&places)[RecordPlaceCount], int i) {
    // Copies from the back because the ranges overlap. Inserting 80 into 90 70 50 30 10 uses i = 1
    // and leaves 90 80 70 50 30 once the caller fills the gap.
    std::copy_backward(places + i, places + RecordPlaceCount - 1, places + RecordPlaceCount);
}

} // namespace

void LoadRecords(CByteReader& in, bool ok) {
    // Cleared before `ok` is looked at, so a failed or short load leaves empty records and not
    // those of an earlier load.
    std::memset(StageClearedFlags, 0, sizeof StageClearedFlags);
    std::memset(StageTopScores, 0, sizeof StageTopScores);
    std::memset(ScoreAttackTopScores, 0, sizeof ScoreAttackTopScores);
    std::memset(MinuteMarkBests, 0, sizeof MinuteMarkBests);
    if (!ok) return;
    for (int stage = 0; stage < RecordStageCount; ++stage) {
        std::uint8_t cleared = 0;
        // Any non-zero byte becomes 1.
        if (in.ReadUInt8(cleared) && cleared != 0) StageClearedFlags[stage] = 1;
        for (StageRecord& record : StageTopScores[stage]) {
            std::uint8_t heroine = 0;
            if (in.ReadUInt8(heroine)) record.heroine = static_cast<std::int8_t>(heroine);
            in.ReadInt32(record.score);
        }
    }
    for (auto& list : ScoreAttackTopScores)
        for (std::int32_t& score : list) in.ReadInt32(score);
    for (std::int32_t& best : MinuteMarkBests) in.ReadInt32(best);
}

void SaveRecords(CByteWriter& out) {
    for (int stage = 0; stage < RecordStageCount; ++stage) {
        out.WriteUInt8(StageClearedFlags[stage] ? 1 : 0);
        for (const StageRecord& record : StageTopScores[stage]) {
            out.WriteUInt8(static_cast<std::uint8_t>(record.heroine));
            out.WriteInt32(record.score);
        }
    }
    for (const auto& list : ScoreAttackTopScores)
        for (std::int32_t score : list) out.WriteInt32(score);
    for (std::int32_t best : MinuteMarkBests) out.WriteInt32(best);
}

void MarkStageCleared(std::int32_t stage) {
    if (IsStage(stage)) StageClearedFlags[stage] = 1;
}

bool IsStageCleared(std::int32_t stage) { return IsStage(stage) && StageClearedFlags[stage] != 0; }

// The last argument is ignored. A score of 0 is accepted here and takes first place in an empty
// list.
std::int32_t InsertStageRecord(std::int32_t stage, std::int32_t heroine, std::int32_t score, std::int32_t) {
    if (!IsStage(stage)) return -1;
    auto& places = StageTopScores[stage];
    for (int i = 0; i < RecordPlaceCount; ++i) {
        // Only a higher score keeps its place, so a tie goes above the older record.
        if (places[i].score > score) continue;
        OpenPlace(places, i);
        places[i] = {heroine, score};
        return i;
    }
    return -1;
}

std::int32_t GetStageRecordScore(std::int32_t stage, std::int32_t place) {
    return IsStage(stage) && IsPlace(place) ? StageTopScores[stage][place].score : 0;
}

std::int32_t GetStageRecordHeroine(std::int32_t stage, std::int32_t place) {
    return IsStage(stage) && IsPlace(place) ? StageTopScores[stage][place].heroine : 0;
}

std::int32_t InsertScoreAttackRecord(bool twoMinutes, std::int32_t score) {
    // Empty places hold 0, so a score has to be above 0 to count as a record.
    if (score <= 0) return -1;
    auto& places = ScoreAttackList(twoMinutes);
    for (int i = 0; i < RecordPlaceCount; ++i) {
        // Here a tie goes below the older score: 50 into 50 30 0 0 0 takes place 1.
        if (places[i] >= score) continue;
        OpenPlace(places, i);
        places[i] = score;
        return i;
    }
    return -1;
}

std::int32_t GetScoreAttackRecord(bool twoMinutes, std::int32_t place) {
    return IsPlace(place) ? ScoreAttackList(twoMinutes)[place] : 0;
}

bool RaiseMinuteMarkBest(std::int32_t slot, std::int32_t score) {
    // An equal score does not count as a raise and returns false.
    if (slot < 0 || slot >= MinuteMarkSlotCount || MinuteMarkBests[slot] >= score) return false;
    MinuteMarkBests[slot] = score;
    return true;
}

std::int32_t GetMinuteMarkBest(std::int32_t slot) {
    return slot >= 0 && slot < MinuteMarkSlotCount ? MinuteMarkBests[slot] : 0;
}
