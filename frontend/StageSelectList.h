#pragma once

#include <string>
#include <vector>

// The stages the game offers, read once at start from "list.txt" in the stage-select folders
// numbered 1 to 9 (plain files or their folders' packs) and merged into one sorted list.
//
// list.txt: text, lines end at LF (a CR before it is trimmed with the blanks).
//   Stage03  2,3,4,180   ## comment
//   ^^^^^    stage number: the two characters after "stage" (any case), 1..99
//            then level 1, level 2, level 3 and the time limit in seconds, each pair
//            divided by exactly one non-blank character of any kind
// Everything from "##" on is a comment. Items that cannot be read keep their defaults
// (levels 1, 120 seconds), and so do all items after them; lines that do not start with
// "stage" and a number of at least 1 are skipped.
struct StageListEntry {
    int stage = 0;
    int level1 = 1;
    int level2 = 1;
    int level3 = 1;
    int timeLimit = 120;

    friend bool operator==(const StageListEntry&, const StageListEntry&) = default;
};

// Levels index tables of levels 0..10, and the time limit is counted in frames, so the reader
// keeps them in range: levels are clamped to 0..10, a time limit of 0 or less is the default
// 120 seconds, and one too long to count in frames is cut to the longest that can be.
constexpr int MaxStageLevel = 10;
constexpr int DefaultTimeLimit = 120;
constexpr int MaxTimeLimit = 35791394; // the largest whose count of frames (x 60) fits an int

// The one program-wide list, in sorted order once loaded. A stage listed twice stays twice.
extern std::vector<StageListEntry> StageList;

// Stages 90..98 (and any of 90 or more but 99) are score-attack stages; 99 is the last stage.
inline bool IsScoreAttackStage(int stage) { return stage >= 90 && stage != 99; }

// Reads and sorts the nine lists; does nothing when the list already holds an entry.
void LoadStageSelectList();

// Appends the entries of one list.txt's content, in file order.
void ReadStageListText(const std::string& content, std::vector<StageListEntry>& into);

// "a before b": ordinary stages (below 90) by level 1 then number, then stage 99, then the
// score-attack stages by number.
bool StageListLess(const StageListEntry& a, const StageListEntry& b);

int GetStageListCount();

// False, outputs untouched, for an index outside 0..count-1.
bool GetStageListEntry(int index, int& stage, int& level1, int& level2, int& level3, int& timeLimit,
                       bool& scoreAttack);

// The first entry in list order of that stage; false when none has it.
bool FindStageListEntry(int stage, int& level1, int& level2, int& level3, int& timeLimit, bool& scoreAttack);
