// Together the sample stages spawn every enemy code and use every header command,
// channel and event command of the script format, so that playing them exercises all of it.
#include <gtest/gtest.h>

#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "tools/lib/SampleInventory.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string Lower(std::string s) {
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What the scripts have used so far. One object collects over all stages, and as these are sets,
// repeated use makes no difference.
struct Usage {
    std::set<std::string> codes, headers, channels, events;
};

// Sorts each line starting with # into a header command or a data line and adds what it uses to u.
// Codes come from header lines and from the cells of channel e1, events from channel xx; other
// channels are only noted as used.
void Scan(const std::string& script, Usage& u) {
    static constexpr const char* kHeaders[] = {"#BACKGROUND", "#PICSIZE",  "#SPEED",   "#BGSPEED", "#PIC",
                                               "#TOUCH",      "#BGM",      "#BGYMOVE", "#BOSS",    "#CRUSH",
                                               "#BONUS",      "#NOTRANCE", "#ADDBLT",  "#ENDING"};
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        // getline cuts at the line feed only and leaves the carriage return of a CRLF line end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Comments go before the search for a colon, so that one inside a comment cannot turn a
        // header into a data line.
        if (const std::size_t c = line.find("//"); c != std::string::npos) line.erase(c);
        if (line.empty() || line[0] != '#') continue;
        const std::size_t colon = line.find(':');
        // A data line has a digit after the # and a colon: #001e1:a1 is channel e1 with the cells
        // a1. With the colon in that place, eight characters mean at least one character of cells.
        const bool data = colon != std::string::npos && line.size() >= 8 &&
                          std::isdigit(static_cast<unsigned char>(line[1]));
        if (!data) {
            // The longest keyword that starts the line (#BGSPEED before #BGM, #PIC...).
            std::string best;
            // #PICSIZE starts with #PIC too, and without the length test the later match would
            // win.
            for (const char* k : kHeaders)
                if (line.rfind(k, 0) == 0 && std::string(k).size() > best.size()) best = k;
            if (!best.empty()) u.headers.insert(best);
            // Searched anywhere in the line, as the keyword may follow other text; #ENEMYB3 yields
            // the code b3.
            if (const std::size_t e = line.find("#ENEMY"); e != std::string::npos)
                u.codes.insert(Lower(line.substr(e + 6, 2)));
            // These two header commands count as a use of h1 and h2 even if no cell names those
            // codes.
            if (best == "#CRUSH") u.codes.insert("h1");
            if (best == "#BONUS") u.codes.insert("h2");
            continue;
        }
        const std::string channel = Lower(line.substr(4, colon - 4));
        const std::string cells = line.substr(colon + 1);
        if (channel == "xx") {
            std::istringstream items(cells);
            std::string item;
            while (std::getline(items, item, ',')) {
                const std::size_t eq = item.find('=');
                // The equals sign stays in the name: SPEED=3 becomes SPEED=, while STAGECLEAR has
                // none and is kept whole.
                std::string command = item.substr(0, eq == std::string::npos ? item.size() : eq + 1);
                if (command == "DESTROY=" || command == "BGCHANGE=") {
                    const std::string arg = item.substr(eq + 1);
                    // DESTROY= keeps the first four letters of its argument, since each variant is
                    // wanted separately. BGCHANGE= counts as delay if its argument has exactly one
                    // colon and ends in a digit, as in a:30, and otherwise as list. Testing for
                    // the colon first also ensures that back() has a character to read.
                    command += command == "DESTROY="
                                   ? arg.substr(0, 4)
                                   : (std::count(arg.begin(), arg.end(), ':') == 1 &&
                                              std::isdigit(static_cast<unsigned char>(arg.back()))
                                          ? "delay"
                                          : "list");
                }
                if (!command.empty()) u.events.insert(command);
            }
            continue;
        }
        // Channels beginning with 7, 9 or a to d are counted as one family by that character, so
        // a1 and a5 both become a. Others, such as 8c and e1, keep their full name.
        u.channels.insert(channel[0] == '7' || channel[0] == '9' || (channel[0] >= 'a' && channel[0] <= 'd')
                              ? channel.substr(0, 1)
                              : channel);
        if (channel == "e1") {
            std::istringstream groups(cells);
            std::string group;
            while (std::getline(groups, group, ','))
                for (std::size_t i = 0; i + 1 < group.size() && i < 8; i += 2) {
                    // Takes the first four two-character cells of each group, and 00 is an empty
                    // cell: 00A1 yields only a1. A single character left at the end is ignored.
                    const std::string cell = Lower(group.substr(i, 2));
                    if (cell != "00") u.codes.insert(cell);
                }
        }
    }
}

