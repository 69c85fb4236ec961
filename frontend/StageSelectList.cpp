/*
 * Turns the nine list files into one sorted StageList and answers questions about it.
 * LoadStageSelectList reads each folder's text, ReadStageListText cuts it into lines, ReadLine
 * turns a line into an entry or drops it, and the sort comes once at the end. The getters read
 * that shared list, so before loading they report a count of 0 or false.
 */
#include "frontend/StageSelectList.h"

#include <algorithm>
#include <sstream>

#include "core/SharedHelpers.h"
#include "resources/File.h"

std::vector<StageListEntry> StageList;

namespace {

// The folders' digit replaces the 0 at index 20.
constexpr char ListPathPattern[] = "GameData/StageSelect0/list.txt";
constexpr std::size_t ListPathDigit = 20;
static_assert(ListPathPattern[ListPathDigit] == '0');
constexpr int FirstListFolder = 1;
constexpr int LastListFolder = 9;

void ReadLine(std::string line, std::vector<StageListEntry>& into) {
    std::size_t comment = line.find("##");
    if (comment != std::string::npos) line.resize(comment);
    TrimLeft(line, 0x20);
    TrimRight(line, 0x20);
    if (line.empty()) return;
    ToLowerString(line);
    if (line.rfind("stage", 0) != 0) return;
    line.erase(0, 5);
    // After "stage" at least four characters must remain, two for the number and two more, so
    // "stage03" alone adds no entry.
    if (line.size() < 4) return;

    StageListEntry entry;
    // Two characters and no more: "03" gives 3, and so does "3 ".
    std::istringstream number(line.substr(0, 2));
    if (!(number >> entry.stage) || entry.stage < 1) return;
    line.erase(0, 2);
    TrimLeft(line, 0x20);

    // Each item goes through a temporary, so one that fails keeps its default; the ones
    // after it are not read at all.
    std::istringstream items(line);
    int* targets[] = {&entry.level1, &entry.level2, &entry.level3, &entry.timeLimit};
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        char separator;
        if (i > 0 && !(items >> separator)) break;
        int value;
        if (!(items >> value)) break;
        *targets[i] = value;
    }
    // Runs after the reading, whether or not it broke off: "2,30,4" ends as levels 2, 10 and 4
    // with 120 seconds.
    for (int* level : {&entry.level1, &entry.level2, &entry.level3}) *level = std::clamp(*level, 0, MaxStageLevel);
    if (entry.timeLimit <= 0) entry.timeLimit = DefaultTimeLimit;
    entry.timeLimit = std::min(entry.timeLimit, MaxTimeLimit);
    into.push_back(entry);
}

void Report(const StageListEntry& entry, int& level1, int& level2, int& level3, int& timeLimit, bool& scoreAttack) {
    level1 = entry.level1;
    level2 = entry.level2;
    level3 = entry.level3;
    timeLimit = entry.timeLimit;
    scoreAttack = IsScoreAttackStage(entry.stage);
}

} // namespace

void ReadStageListText(const std::string& content, std::vector<StageListEntry>& into) {
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        ReadLine(content.substr(start, end - start), into);
        start = end + 1;
    }
}

bool StageListLess(const StageListEntry& a, const StageListEntry& b) {
    // Puts 99 between the two groups: it comes before the other stages from 90 up, and ordinary
    // stages come before it. Two 99s compare as equal, as std::sort requires.
    if (a.stage == 99) return b.stage >= 90 && b.stage != 99;
    if (b.stage == 99) return a.stage < 90;
    if (a.stage >= 90 || b.stage >= 90) return a.stage < b.stage;
    if (a.level1 != b.level1) return a.level1 < b.level1;
    return a.stage < b.stage;
}

void LoadStageSelectList() {
    if (!StageList.empty()) return;
    std::string path = ListPathPattern;
    for (int folder = FirstListFolder; folder <= LastListFolder; ++folder) {
        path[ListPathDigit] = static_cast<char>('0' + folder);
        CFile file;
        // A folder whose list cannot be read is passed over, so the numbering may have gaps.
        if (file.Read(path) != 0) continue;
        ReadStageListText(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()), StageList);
    }
    // Sorting the whole list mixes the folders' stages. std::sort is not stable, so entries that
    // compare equal, such as a stage listed twice with the same level 1, have no fixed order, and
    // FindStageListEntry returns whichever comes first.
    std::sort(StageList.begin(), StageList.end(), StageListLess);
}

int GetStageListCount() { return static_cast<int>(StageList.size()); }

bool GetStageListEntry(int index, int& stage, int& level1, int& level2, int& level3, int& timeLimit,
                       bool& scoreAttack) {
    if (index < 0 || index >= GetStageListCount()) return false;
    const StageListEntry& entry = StageList[static_cast<std::size_t>(index)];
    stage = entry.stage;
    Report(entry, level1, level2, level3, timeLimit, scoreAttack);
    return true;
}

bool FindStageListEntry(int stage, int& level1, int& level2, int& level3, int& timeLimit, bool& scoreAttack) {
    auto it = std::find_if(StageList.begin(), StageList.end(), [&](const StageListEntry& e) { return e.stage == stage; });
    if (it == StageList.end()) return false;
    Report(*it, level1, level2, level3, timeLimit, scoreAttack);
    return true;
}
