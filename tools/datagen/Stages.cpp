/*
 * Writes the stage scripts, stage lists and demo list as text with CR LF line ends. StageScript
 * picks a builder by stage number; the builder appends lines to a local Script and Text joins
 * them, so the output has the order of the calls and nothing passes from one stage to the next.
 * Lane, Spawns and Events turn compact arguments into data lines through Data, while header lines
 * go in as they stand. Picture letters used in the lanes have to be defined by Pictures or by a
 * #PIC line of the same stage.
 */
#include "tools/datagen/Stages.h"

#include "tools/datagen/Art.h"
#include "tools/lib/TextWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace datagen {
namespace {

// Builds a script: header lines, then the data lines in measure order.
class Script {
  public:
    void Line(const std::string& text) { lines.push_back(text); }
    void Comment(const std::string& text) { lines.push_back("// " + text); }
    void Blank() { lines.push_back(""); }

    // A data line: measure, channel, cells ("#012e1:a10000b1").
    void Data(int measure, const std::string& channel, const std::string& cells) {
        // The measure is padded to three digits: measure 3, channel e1 and cells a200b1 give
        // "#003e1:a200b1". The buffer holds just the # and the number, as channel and cells are
        // added as strings.
        char head[16];
        std::snprintf(head, sizeof head, "#%03d", measure);
        lines.push_back(head + channel + ":" + cells);
    }

    // Enemy spawns written as "measure[.slot]:code" items separated by blanks; several
    // codes in one slot go on further e1 lines of the same measure.
    void Spawns(const std::string& list) {
        // Items are gathered per measure first, so the list may name measures in any order and the
        // sorted map still writes them ascending. That holds within one call; a later call for the
        // same measure adds lines of its own.
        std::map<int, std::vector<std::vector<std::string>>> byMeasure; // measure -> slot -> codes
        std::istringstream in(list);
        std::string item;
        while (in >> item) {
            const std::size_t colon = item.find(':');
            const std::string where = item.substr(0, colon), code = item.substr(colon + 1);
            const std::size_t dot = where.find('.');
            const int measure = std::stoi(where.substr(0, dot));
            // No dot means slot 0. Four slots are made per measure, so a slot has to be 0 to 3.
            const int slot = dot == std::string::npos ? 0 : std::stoi(where.substr(dot + 1));
            auto& slots = byMeasure[measure];
            slots.resize(4);
            slots[std::size_t(slot)].push_back(code);
        }
        for (auto& [measure, slots] : byMeasure) {
            // One line holds one code per slot, so the fullest slot sets the number of lines:
            // "2:a1 2:b1" gives #002e1:a1 and then #002e1:b1.
            std::size_t depth = 0;
            for (const auto& s : slots)
                depth = std::max(depth, s.size());
            for (std::size_t k = 0; k < depth; ++k) {
                std::string cells;
                // `used` ends the line at the last slot that still has a code for this row. For
                // "3:a2 3.2:b1" slots 0 and 2 are filled, so `used` is 3 and the cells read a2,
                // 00, b1, with no cell for slot 3.
                int used = 0;
                for (int s = 0; s < 4; ++s) {
                    const auto& codes = slots[std::size_t(s)];
                    if (k < codes.size()) used = s + 1;
                }
                for (int s = 0; s < used; ++s) {
                    const auto& codes = slots[std::size_t(s)];
                    cells += k < codes.size() ? codes[k] : "00";
                }
                Data(measure, "e1", cells);
            }
        }
    }

    // Event commands: "measure:COMMAND" items separated by blanks.
    void Events(const std::string& list) {
        // Items keep the order of the list. Each is split at its first colon, so further colons
        // stay in the command: "20:BGCHANGE=back2.bmp:60" becomes "#020xx:BGCHANGE=back2.bmp:60".
        // A blank ends an item, so a command can't contain one.
        std::istringstream in(list);
        std::string item;
        while (in >> item) {
            const std::size_t colon = item.find(':');
            Data(std::stoi(item.substr(0, colon)), "xx", item.substr(colon + 1));
        }
    }