TEST(SampleStages, TogetherUseTheWholeScriptFormatAndEveryEnemy) {
    const std::string savedBase = GetBaseDirectory();
    SetBaseDirectory(LARKWIND_SAMPLE_DATA_DIR);
    Usage u;
    for (const tools::SampleFile& f : tools::ExpandInventory()) {
        if (f.entry->look != tools::Look::StageScript) continue;
        CFile file;
        ASSERT_EQ(file.Read(f.path), 0) << f.path;
        // The length is passed along, so the string does not depend on a closing zero byte in the
        // file's buffer.
        Scan(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()), u);
    }
    SetBaseDirectory(savedBase);

    // Every code of the enemy factory's table; 93 and 97 are left out, since a cell whose
    // first character is 9 is always a danger beacon.
    const std::string kCodes =
        "70 83 87 a0 a1 a2 a3 a4 a5 a6 a7 a8 b0 b1 b2 b3 b4 b5 b6 b7 b8 c1 c2 c3 c4 c5 c6 c7 c8 c9 "
        "d1 d2 d3 d4 d5 d6 e1 e2 e3 e4 e5 e6 f0 f1 f2 f3 f4 f5 f6 f7 f8 g1 g2 g3 g4 g5 g6 g7 g8 "
        "h0 h1 h2 h3 i3 j1 j2 j3 j4 j5 j6 j7 j8 k1 l1 l2 l3 l4 l5 l6 m1 m2 m3 m4 m5 m6 m9 "
        "n1 n2 n3 n4 n5 n6 n9 o1 o2 o3 o4 o5 o6 p1 p2 p3 p4 p5 p6 q1 q2 q3 q4 q5 q6 r1 r2 r3 r4 r5 r6 "
        "x1 x2 x3 y1 y2 y3 y4 y5 y6 y7 y8 z1 z2 z3 z4 z5 z6 z8 z9";
    std::istringstream codes(kCodes);
    std::string code;
    while (codes >> code)
        EXPECT_TRUE(u.codes.count(code)) << "no stage spawns " << code;
    // Either of the two codes is enough, which is why they stand outside the table.
    EXPECT_TRUE(u.codes.count("95") || u.codes.count("91")) << "no danger cell in an enemy line";

    // The number of keywords in kHeaders; a keyword added there needs this count raised.
    EXPECT_EQ(u.headers.size(), 14u);
    for (const char* c : {"7",  "80", "81", "82", "83", "84", "85", "86", "87", "88",
                          "89", "8a", "8b", "8c", "e1", "9",  "a",  "b",  "c",  "d"})
        EXPECT_TRUE(u.channels.count(c)) << "no stage uses channel " << c;
    // These are the names as Scan builds them: BGCHANGE=delay and BGCHANGE=list are its own labels
    // and not text found in a script.
    for (const char* e : {"BGM=", "LOOP=", "STAGECLEAR", "DESTROY=STOP", "DESTROY=LOOP", "DESTROY=BOSS",
                          "YMOVE=", "YPOS=", "SPEED=", "BGCHANGE=delay", "BGCHANGE=list", "BGSCROLL=",
                          "BGLOOP=", "BGSTEPSCROLL=", "BGWAVESCROLL=", "DANGER=", "NOMISS=", "WARNING"})
        EXPECT_TRUE(u.events.count(e)) << "no stage uses " << e;
}

} // namespace
