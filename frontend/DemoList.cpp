/*
 * Turns the text list of attract demos into DemoEntry records. LoadDemoListFile passes the file's
 * lines one by one to ReadDemoListLine, which cleans a line, splits it at the first "=" and adds
 * at most one entry. Bad values are replaced, not rejected, so a line with "=" ahead of any "#"
 * still yields an entry.
 */
#include "frontend/DemoList.h"

#include <algorithm>
#include <sstream>

#include "core/SharedHelpers.h"
#include "resources/File.h"

namespace {

struct HeroineKey {
    const char* key;
    int heroine;
};
// Heroine 4 has no key: her demos cannot be listed.
constexpr HeroineKey HeroineKeys[] = {{"verel", 3}, {"oskra", 2}, {"teyla", 5}, {"wenna", 1}};

constexpr int LastDemoStage = 89;
constexpr int MaxDemoLevel = 20;

int HeroineOfKey(const std::string& key) {
    for (const HeroineKey& k : HeroineKeys)
        if (key == k.key) return k.heroine;
    return 0;
}

int DifficultyOfLetter(char letter) {
    // Compares lower-case letters; ReadDemoListLine has lowered the line by then.
    return letter == 'm' ? 3 : letter == 'h' ? 2 : 1;
}

} // namespace

void ReadDemoListLine(std::string line, std::vector<DemoEntry>& into) {
    // Cut before the trims, so that blanks in front of "#" go as well.
    const std::size_t comment = line.find('#');
    if (comment != std::string::npos) line.resize(comment);
    TrimLeft(line, 0x20);
    TrimRight(line, 0x20);
    if (line.empty()) return;
    ToLowerString(line);
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return;

    DemoEntry entry;
    entry.heroine = HeroineOfKey(line.substr(0, equals));
    // Each item goes through a temporary: one that fails keeps its default, and so do all
    // the items after it.
    std::istringstream items(line.substr(equals + 1));
    int stage = 0, level = 1;
    char letter = 0;
    int value = 0;
    char separator = 0, read = 0;
    if (items >> value) {
        stage = value;
        if (items >> separator && items >> read) {
            letter = read;
            if (items >> separator && items >> value) level = value;
        }
    }
    entry.difficulty = DifficultyOfLetter(letter);
    // A stage too high falls back to 1, while a level is held at the nearer end: "verel=95,h,30"
    // gives heroine 3, difficulty 2, stage 1 and level 20.
    entry.stage = stage < 1 || stage > LastDemoStage ? 1 : stage;
    entry.level = std::clamp(level, 1, MaxDemoLevel);
    into.push_back(entry);
}

std::vector<DemoEntry> LoadDemoListFile(const std::string& name) {
    std::vector<DemoEntry> entries;
    CFile file;
    if (file.Read(name) != 0) return entries;
    std::string line;
    while (file.ReadLine(line) == 0) ReadDemoListLine(line, entries);
    return entries;
}