    std::string Text() const { return tools::JoinCrLf(lines); }

  private:
    std::vector<std::string> lines;
};

// Called by each builder but TestStage, which needs paths where these lines have bare file names.
void Pictures(Script& s) {
    constexpr int c = 64;
    char buffer[96];
    s.Comment("pictures: pieces.bmp holds eight tiles, far.bmp a distant ridge");
    static constexpr char kCodes[8] = {'A', 'B', 'R', 'P', 'C', 'G', 'I', 'T'};
    for (int i = 0; i < 8; ++i) {
        // The tiles lie in two rows of four, 64 pixels square, and the index picks the corner: i =
        // 5 is G, column 1, row 1, so the line reads "#PICG pieces.bmp,64,64,64,64". The order of
        // kCodes therefore has to match the order of the tiles in the bitmap.
        std::snprintf(buffer, sizeof buffer, "#PIC%c pieces.bmp,%d,%d,%d,%d", kCodes[i], (i % 4) * 64,
                      (i / 4) * 64, c, c);
        s.Line(buffer);
    }
    s.Line("#PICF far.bmp");
    s.Line("#PICL glow.bmp");
    s.Line("#PICN panel.bmp");
    s.Line("#PICW #PICI,#PICT");
    s.Line("#TOUCH 0 #PICR");
    s.Line("#TOUCH 3 #PICI,#PICT");
    s.Line("#CRUSH #PICC");
    s.Line("#BONUS #PICG");
    s.Line("#ADDBLT #PICL");
}

// Scenery of one lane over a run of measures: every `every` measures the group text.
void Lane(Script& s, const std::string& lane, int from, int to, int every, const std::string& group) {
    // Both ends count, and the step must be positive or the loop wouldn't end. From 1 to 44 every
    // 3 writes measures 1, 4 and so on to 43, 15 lines in all.
    for (int m = from; m <= to; m += every)
        s.Data(m, lane, group);
}

// The stage ends in a run of five measures that the other boss stages repeat: WARNING, new music,
// the boss, DESTROY=BOSS and STAGECLEAR, here 37 to 41. The enemy spawned there is the one named
// on the #BOSS line, z1. Moving the end means shifting all five together.
std::string Stage1() {
    Script s;
    s.Comment("stage 1: skyline - fighters, saucers and darts; mid-boss x1; boss z1");
    s.Line("#BACKGROUND back1.bmp");
    s.Line("#PICSIZE 64");
    s.Line("#SPEED 4");
    s.Line("#BGSPEED1 0.25");
    s.Line("#BGSPEED2 0.5");
    s.Line("#BGSPEED3 1.0");
    s.Line("#BGSPEED4 1.5");
    s.Line("#BGM Pomvale03");
    s.Line("#BOSS z1");
    Pictures(s);
    s.Blank();
    s.Comment("a ridge pattern of three rows, placed by lane a");
    // Rows 91 to 93 hold the pattern and channel 90 gives it the name that the a3 lane below uses
    // as its text, so the two spellings must agree.
    s.Data(0, "91", "...F......");
    s.Data(0, "92", "......F...");
    s.Data(0, "93", "F.........");
    s.Data(0, "90", "ridge");
    s.Blank();
    s.Events("1:BGLOOP=90");
    Lane(s, "a3", 1, 44, 3, "ridge");
    Lane(s, "b1", 1, 44, 2, "..B.....B.");
    Lane(s, "b2", 2, 44, 4, "B......B..");
    Lane(s, "d6", 1, 44, 1, "P...P..P..");
    Lane(s, "d5", 3, 44, 6, "......W...");
    Lane(s, "c6", 6, 40, 5, "....R.....");
    s.Data(12, "c5", "..C...G...");
    s.Data(24, "c5", "...G..C...");
    s.Spawns("2:a1 3:a2 3.2:b1 4:a0 5:c1 5.2:c2 6:b2 6.2:a3 7:c5 8:f0 9:a4 9.2:b3 10:f1 10.2:f2 "
             "11:b0 12:c3 12.2:c4 13:a5 14:f5 15:b4 15.2:b5 16:a7 17:c6 18:f3 18.2:f4 19:b6 20:c7 "
             "20.2:c8 21:83 22:a6 23:b7 24:k1 25:f6 25.2:c9 26:a8 27:b8 28:87 29:f7 30:f8");
    s.Comment("mid-boss: the scroll loops until it is gone");
    s.Spawns("31:x1");
    s.Events("32:DESTROY=LOOP");
    s.Data(33, "80", "0305");
    s.Data(34, "81", "03");
    s.Data(34, "82", "06");
    s.Data(34, "83", "0A");
    s.Data(34, "84", "0F");
    s.Events("35:SPEED=4");
    s.Spawns("33:a1 34:b1 35:c1 36:a2");
    s.Events("37:WARNING 38:BGM=Pomvale10");
    s.Spawns("39:z1");
    s.Events("40:DESTROY=BOSS 41:STAGECLEAR");
    return s.Text();
}

std::string Stage2() {
    Script s;
    s.Comment("stage 2: canyon run - insects, drones and jellies; the view glides down; boss z2");
    s.Line("#BACKGROUND back1.bmp");
    s.Line("#SPEED 5");
    s.Line("#BGSPEED1 0.3");
    s.Line("#BGSPEED2 0.6");
    s.Line("#BGYMOVE 0.15");
    s.Line("#BGM Pomvale04");
    s.Line("#BOSS z2");
    Pictures(s);
    s.Line("#PICE #ENEMY70");
    s.Blank();
    s.Events("1:BGSCROLL=40");
    Lane(s, "a4", 1, 46, 2, "F....F....");
    Lane(s, "c6", 1, 14, 1, "R....RR...");
    s.Data(6, "c5", "....E.....");
    s.Spawns("2:d1 3:d2 4:e1 4.2:e2 5:g1 6:d3 6.2:d4 7:e3 8:g2 8.2:g3 9:j1 10:i3 11:d5 12:e5 13:g5 "
             "14:j2 14.2:j3 15:70 16:d6 17:e6 18:g4 19:j5");
    s.Comment("drifters down the middle leave a capsule each");
    // A second call for measures already used: it adds #003e1:0000i3 to the #003e1:d2 written
    // above, with two empty cells ahead of the code.
    s.Spawns("3.2:i3 7.2:i3");
    s.Comment("the view glides down into the canyon and back up");
    s.Data(16, "88", "01");
    Lane(s, "ch", 16, 26, 1, "RR...RR..R");
    Lane(s, "ci", 16, 26, 1, "RRRRRRRRRR");
    s.Spawns("20:g6 21:j4 22:e4 23:j6 24:g7 25:g8 26:j7 26.2:j8");
    s.Data(27, "87", "02");
    s.Events("31:YMOVE=3/2 34:YMOVE=1/2 36:YPOS=1");
    s.Data(37, "85", "01");
    s.Data(32, "73", "0002");
    s.Data(35, "71", "02");
    s.Spawns("29:x2 33:d1 34:e2");
    s.Events("30:DESTROY=STOP");
    s.Events("38:WARNING 39:BGM=Pomvale10");
    s.Spawns("40:z2");
    s.Events("41:DESTROY=BOSS 42:STAGECLEAR");
    return s.Text();
}

std::string Stage3() {
    Script s;
    s.Comment("stage 3: iron fortress - turrets, walkers and cruisers on 32-pixel cells; boss z3");
    s.Line("#BACKGROUND back1.bmp");
    // Halving the cell doubles the text: the lane groups here have 20 characters, since 20 x 32
    // covers the same 640 pixels as the 10 x 64 of the other stages.
    s.Line("#PICSIZE 32");
    s.Line("#SPEED 3");
    s.Line("#BGM Pomvale05");
    s.Line("#BOSS z3");
    Pictures(s);
    s.Line("#NOTRANCE #PICN");
    s.Blank();
    s.Events("1:BGLOOP=60 10:BGSTEPSCROLL=192/30/20 24:BGLOOP=60");
    Lane(s, "cc", 1, 40, 1, "RRRRIRRRRRRRRIRRRRRR");
    Lane(s, "c1", 1, 40, 1, "RRRRRRRRRRRRRRRRRRRR");
    Lane(s, "b4", 2, 40, 3, "....N.........N.....");
    Lane(s, "d7", 2, 40, 4, ".........L..........");
    s.Spawns("2:l1 3:l3 3.2:m1 4:m3 5:n1 5.2:n3 6:l2 6.2:l4 7:m2 7.2:m4 8:n2 8.2:n4 9:l5 10:m5 "
             "11:n5 12:l6 13:m6 14:n6 15:o1 16:o3 17:o5 18:o2 18.2:o4 19:o6 20:p1 21:p3 22:p5 "
             "23:p2 23.2:p4 24:p6 25:m9 27:n9");
    s.Comment("danger beacons: a cell of e1, the danger channel and a placed beacon");
    s.Spawns("14:95");
    s.Data(16, "8B", "0307");
    s.Events("18:DANGER=320/96");
    s.Spawns("29:x3");
    s.Data(30, "89", "01");
    s.Spawns("31:l1 32:m1 33:n1");
    s.Events("35:WARNING 36:BGM=Pomvale10");
    s.Spawns("37:z3");
    s.Events("38:DESTROY=BOSS 39:STAGECLEAR");
    return s.Text();
}

std::string Stage4() {
    Script s;
    s.Comment("stage 4: open sea - orbs, mines and divers over the waves; a no-miss run; boss z4");
    s.Line("#BACKGROUND back1.bmp");
    s.Line("#SPEED 4");
    s.Line("#BGSPEED2 0.5");
    s.Line("#BGM Pomvale06");
    s.Line("#BOSS z4");
    Pictures(s);
    s.Line("#PICH #ENEMYh0");
    s.Line("#PICQ #ENEMYh3");
    s.Blank();
    s.Events(
        "1:BGWAVESCROLL=10/6/3 20:BGCHANGE=back2.bmp:60 30:BGCHANGE=back1.bmp:30 31:BGWAVESCROLL=14/4/5");
    Lane(s, "b2", 1, 44, 2, "..B....B..");
    s.Data(8, "b3", "....H.....");
    s.Data(12, "b3", "......Q...");
    s.Spawns("2:q1 3:q2 4:r1 4.2:r2 5:y1 6:y2 6.2:y3 7:q3 8:r3 9:y4 10:q5 11:r5 12:y5 13:y6 14:q4 "
             "15:r4 16:y7 16.2:y8 17:q6 18:r6");
    s.Comment("no-miss run: 600 frames with its own music; measure 26 loops until its enemies are gone");
    s.Events("21:NOMISS=Pomvale12:600");
    s.Spawns("21:q1 22:r1 23:y1 24:q2 25:r2 25.2:q5");
    s.Data(26, "8A", "1A");
    s.Events("37:WARNING 38:BGM=Pomvale10");
    s.Spawns("39:z4");
    s.Events("40:DESTROY=BOSS 41:STAGECLEAR");
    return s.Text();
}

std::string Stage5() {
    Script s;
    s.Comment("stage 5: nebula - the large z5, lightning backgrounds; boss z6");
    s.Line("#BACKGROUND back1.bmp");
    s.Line("#SPEED 4");
    s.Line("#BGM Pomvale07");
    s.Line("#BOSS z6");
    Pictures(s);
    s.Blank();
    s.Events(
        "1:BGLOOP=45 14:BGCHANGE=back2.bmp:back3.bmp 15:BGCHANGE=back1.bmp:back2.bmp:back3.bmp 16:BGLOOP=45");
    Lane(s, "b2", 1, 40, 3, "..L....L..");
    s.Spawns("2:a5 3:b5 4:c5 5:d5 6:e5 7:f5 8:g5 9:j5 10:q5 11:r5 12:a6 13:b6 14:c6 15:d6 16:e6 17:f6 "
             "18:g6 19:j6 20:q6 21:r6 22:l5 23:m5 24:n5 25:o5 26:p5 27:l6 28:m6 29:n6 30:o6 31:p6");
    // z5 is handled like a mid-boss, with DESTROY=LOOP one measure on, while #BOSS names z6, the
    // enemy of measure 37.
    s.Spawns("32:z5");
    s.Events("33:DESTROY=LOOP");
    s.Events("35:WARNING 36:BGM=Pomvale10");
    s.Spawns("37:z6");
    s.Events("38:DESTROY=BOSS 39:STAGECLEAR");
    return s.Text();
}

// There is no #BOSS line, warning or boss spawn: the waves run to measure 23 and STAGECLEAR
// follows at 25. StageList offers this stage in its second list and DemoList names it for all five
// heroines, so a change here touches both uses.
std::string Stage89() {
    Script s;
    s.Comment("stage 89: dusk patrol - the demo stage (no turrets), recorded from the stage select");
    s.Line("#BACKGROUND back1.bmp");
    s.Line("#SPEED 4");
    s.Line("#BGM Pomvale08");
    Pictures(s);
    s.Blank();
    s.Events("1:BGLOOP=90");
    Lane(s, "a3", 1, 25, 2, "F....F....");
    Lane(s, "d6", 1, 25, 1, "P..P....P.");
    Lane(s, "d5", 2, 25, 5, ".....W....");
    s.Comment("long enough for a whole attract demo of 3,600 frames");
    s.Spawns("2:a1 3:b1 4:c1 4.2:c2 5:f1 6:a2 7:b2 8:c5 9:f0 10:a0 11:b0 12:c3 13:f5 14:a7 15:b7 16:c9 "
             "17:a1 18:b2 19:c1 20:f1 21:a2 22:b0 23:c5");
    s.Events("25:STAGECLEAR");
    return s.Text();
}

std::string ScoreAttack(int stage) {
    Script s;
    const bool five = stage == 91;
    s.Comment(five ? "stage 91: the 5-minute score attack" : "stage 90: the 2-minute score attack");
    s.Line("#BACKGROUND back1.bmp");
    s.Line("#SPEED 5");
    s.Line("#BGM Pomvale09");
    Pictures(s);
    s.Blank();
    s.Line("#PICH #ENEMYh0");
    s.Events("1:BGLOOP=120");
    Lane(s, "d6", 1, 30, 2, "W.....W...");
    s.Data(12, "b3", ".....H....");
    s.Data(22, "b2", "...H......");
    s.Spawns("2:a5 3:b5 4:c5 5:f5 6:g5 7:j5 8:q5 9:r5 10:a6 11:b6 12:c6 13:f6 14:g6 15:j6 16:q6 "
             "17:r6 18:d5 19:e5 20:d6 21:e6 22:c9");
    s.Comment("mid-bosses pay their technical bonuses here too");
    s.Spawns("11:x1 17:x2 21:x3");
    s.Comment("the waves repeat until the time is up");
    // Neither variant writes STAGECLEAR; the time limits of 120 and 300 seconds are in StageList.
    if (five) {
        s.Data(24, "86", "0A");
        s.Data(25, "8C", "01");
        s.Events("26:BGM=Pomvale09");
    } else {
        s.Events("24:LOOP=14");
    }
    return s.Text();
}

std::string Stage99() {
    Script s;
    s.Comment("stage 99: last stand - the bomber z8, then the final boss z9; the ending follows");
    s.Line("#BACKGROUND back1.bmp");
    s.Line("#SPEED 4");
    s.Line("#BGM Pomvale11");
    s.Line("#BOSS z9");
    s.Line("#ENDING");
    Pictures(s);
    s.Blank();
    s.Events("1:BGLOOP=60");
    Lane(s, "c1", 1, 36, 1, "I....I....");
    Lane(s, "c6", 1, 36, 1, "I....I....");
    s.Spawns("2:a7 3:b8 4:c9 5:f7 6:g8 7:j8 8:q6 9:y8 10:o6 11:p6");
    s.Spawns("13:z8");
    s.Events("14:DESTROY=LOOP");
    s.Spawns("16:a8 17:b7 18:f8");
    s.Events("20:WARNING 21:BGM=Pomvale10");
    s.Spawns("22:z9");
    s.Events("23:DESTROY=BOSS 24:STAGECLEAR");
    return s.Text();
}

std::string TestStage() {
    Script s;
    s.Comment("the test stage: read from the working folder, so files are named by their paths");
    s.Line("#BACKGROUND GameData/Stage01/back1.bmp");
    s.Line("#SPEED 4");
    s.Line("#BGM Pomvale03");
    // One tile is enough, as the lane below uses the letter A alone. The path ties this script to
    // the files of Stage01.
    s.Line("#PICA GameData/Stage01/pieces.bmp,0,0,64,64");
    s.Blank();
    s.Events("1:BGLOOP=90");
    s.Data(1, "a6", "A....A....");
    s.Comment("the next block counts on from the measures above");
    s.Spawns("2:a1 3:b1");
    s.Blank();
    // The cells are passed through as they stand, with a comma between the codes, a form that the
    // slot layout of Spawns doesn't produce.
    s.Data(0, "e1", "c1,c2");
    s.Events("6:STAGECLEAR");
    return s.Text();
}

} // namespace

