// The stage script reader: lines, header commands, data channels and event commands. The
// format is described in Stage.h.

#include <algorithm>
#include <climits>

#include "core/SharedHelpers.h"
#include "platform/gfx/Plane.h"
#include "resources/File.h"
#include "stage/ScriptNumbers.h"
#include "stage/Stage.h"
#include "stage/StageHost.h"

namespace {

// Used twice in LoadStage: as the preset handed to the host, and in place of a listed limit of
// zero or less. At 60 frames a second it gives 7200 frames, which is under ShortModeFrameLimit and
// so counts as short mode.
constexpr int ListDefaultTimeLimitSeconds = 120;
// Time limits below five minutes are the short score-attack mode.
constexpr int ShortModeFrameLimit = 18000;
// How many groups and cells the scenery lines of one script may visit in all. Patterns that
// name other patterns multiply; real stages stay far below this.
constexpr long SceneryCellBudget = 1L << 20;
// How deep patterns may name patterns. Each level is a call of the lane reader; real stages
// nest a few levels, and a long chain of patterns would otherwise run out of stack. A pattern
// named deeper places nothing.
constexpr std::size_t MaxPatternDepth = 64;

// Cuts the next item at `delimiter`; the item loses its trailing blanks, the rest its leading
// ones.
std::string CutItem(std::string& rest, char delimiter) {
    std::string item = CutToken(rest, delimiter);
    TrimRight(item, ' ');
    TrimLeft(rest, ' ');
    return item;
}

// Removes a keyword and the blanks after it.
std::string Argument(const std::string& line, std::size_t keywordLength) {
    // substr throws when its start lies past the end, so the start is capped at the line's length;
    // a bare keyword then yields an empty argument.
    std::string argument = line.substr(std::min(keywordLength, line.size()));
    TrimLeft(argument, ' ');
    return argument;
}

} // namespace

