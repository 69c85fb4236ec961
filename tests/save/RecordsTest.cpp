/*
 * Checks how scores enter the global record tables, which SetUp clears by loading from an empty
 * reader. An insert returns the place taken, 0 being the top, or -1 when the score does not get
 * in; the entries below move down and the last one falls off. Stage records and score attack
 * records treat equal scores in opposite ways. Indexes out of range read as 0 and store nothing.
 */
#include <gtest/gtest.h>

#include "save/ByteReader.h"
#include "save/Records.h"

namespace {

class RecordsTest : public testing::Test {
protected:
    void SetUp() override {
        CByteReader nothing(nullptr, 0);
        LoadRecords(nothing, false);
    }
    static void SetStage(int stage, std::vector<int> scores) {
        // The inserts in these tests do not use heroine 9, so it marks the old entries. scores
        // must hold RecordPlaceCount values.
        for (int place = 0; place < RecordPlaceCount; ++place) StageTopScores[stage][place] = {9, scores[place]};
    }
    static std::vector<int> StageScores(int stage) {
        std::vector<int> scores;
        for (int place = 0; place < RecordPlaceCount; ++place) scores.push_back(GetStageRecordScore(stage, place));
        return scores;
    }
    static std::vector<int> ScoreAttackScores(bool twoMinutes) {
        std::vector<int> scores;
        for (int place = 0; place < RecordPlaceCount; ++place) scores.push_back(GetScoreAttackRecord(twoMinutes, place));
        return scores;
    }
};

TEST_F(RecordsTest, StageTopFiveTiesGoAboveAndZeroCounts) {
    EXPECT_EQ(InsertStageRecord(4, 2, 0), 0) << "an empty top 5 takes a result of 0";
    EXPECT_EQ(GetStageRecordHeroine(4, 0), 2);

    SetStage(7, {900, 500, 500, 100, 0});
    // 500 goes in at place 1, ahead of both equal scores, and the 0 drops off the end.
    EXPECT_EQ(InsertStageRecord(7, 3, 500, 12345), 1);
    EXPECT_EQ(StageScores(7), (std::vector<int>{900, 500, 500, 500, 100}));
    EXPECT_EQ(GetStageRecordHeroine(7, 1), 3) << "the new 500 sits above the old ones";
    EXPECT_EQ(GetStageRecordHeroine(7, 2), 9);

    SetStage(8, {900, 800, 700, 600, 500});
    EXPECT_EQ(InsertStageRecord(8, 1, 499), -1);
    EXPECT_EQ(StageScores(8), (std::vector<int>{900, 800, 700, 600, 500}));
    EXPECT_EQ(InsertStageRecord(8, 1, 1000), 0);
    EXPECT_EQ(StageScores(8), (std::vector<int>{1000, 900, 800, 700, 600}));
}

TEST_F(RecordsTest, ScoreAttackTiesGoBelowAndZeroIsRefused) {
    EXPECT_EQ(InsertScoreAttackRecord(true, 0), -1);
    EXPECT_EQ(InsertScoreAttackRecord(true, -5), -1);
    EXPECT_EQ(ScoreAttackScores(true), (std::vector<int>{0, 0, 0, 0, 0}));

    const int list[] = {900, 500, 500, 100, 0};
    std::copy(std::begin(list), std::end(list), ScoreAttackTopScores[0]);
    // Here a score has to be greater to go ahead, so 500 lands at place 3, behind both equal ones.
    EXPECT_EQ(InsertScoreAttackRecord(true, 500), 3);
    EXPECT_EQ(ScoreAttackScores(true), (std::vector<int>{900, 500, 500, 500, 100}));
    EXPECT_EQ(ScoreAttackScores(false), (std::vector<int>{0, 0, 0, 0, 0})) << "the flag clear is the 5-minute list";
    EXPECT_EQ(InsertScoreAttackRecord(true, 100), -1) << "full, and 100 only equals the last";
    EXPECT_EQ(InsertScoreAttackRecord(false, 42), 0);
    EXPECT_EQ(ScoreAttackTopScores[1][0], 42);
}

TEST_F(RecordsTest, MinuteMarksStoreOnlyAStrictlyGreaterScore) {
    // A mark starts at 0, so a score of 0 does not beat it.
    EXPECT_FALSE(RaiseMinuteMarkBest(3, 0));
    EXPECT_TRUE(RaiseMinuteMarkBest(3, 10));
    EXPECT_FALSE(RaiseMinuteMarkBest(3, 10));
    EXPECT_TRUE(RaiseMinuteMarkBest(3, 11));
    EXPECT_EQ(GetMinuteMarkBest(3), 11);
}

TEST_F(RecordsTest, IndexesOutsideTheTablesDoNothing) {
    // Stages run from 0 to 99, so 100 is the first one outside.
    for (int stage : {-1, 100, 1 << 30}) {
        MarkStageCleared(stage);
        EXPECT_FALSE(IsStageCleared(stage));
        EXPECT_EQ(InsertStageRecord(stage, 1, 100), -1);
        EXPECT_EQ(GetStageRecordScore(stage, 0), 0);
        EXPECT_EQ(GetStageRecordHeroine(stage, 0), 0);
    }
    // With 100 stored at place 0, an index of -1 pulled up to 0 would show as 100 below.
    InsertStageRecord(0, 1, 100);
    InsertScoreAttackRecord(true, 100);
    for (int place : {-1, 5}) {
        EXPECT_EQ(GetStageRecordScore(0, place), 0);
        EXPECT_EQ(GetStageRecordHeroine(0, place), 0);
        EXPECT_EQ(GetScoreAttackRecord(true, place), 0);
    }
    // There are ten slots, 0 to 9.
    for (int slot : {-1, 10}) {
        EXPECT_FALSE(RaiseMinuteMarkBest(slot, 100));
        EXPECT_EQ(GetMinuteMarkBest(slot), 0);
    }
    MarkStageCleared(99);
    EXPECT_TRUE(IsStageCleared(99));
}

} // namespace
