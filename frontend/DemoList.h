#pragma once

#include <string>
#include <vector>

// One attract demo: who plays it, on which difficulty, stage and level.
struct DemoEntry {
    int heroine = 0;
    int difficulty = 1;
    int stage = 1;
    int level = 1;

    friend bool operator==(const DemoEntry&, const DemoEntry&) = default;
};

// The demo list, GameData/demo/demo.txt (a plain file or its folder's pack): text whose lines
// end at CR LF, one demo a line.
//   verel=12,m,8   # comment
//   ^^^^^ heroine key: verel 3, oskra 2, teyla 5, wenna 1, any other 0 (compared whole,
//         after lower-casing; a blank before "=" makes it match nothing)
//         then stage, difficulty letter (m 3, h 2, anything else 1) and level, each pair
//         divided by exactly one non-blank character
// Everything from "#" on is a comment; blank lines and lines without "=" add nothing. A stage
// outside 1..89 or unreadable is 1; the level defaults to 1 and is held to 1..20. Items after
// the first that cannot be read keep their defaults.
void ReadDemoListLine(std::string line, std::vector<DemoEntry>& into);

// Every entry of the file, in file order; none when it cannot be read.
std::vector<DemoEntry> LoadDemoListFile(const std::string& name);

constexpr char DemoListFile[] = "GameData/demo/demo.txt";