std::string StageScript(int stage) {
    // Any number without a case, 99 among them, gives the last stand, so a wrong number shows up
    // as a wrong script and not as an error.
    switch (stage) {
    case 0:
        return TestStage();
    case 1:
        return Stage1();
    case 2:
        return Stage2();
    case 3:
        return Stage3();
    case 4:
        return Stage4();
    case 5:
        return Stage5();
    case 89:
        return Stage89();
    case 90:
    case 91:
        return ScoreAttack(stage);
    default:
        return Stage99();
    }
}

std::string StageList(int folder) {
    // Every folder but 1 gets the second list. Its limits have to agree with ScoreAttack: 120
    // seconds for the 2-minute stage 90 and 300 for the 5-minute stage 91.
    if (folder == 1)
        return tools::JoinCrLf(
            {"## stages of the stage select: stage, levels on easy, normal, hard, time limit in seconds",
             "stage01 1,2,3,240", "stage02 2,3,4,240", "stage03 3,4,5,270", "stage04 4,5,6,270",
             "stage05 5,6,7,300", "stage99 8,9,10,360  ## the last stage opens after five clears"});
    return tools::JoinCrLf({"## the demo stage and the score attacks",
                            "stage89 1,1,2,180  ## plays and records a demo", "stage90 3,3,3,120",
                            "stage91 3,3,3,300"});
}

std::string DemoList() {
    // As scripts/record-demos.sh recorded them: stage 89, easy, at the level of a fresh save.
    return tools::JoinCrLf({"# attract demos: heroine=stage,difficulty letter (n, h, m),level", "lumi=89,n,1",
                            "wenna=89,n,1", "oskra=89,n,1", "verel=89,n,1", "teyla=89,n,1"});
}

} // namespace datagen