// Appends to `text` without clearing it, so callers pass an empty string. On a failed read `text`
// is left as it was.
bool ReadFileToStream(const std::string& name, std::string& text) {
    CFile file;
    if (file.Read(name) != 0) return false;
    text.append(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    return true;
}

// Loads a stage by number; numbers below 1 become 1. Folder, number and levels are set before the
// script is read, because ParseScript passes StageNumber to the host and the levels must hold
// without a script. When stage.txt cannot be read it returns false before ParseScript, so the
// number, folder and levels are already those of the new stage while the reset has not run.
bool CTaviskSTGStage::LoadStage(int stage) {
    stage = std::max(stage, 1);
    StageNumber = stage;
    StageFolder = BuildStageFolderPath(stage);
    int levels[3] = {1, 1, 1};
    int timeLimit = ListDefaultTimeLimitSeconds;
    bool scoreAttack = false;
    const bool listed = host.FindStageListEntry(stage, levels, timeLimit, scoreAttack);
    // The levels hold even when the script is missing; the reset leaves them alone.
    ListLevels = {1, 1, 1};
    // Levels from the list are forced into 0..10, so an entry of 12 becomes 10 and a negative one
    // 0.
    if (listed)
        for (int i = 0; i < 3; ++i) ListLevels[i] = std::clamp(levels[i], 0, 10);
    std::string text;
    if (!ReadFileToStream(StageFolder + "stage.txt", text)) return false;
    // Must come before the list's clock and mode are stored, since ParseScript begins with Reset,
    // which would put its own values over them.
    const bool result = ParseScript(text);
    // A stage the list does not hold (a demo may name any) keeps the reset's clock and mode.
    if (listed) {
        if (timeLimit <= 0) timeLimit = ListDefaultTimeLimitSeconds;
        ScoreAttack = scoreAttack;
        // Seconds become frames at 60 a second, multiplied in 64 bits so that a huge limit is
        // clamped instead of overflowing. A limit of 299 s gives 17940 frames and short mode; 300
        // s gives exactly 18000, which is no longer short.
        TimeLeft = ClampToInt(static_cast<long long>(timeLimit) * 60);
        ShortMode = TimeLeft < ShortModeFrameLimit;
    }
    LoadNameImage();
    return result;
}

// Loads a script by file name, outside the stage list: the number is 0, the folder empty and all
// three levels 1, and the clock and mode stay as the reset leaves them. These fields change even
// when the file cannot be read.
bool CTaviskSTGStage::LoadStageFile(const std::string& name) {
    StageFolder.clear();
    StageNumber = 0;
    ListLevels = {1, 1, 1};
    std::string text;
    if (!ReadFileToStream(name, text)) return false;
    return ParseScript(text);
}

// Rebuilds the stage from script text, one line at a time. It returns true for whatever text it
// gets: a line that makes no sense is passed over and reading goes on. `skippedLines` may be left
// null. Settings such as cell size, pictures and patterns live in `reading` and affect the lines
// below them, so the order of lines in a script matters.
bool CTaviskSTGStage::ParseScript(std::string_view text, std::vector<int>* skippedLines) {
    Reset();
    host.ReloadStageSprites(StageNumber);
    Reading reading;
    reading.SkippedLines = skippedLines;
    // This template is reused for the enemy cells of the whole script, so its fields carry over
    // from cell to cell unless ParseEnemyCell sets them.
    reading.EventTemplate.value4 = -1;
    reading.SceneryBudget = SceneryCellBudget;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Counted before the line is parsed, so the first line is number 1.
        ++reading.LineNumber;
        ParseLine(std::string(text.substr(0, end)), reading);
        // A last line without a newline ends the loop, and a final newline yields no extra empty
        // line. That matters because an empty line has a meaning of its own in ParseLine.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return true;
}

// Strips comments, then tries the line as a header command and, failing that, as data. A blank
// line is not ignored: it moves the base from which measure 000 counts.
void CTaviskSTGStage::ParseLine(std::string line, Reading& reading) {
    if (const std::size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
    if (const std::size_t comment = line.find("# "); comment != std::string::npos) {
        line.erase(comment);
        // A line that starts with "# " is a pure comment and returns here without acting as a
        // blank line. A line holding nothing but a "//" comment does reach the blank-line branch
        // below.
        if (line.empty()) return;
    }
    TrimRight(line, ' ');
    if (line.empty()) {
        // Data lines numbered 000 start at BaseMeasure, so a script can be written in blocks:
        // after a blank line, the next 000 lines start from the highest measure reached so far.
        BaseMeasure = HighestMeasure;
        return;
    }
    if (!ParseHeaderCommand(line, reading)) ParseDataLine(line, reading);
}

// Returns false when no keyword matches, or when a keyword is too short for its arguments, and the
// caller then tries the line as data. Keywords are tested by prefix, so a longer one must stand
// before a shorter one that begins it: #PICSIZE comes before #PIC.
bool CTaviskSTGStage::ParseHeaderCommand(const std::string& line, Reading& reading) {
    if (StartsWith(line, "#BACKGROUND")) {
        // A failed load drops the background in use too.
        CurrentBackground = LoadBackground(Argument(line, 11));
        // When the load failed the index is negative and must not be used on Backgrounds; the
        // height then keeps its former value.
        if (CurrentBackground >= 0) BackgroundHeight = Backgrounds[CurrentBackground]->Height();
    } else if (StartsWith(line, "#PICSIZE")) {
        int size = 0;
        ReadScriptInt(Argument(line, 8), size);
        // Any size other than 32 means 64. Positions are worked out while a line is read, so a
        // change of size affects the lines below it and not the cells already placed.
        reading.CellSize = size == 32 ? 32 : 64;
    } else if (StartsWith(line, "#SPEED")) {
        int speed = 0;
        ReadScriptInt(Argument(line, 6), speed);
        SetScrollSpeed(speed);
    } else if (StartsWith(line, "#BGSPEED") && line.size() >= 11) {
        // The lane digit follows the keyword directly and counts from 1: "#BGSPEED2 ..." sets lane
        // index 1. The length test above makes sure that both the digit and a number can be there.
        const int lane = line[8] - '1';
        double factor = 0.0;
        ReadScriptReal(line.substr(9), factor);
        SetLayerSpeed(lane, factor);
    } else if (StartsWith(line, "#PIC") && line.size() >= 7) {
        ParsePicDefinition(line, reading);
    } else if (StartsWith(line, "#TOUCH") && line.size() >= 7) {
        ParseTouch(Argument(line, 6), reading.Pictures);
    } else if (StartsWith(line, "#BGM")) {
        StageBgm = LoadStageSound(Argument(line, 4));
    } else if (StartsWith(line, "#BGYMOVE")) {
        double follow = 1.0;
        ReadScriptReal(Argument(line, 8), follow);
        // Stored as fixed point with 16 fraction bits: 1.0 becomes 65536 and 0.5 becomes 32768.
        BgYMove = TruncateToInt(65536.0 * follow);
    } else if (StartsWith(line, "#BOSS")) {
        const std::string code = Argument(line, 5);
        // Cleared first because ParseEnemyCell reads the code as a zero-terminated string; at most
        // two characters are then written. They are lowercased since cells are lowercased before
        // the comparison. Cells are compared as they are read, so this command must stand above
        // the enemy lines it is meant for.
        BossCode.fill(0);
        for (std::size_t i = 0; i < 2 && i < code.size(); ++i) BossCode[i] = static_cast<char>(ToLowerChar(code[i]));
    } else if (StartsWith(line, "#CRUSH")) {
        ParsePieceCommand(Argument(line, 6), reading.Pictures, CrushPieceCodeWord);
    } else if (StartsWith(line, "#BONUS")) {
        ParsePieceCommand(Argument(line, 6), reading.Pictures, BonusPieceCodeWord);
    } else if (StartsWith(line, "#NOTRANCE")) {
        ParseBlendCommand(Argument(line, 9), reading.Pictures, 1);
    } else if (StartsWith(line, "#ADDBLT")) {
        ParseBlendCommand(Argument(line, 7), reading.Pictures, 3);
    } else if (StartsWith(line, "#ENDING")) {
        EndingNext = true;
    } else {
        return false;
    }
    return true;
}

// Splits "#mmmcc:cells" into a three-character measure number, a channel and the cells, and picks
// the reader by channel. "#012e1:..." is measure 12, channel e1. Measure 000 stands for
// BaseMeasure, while other numbers are absolute.
void CTaviskSTGStage::ParseDataLine(const std::string& line, Reading& reading) {
    if (line.size() < 8 || line[0] != '#' || line.find(':') == std::string::npos) return reading.Skip();
    int m = -1;
    ReadScriptInt(std::string_view(line).substr(1, 3), m);
    if (m < 0) return reading.Skip();
    if (m == 0) m = BaseMeasure;
    const std::string rest = line.substr(4);
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos) return reading.Skip(); // the ":" was inside the measure number
    std::string channel = rest.substr(0, colon);
    ToLowerString(channel);
    std::string cells = rest.substr(colon + 1);
    TrimLeft(cells, ' ');
    TrimRight(cells, ' ');

    if (channel == "xx") {
        ParseEventCommands(cells, m, reading);
    } else if (!channel.empty() && channel[0] == '9') {
        ParsePatternChannel(channel, cells, reading);
    } else if (!channel.empty() && channel[0] >= 'a' && channel[0] <= 'd') {
        // Letters a to d select lanes 0 to 3, and the second character is a base-36 row counted
        // from 1: "b3" is lane 1, row 2. Both 0 and 1 mean the top row.
        const int lane = channel[0] - 'a';
        const int d = channel.size() > 1 ? Base36DigitValue(channel[1]) : -1;
        if (d < 0) return reading.Skip();
        ParseSceneryChannel(reading.CellSize, d >= 1 ? d - 1 : 0, lane, m, cells, reading);
    } else {
        ParseNumberedChannel(channel, cells, m, reading);
    }
}

// Reads a channel whose cells are two characters each. Comma-separated groups fill successive
// measures, and cell i of a group goes to beat slot i. A leftover odd character and cells beyond
// SlotCount are dropped.
void CTaviskSTGStage::ParseNumberedChannel(const std::string& channel, std::string cells, int m, Reading& reading) {
    int value = -1;
    ReadScriptHex(channel, value);
    // Channels 7x carry their row in the second character, read in base 36; -1 marks any other
    // channel.
    const int verticalRow = channel.size() > 1 && channel[0] == '7' ? Base36DigitValue(channel[1]) : -1;
    const int cellSize = reading.CellSize;

    // Each event of a numbered channel is one cell read as hex, kept when `keep` says so.
    struct CellRule {
        int type;
        int preset;
        bool (*keep)(int cell);
        int value2;
    };
    // The two tests differ in which cell means "no event". With below255 the empty cell is FF and
    // 00 is a real value; with positive the empty cell is 00. Each preset is the empty value of
    // its own rule, so a preset that stays in place is not kept.
    const auto below255 = [](int cell) { return cell < 255; };
    const auto positive = [](int cell) { return cell > 0; };
    // A null `keep` means no rule applies. The loop below then stores nothing through it, though
    // it still walks the groups and their measures.
    CellRule rule{0, 0, nullptr, 0};
    switch (value) {
    case 0x80: rule = {SpeedChange, 255, below255, 0}; break;
    case 0x81: rule = {LaneSpeed0, 255, below255, 0}; break;
    case 0x82: rule = {LaneSpeed1, 255, below255, 0}; break;
    case 0x83: rule = {LaneSpeed2, 255, below255, 0}; break;
    case 0x84: rule = {LaneSpeed3, 255, below255, 0}; break;
    case 0x85: rule = {VerticalSet, 0, positive, 0}; break;
    case 0x86: rule = {LoopMark, 255, below255, 0}; break;
    case 0x87: rule = {VerticalGlide, 0, positive, -1}; break;
    case 0x88: rule = {VerticalGlide, 0, positive, 1}; break;
    case 0x89: rule = {DestroyStop, 0, positive, 0}; break;
    case 0x8A: rule = {DestroyLoop, 0, positive, 0}; break;
    case 0x8B: rule = {DangerCell, 0, positive, 0}; break;
    case 0x8C: rule = {Music, 0, positive, 0}; break;
    default:
        if (verticalRow < 0 && value != 0xE1) reading.Skip();
        break;
    }

    while (!cells.empty()) {
        const std::string group = CutItem(cells, ',');
        EnsureMeasure(m);
        StageMeasure& measure = Measures[m];
        const int cellCount = std::min<int>(static_cast<int>(group.size()) / 2, StageMeasure::SlotCount);
        if (verticalRow >= 0) {
            for (int i = 0; i < cellCount; ++i) {
                int cell = 0;
                ReadScriptHex(std::string_view(group).substr(2 * i, 2), cell);
                if (cell <= 0) continue;
                // The cell's value goes first and the row's offset second. Row 3 with 64-pixel
                // cells gives (3 - 1) * 64 = 128; rows 0 and 1 both give 0.
                measure.BeatSlots[i].push_back({VerticalMove, cell, (std::max(verticalRow, 1) - 1) * cellSize});
            }
        }
        if (value == 0xE1) {
            ParseEnemyChannel(group, measure, reading);
        } else if (rule.keep) {
            for (int i = 0; i < cellCount; ++i) {
                int cell = rule.preset;
                ReadScriptHex(std::string_view(group).substr(2 * i, 2), cell);
                if (!rule.keep(cell)) continue;
                // VerticalSet cells name a row counted from 1 and are stored as an offset: cell 03
                // at size 64 becomes 128. Other types store the cell as it is.
                const int eventValue = rule.type == VerticalSet ? (cell - 1) * cellSize : cell;
                measure.BeatSlots[i].push_back({rule.type, eventValue, rule.value2});
            }
        }
        // An empty group still uses up its measure, so consecutive commas leave gaps.
        NextMeasure(m);
    }
}

// Collects a pattern row by row: channels 91 to 9f fill rows 1 to 15, then channel 90 stores them
// all under the name in its cells and clears the rows for the next pattern. Rows are kept as text
// and read when the pattern is used, so the pictures and cell size in force at that point apply.
// Names are uppercased, and a repeated name replaces the earlier pattern.
void CTaviskSTGStage::ParsePatternChannel(const std::string& channel, const std::string& cells, Reading& reading) {
    const int d = channel.size() > 1 ? Base36DigitValue(channel[1]) : -1;
    if (d < 0 || d > PatternRowCount) return reading.Skip(); // rows past the 15th do not exist
    if (d > 0) {
        reading.Rows[d - 1] = cells;
        return;
    }
    std::string name = cells;
    ToUpperString(name);
    reading.Patterns[name] = reading.Rows;
    reading.Rows = {};
}

// Turns a two-character cell into an event. A value of 0 tells ParseEnemyChannel to place nothing,
// which is how "00" leaves a slot empty.
void CTaviskSTGStage::ParseEnemyCell(std::string cell, StageEvent& event) const {
    event.type = EnemySpawn;
    if (cell.size() < 2) {
        // Too short to name an enemy: nothing, whatever the previous cell held.
        event.value = 0;
        event.value2 = 0;
        return;
    }
    cell.resize(2);
    ToLowerString(cell);
    event.value2 = cell == std::string(BossCode.data()) ? 1 : 0;
    const int c1 = Base36DigitValue(cell[0]);
    const int c2 = Base36DigitValue(cell[1]);
    if (c1 == 0 && c2 == 0) {
        event.value = 0;
        event.value4 = -1;
        return;
    }
    // Packs the two lowercased characters into one number: "z8" is 122 * 256 + 56 = 31288. Code
    // that looks enemies up by this value must pack in the same order and in lower case.
    event.value = static_cast<signed char>(cell[0]) * 256 + static_cast<signed char>(cell[1]);
    if (c1 == 9) {
        // A leading 9 makes a danger cell whose value is the second digit: "93" gives 3, and "90"
        // gives 0 and is dropped by the caller.
        event.type = DangerCell;
        event.value = c2;
    } else {
        event.value4 = -1;
    }
}

void CTaviskSTGStage::ParseEnemyChannel(std::string_view group, StageMeasure& measure, Reading& reading) {
    const int cellCount = std::min<int>(static_cast<int>(group.size()) / 2, StageMeasure::SlotCount);
    for (int i = 0; i < cellCount; ++i) {
        std::string cell(group.substr(2 * i, 2));
        std::string upper = cell;
        ToUpperString(upper);
        // These enemies have sound effects requested while the script is read, so that they are
        // loaded ahead of first use.
        if (upper == "Z8") host.GetSoundEffect(19);
        if (upper == "Z4") host.GetSoundEffect(24), host.GetSoundEffect(28);
        ParseEnemyCell(cell, reading.EventTemplate);
        if (reading.EventTemplate.value != 0) measure.BeatSlots[i].push_back(reading.EventTemplate);
    }
}

// Places scenery from comma-separated groups, one per measure. A group that matches a pattern name
// is expanded by calling this method for each of its rows; otherwise every character is one
// picture. `measure` is passed by value, so commas inside a pattern's row move on only within that
// row, and the calling line goes on from its own next measure.
void CTaviskSTGStage::ParseSceneryChannel(int cellSize, int row, int lane, int measure, std::string text,
                                          Reading& reading) {
    if (row < 0) return;
    const int y = row * cellSize;
    TrimLeft(text, ' ');
    TrimRight(text, ' ');
    while (!text.empty() && reading.SceneryBudget > 0) {
        // Each group costs one unit even if it is empty, and each character below costs one more.
        // The budget is shared by the nested calls, so when it runs out the rest of the scenery is
        // dropped without a message.
        --reading.SceneryBudget;
        const std::string group = CutItem(text, ',');
        EnsureMeasure(measure);
        std::string name = group;
        ToUpperString(name);
        const auto pattern = reading.Patterns.find(name);
        if (pattern != reading.Patterns.end()) {
            // A pattern that names itself, directly or not, expands once; the patterns being
            // expanded are the levels of nesting.
            if (reading.Expanding.size() < MaxPatternDepth && reading.Expanding.insert(name).second) {
                const PatternRows rows = pattern->second;
                for (int j = 0; j < PatternRowCount; ++j)
                    if (!rows[j].empty()) ParseSceneryChannel(cellSize, row + j, lane, measure, rows[j], reading);
                // Only names still being expanded are blocked; once released, the same pattern can
                // be used again in a later group or a sibling row.
                reading.Expanding.erase(name);
            }
        } else {
            for (std::size_t j = 0; j < group.size() && reading.SceneryBudget > 0; ++j, --reading.SceneryBudget) {
                const auto picture = reading.Pictures.find(ToUpperChar(static_cast<signed char>(group[j])));
                // A character without a picture leaves a gap: the column still counts, so in
                // "A..B" the B stands at column 3, x = 192 with 64-pixel cells, provided "." names
                // no picture.
                if (picture == reading.Pictures.end()) continue;
                // A copy, so altering the picture further down the script leaves the cells already
                // placed unchanged.
                StageSceneryRecord record = picture->second;
                record.lane = lane;
                record.x = ClampToInt(static_cast<long long>(j) * cellSize);
                record.y = y;
                MeasureScenery[measure].push_back(record);
            }
        }
        NextMeasure(measure);
    }
}

// Reads the "xx" channel: one command per measure, each stored in beat slot 0. A command that
// yields no event still uses up its measure.
void CTaviskSTGStage::ParseEventCommands(std::string text, int m, Reading& reading) {
    while (!text.empty()) {
        const std::string item = CutItem(text, ',');
        if (!item.empty()) {
            EnsureMeasure(m);
            StageEvent event;
            if (BuildEventCommand(item, m, reading, event)) Measures[m].BeatSlots[0].push_back(event);
        }
        NextMeasure(m);
    }
}

// One "xx" command. Measure counts go back from the command's own measure c: c - n - 1.
bool CTaviskSTGStage::BuildEventCommand(const std::string& item, int m, Reading& reading, StageEvent& event) {
    // Returns true when `event` is filled and the caller should store it. False covers three
    // cases: an unknown command, which is skipped; arguments that ask for nothing; and a
    // background list, which is stored here directly.
    const int cellSize = reading.CellSize;
    // At measure 10, "LOOP=3" gives 10 - 3 - 1 = 6. The sum is done in 64 bits and clamped, and
    // the result can be negative near the start of a script.
    const auto relativeMeasure = [m](int n) { return ClampToInt(static_cast<long long>(m) - n - 1); };
    const auto cellRow = [cellSize](int n) { return ClampToInt((static_cast<long long>(n) - 1) * cellSize); };
    const auto negate = [](int n) { return ClampToInt(-static_cast<long long>(n)); };
    const auto text = [&item](std::size_t keywordLength) { return std::string_view(item).substr(keywordLength); };

    if (StartsWith(item, "BGM=")) {
        std::string name(text(4));
        TrimLeft(name, ' ');
        event = {Music, LoadStageSound(name)};
    } else if (StartsWith(item, "LOOP=")) {
        int n = 0;
        ReadScriptInt(text(5), n);
        event = {LoopMark, relativeMeasure(n)};
    } else if (StartsWith(item, "STAGECLEAR")) {
        event = {StageClear};
    } else if (StartsWith(item, "DESTROY=")) {
        const std::string_view argument = text(8);
        int n = 0;
        if (StartsWith(argument, "LOOP")) {
            ReadScriptInt(argument.substr(4), n);
            event = {DestroyLoop, relativeMeasure(n)};
        } else if (StartsWith(argument, "BOSS")) {
            ReadScriptInt(argument.substr(4), n);
            event = {DestroyBoss, relativeMeasure(n)};
        } else if (StartsWith(argument, "STOP")) {
            event = {DestroyStop};
        } else {
            reading.Skip();
            return false;
        }
    } else if (StartsWith(item, "YMOVE=")) {
        int a = 0, b = 0;
        CTaviskSTGScriptNumbers(text(6)).ReadSeparatedInts({&a, &b});
        // Rows count from 1, so a first number of zero or less produces no event.
        if (a <= 0) return false;
        event = {VerticalMove, b, cellRow(a)};
    } else if (StartsWith(item, "YPOS=")) {
        int n = 0;
        ReadScriptInt(text(5), n);
        event = {VerticalSet, cellRow(n)};
    } else if (StartsWith(item, "SPEED=")) {
        int n = 255;
        ReadScriptInt(text(6), n);
        // The preset 255 means no speed was given; as in channel 80, values from 255 up are not
        // events.
        if (n >= 255) return false;
        event = {SpeedChange, n};
    } else if (StartsWith(item, "BGCHANGE=")) {
        std::string list(text(9));
        TrimLeft(list, ' ');
        const std::size_t colon = list.find(':');
        // Tells a delayed switch from a list. One colon followed by nothing but a number, as in
        // "sky:30", is a switch with delay 30; "sky:sea" or "a:b:30" falls through to the list.
        if (colon != std::string::npos && list.find(':', colon + 1) == std::string::npos) {
            CTaviskSTGScriptNumbers numbers(std::string_view(list).substr(colon + 1));
            int delay = 0;
            if (numbers.ReadInt(delay) && numbers.Rest().empty()) {
                event = {BackgroundSwitch, delay, LoadBackground(list.substr(0, colon))};
                return true;
            }
        }
        // A list of backgrounds that share the measure; the stage picks by position.
        while (!list.empty()) {
            const std::string name = CutToken(list, ':');
            TrimLeft(list, ' ');
            const int background = LoadBackground(name);
            EnsureMeasure(m);
            // A background that failed to load is still added, so that the ones after it keep
            // their positions.
            MeasureBackgrounds[m].push_back(background);
        }
        return false;
    } else if (StartsWith(item, "BGSCROLL=")) {
        int n = 0;
        ReadScriptInt(text(9), n);
        event = {BackgroundScroll, 0, n};
    } else if (StartsWith(item, "BGLOOP=")) {
        int n = 0;
        ReadScriptInt(text(7), n);
        event = {BackgroundLoopScroll, 0, n};
    } else if (StartsWith(item, "BGSTEPSCROLL=")) {
        int a = 0, b = 0, d = 0;
        CTaviskSTGScriptNumbers(text(13)).ReadSeparatedInts({&a, &b, &d});
        // The second and third numbers are stored with their signs turned: 10, 2 and 3 become 10,
        // -2 and -3. BGWAVESCROLL below keeps its signs.
        event = {BackgroundStepScroll, a, negate(b), negate(d)};
    } else if (StartsWith(item, "BGWAVESCROLL=")) {
        int a = 0, b = 0, d = 0;
        CTaviskSTGScriptNumbers(text(13)).ReadSeparatedInts({&a, &b, &d});
        event = {BackgroundWave, a, b, d};
    } else if (StartsWith(item, "DANGER=")) {
        int x = 0, y = 0;
        CTaviskSTGScriptNumbers(text(7)).ReadSeparatedInts({&x, &y});
        event = {DangerAt, x, y};
    } else if (StartsWith(item, "NOMISS=")) {
        std::string name(text(7));
        // The frame count after the colon is optional and starts from 60. The name must be cut at
        // the colon before it is passed on as a sound name.
        int frames = 60;
        if (const std::size_t colon = name.find(':'); colon != std::string::npos) {
            ReadScriptInt(std::string_view(name).substr(colon + 1), frames);
            name.erase(colon);
            TrimRight(name, ' ');
        }
        event = {NoMiss, frames, LoadStageSound(name)};
    } else if (StartsWith(item, "WARNING")) {
        event = {BossWarning};
    } else {
        reading.Skip();
        return false;
    }
    return true;
}
