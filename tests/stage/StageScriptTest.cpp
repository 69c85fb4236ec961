/*
 * Feeds small stage scripts to the parser and checks what they leave behind: header settings in
 * the stage, events filed by measure and beat slot, and the sounds, effects and sprites asked of
 * the host. Text goes in through Read as separate lines, or through ParseScript as one block where
 * line ends or line numbers matter. Parsing adds to what the stage already holds, so the
 * table-driven tests build a new StageUnderTest for each row. Events are compared whole and in
 * order, with fields left out of an expected event taking their defaults.
 */
#include <gtest/gtest.h>

#include "StageTestHost.h"

namespace {

using Events = std::vector<StageEvent>;

TEST(StageScript, HeaderCommandsSetTheStage) {
    StageUnderTest t;
    // "#BGSPEED5" is past the four lanes and must leave them alone; lanes 2 and 3, not set here,
    // keep the factor 1.0.
    t.Read({"#SPEED 6", "#BGSPEED1 0.5", "#BGSPEED4 -1.5", "#BGSPEED5 3", "#BGYMOVE 0.25", "#BOSS Zq9",
            "#BGM Stage1", "#ENDING please"});
    const CTaviskSTGStage& s = t.stage;
    EXPECT_EQ(s.ScrollSpeed, 6);
    EXPECT_EQ(s.LaneFactors, (std::array<double, 4>{0.5, 1.0, 1.0, -1.5}));
    // A lane's rate is its factor times 360, so 0.5 gives 180 and -1.5 gives -540, a lane running
    // the other way.
    EXPECT_EQ(s.LaneRates, (std::array<int, 4>{180, 360, 360, -540}));
    // Fixed point with 65536 as 1.0: 0.25 * 65536 = 16384.
    EXPECT_EQ(s.BgYMove, 16384);
    // The boss code is cut to two characters and lower-cased, which lets it match enemy cells
    // written in either case.
    EXPECT_STREQ(s.BossCode.data(), "zq");
    EXPECT_EQ(s.StageBgm, 0);
    EXPECT_EQ(t.host.music, std::vector<std::string>{"sound/stage1/stage1"});
    EXPECT_TRUE(s.EndingNext);
    EXPECT_EQ(t.host.spriteReloads, std::vector<int>{0});
}

// An unreadable number does not keep the earlier value: "#SPEED fast" replaces 9 with 0. The
// defaults differ by command: "#BGYMOVE" falls back to 65536 (1.0), while an unreadable lane
// factor becomes 0.0, not the 1.0 of a lane that was never set.
TEST(StageScript, HeaderNumbersThatCannotBeReadTakeTheirDefaults) {
    StageUnderTest t;
    t.Read({"#SPEED 9", "#SPEED fast", "#BGYMOVE 0.5", "#BGYMOVE none", "#BGSPEED2 slow", "#BOSS"});
    EXPECT_EQ(t.stage.ScrollSpeed, 0);
    EXPECT_EQ(t.stage.BgYMove, 65536);
    EXPECT_EQ(t.stage.LaneFactors[1], 0.0);
    EXPECT_EQ(t.stage.BossCode[0], 0);
}

// 639 is one less than the 640 pixels of a measure, so a single frame cannot scroll across a whole
// one. 1e300 has to be limited before it becomes an int, since converting a double that does not
// fit is undefined.
TEST(StageScript, UncheckedHeaderNumbersStayInRange) {
    StageUnderTest t;
    t.Read({"#SPEED 100000", "#BGYMOVE 1e300", "#BGSPEED1 1e300"});
    EXPECT_EQ(t.stage.ScrollSpeed, 639);
    EXPECT_EQ(t.stage.BgYMove, INT_MAX);
    EXPECT_EQ(t.stage.LaneRates[0], CTaviskSTGStage::MaxLaneRate);
}

// A vertical cell v means row (v - 1) * cell size: 03 gives 2 * 32 = 64, or 2 * 64 = 128 with the
// default size, which 48 and unreadable sizes fall back to.
TEST(StageScript, CellSizeIs32OnlyWhenAskedExactly) {
    for (const auto& [line, row] : {std::pair{"#PICSIZE 32", 64}, {"#PICSIZE 48", 128}, {"#PICSIZE x", 128}}) {
        StageUnderTest t;
        t.Read({line, "#00185:03"});
        EXPECT_EQ(t.Slot(1, 0), (Events{{VerticalSet, row}})) << line;
    }
}

TEST(StageScript, CrLfAndLfReadAlike) {
    const std::string lines[] = {"#SPEED 7", "", "#00080:05", "#000xx:STAGECLEAR"};
    std::string lf, crlf;
    for (const std::string& line : lines) lf += line + "\n", crlf += line + "\r\n";
    StageUnderTest a, b;
    a.stage.ParseScript(lf);
    b.stage.ParseScript(crlf.substr(0, crlf.size() - 2)); // the last line needs no line end
    EXPECT_EQ(a.stage.ScrollSpeed, 7);
    EXPECT_EQ(b.stage.ScrollSpeed, 7);
    // The empty line comes before any measure data, so the base for lines numbered 000 is still 0
    // and both data lines share measure 0.
    ASSERT_EQ(a.stage.Measures.size(), 1u);
    ASSERT_EQ(b.stage.Measures.size(), 1u);
    EXPECT_EQ(a.Slot(0, 0), (Events{{SpeedChange, 5}, {StageClear}}));
    EXPECT_EQ(b.Slot(0, 0), a.Slot(0, 0));
}

// HighestMeasure is one past the last measure used. The first line fills measures 1 to 7 and
// leaves it at 8, which the empty line makes the base for 000 lines. "#00380" names its own
// measure, so it neither uses nor moves that base.
TEST(StageScript, DataLinesNumbered000ContinueAfterTheLastEmptyLine) {
    StageUnderTest t;
    t.Read({"#00180:01,02,03,04,05,06,07", "", "#00080:08", "#00380:33", "#00080:09", "// only a comment",
            "#00080:0a", "# only a hash comment", "#00080:0b"});
    const CTaviskSTGStage& s = t.stage;
    EXPECT_EQ(t.Slot(8, 0), (Events{{SpeedChange, 8}, {SpeedChange, 9}}));
    EXPECT_EQ(t.Slot(3, 0), (Events{{SpeedChange, 3}, {SpeedChange, 0x33}}));
    // The "//" line moved the base past measure 8; the "# " line did not, so both go to 9.
    EXPECT_EQ(t.Slot(9, 0), (Events{{SpeedChange, 10}, {SpeedChange, 11}}));
    EXPECT_EQ(s.HighestMeasure, 10);
}

TEST(StageScript, MalformedLinesAreSkipped) {
    StageUnderTest t;
    t.Read({"#", "#:", "#001", "#00180", "#00180:", "#-0180:05", "#abc80:05", "#1:2345678", "plain text: 1234",
            "\x82\xa0\x82\xa2:#00180:05", "#00180 05", "#BGSPEED1", "#PICA", "#TOUCH", "#SPEED", "#BGM",
            "#BOSS", "#BACKGROUND", "#00180:\x82\xa0\x82\xa2", "#001\x82\xa0:0505"});
    EXPECT_EQ(t.stage.ScrollSpeed, 0); // the bare "#SPEED"
    // A rejected line may still have created its measure, so the check is for events and not for
    // the number of measures.
    for (const StageMeasure& measure : t.stage.Measures)
        for (const auto& slot : measure.BeatSlots) EXPECT_TRUE(slot.empty());
    EXPECT_EQ(t.stage.CurrentBackground, -1);
}

TEST(StageScript, SkippedLinesCanBeListed) {
    const char* lines[] = {
        "#SPEED 4",             // 1
        "#BGSPEED1",            // 2: too short, then no data line
        "#00180:04",            // 3
        "#001zz:04",            // 4: no such channel
        "#0019g:A",             // 5: no such pattern row
        "#001a_:A",             // 6: no such lane row
        "#001xx:LOOP=1,JUMP=2", // 7: an unknown command
        "#001xx:DESTROY=ALL",   // 8
        "#00173:04",            // 9
        "",                     // 10
        "#HELLO",               // 11
        "#00180:FF",            // 12: a cell that adds nothing is no fault
        "#001e1:00",            // 13
        "#0019f:A",             // 14
        "#001d0:A",             // 15
    };
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    StageUnderTest t;
    std::vector<int> skipped;
    t.stage.ParseScript(text, &skipped);
    EXPECT_EQ(skipped, (std::vector<int>{2, 4, 5, 6, 7, 8, 11}));
}

TEST(StageScript, ChannelNamesAreCaseBlind) {
    StageUnderTest t;
    t.Read({"#001XX:STAGECLEAR", "#002E1:3A", "#00380:0A"});
    EXPECT_EQ(t.Slot(1, 0), (Events{{StageClear}}));
    // Enemy codes are packed as first character * 256 + second, after lower-casing.
    EXPECT_EQ(t.Slot(2, 0).at(0).value, '3' * 256 + 'a');
    EXPECT_EQ(t.Slot(3, 0), (Events{{SpeedChange, 10}}));
}

TEST(StageScript, NumberedChannelsFillBeatSlots) {
    struct Case {
        const char* line;
        std::vector<Events> slots; // beat slots 0..3; missing ones stay empty
    };
    // Cells are two characters each, one per beat slot. 00 adds nothing, nor does FF in the speed
    // and loop channels, and a leftover single character is dropped. In the 7x channels the last
    // digit gives the target row, (3 - 1) * 64 = 128 for 73, and the cell gives the speed.
    const Case cases[] = {
        {"#00180:04FF03", {Events{{SpeedChange, 4}}, {}, Events{{SpeedChange, 3}}, {}}},
        {"#00180:0102030405060708", {Events{{SpeedChange, 1}}, Events{{SpeedChange, 2}}, Events{{SpeedChange, 3}}, Events{{SpeedChange, 4}}}},
        {"#00181:05zz0a", {Events{{LaneSpeed0, 5}}, {}, Events{{LaneSpeed0, 10}}, {}}},
        {"#00184:fe", {Events{{LaneSpeed3, 0xfe}}, {}, {}, {}}},
        {"#00185:0100", {Events{{VerticalSet, 0}}, {}, {}, {}}},
        {"#00185:03", {Events{{VerticalSet, 128}}, {}, {}, {}}},
        {"#00186:0cff", {Events{{LoopMark, 12}}, {}, {}, {}}},
        {"#00187:00020", {{}, Events{{VerticalGlide, 2, -1}}, {}, {}}},
        {"#00188:04", {Events{{VerticalGlide, 4, 1}}, {}, {}, {}}},
        {"#00189:01", {Events{{DestroyStop, 1}}, {}, {}, {}}},
        {"#0018a:1f", {Events{{DestroyLoop, 0x1f}}, {}, {}, {}}},
        {"#0018B:0003", {{}, Events{{DangerCell, 3}}, {}, {}}},
        {"#0018c:02", {Events{{Music, 2}}, {}, {}, {}}},
        {"#00173:0200", {Events{{VerticalMove, 2, 128}}, {}, {}, {}}},
        {"#00170:04", {Events{{VerticalMove, 4, 0}}, {}, {}, {}}},
        {"#00171:04", {Events{{VerticalMove, 4, 0}}, {}, {}, {}}},
        {"#0017:04", {}},
        {"#0017_:04", {}},
        {"#0018d:04", {}},
        {"#001ff:04", {}},
        {"#00180:-1", {Events{{SpeedChange, -1}}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        StageUnderTest t;
        t.Read({c.line});
        // The measure is created and counted even when the channel is unknown and no event
        // results.
        ASSERT_EQ(t.stage.Measures.size(), 2u) << c.line;
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(t.Slot(1, slot), slot < static_cast<int>(c.slots.size()) ? c.slots[slot] : Events{})
                << c.line << " slot " << slot;
        EXPECT_EQ(t.stage.HighestMeasure, 2) << c.line;
    }
}

// The blank middle group still uses up measure 5, so 02 lands in measure 6.
TEST(StageScript, GroupsGoToSuccessiveMeasuresAndEmptyOnesStillCount) {
    StageUnderTest t;
    t.Read({"#00480:01 , ,02"});
    EXPECT_EQ(t.Slot(4, 0), (Events{{SpeedChange, 1}}));
    EXPECT_TRUE(t.Slot(5, 0).empty());
    EXPECT_EQ(t.Slot(6, 0), (Events{{SpeedChange, 2}}));
    EXPECT_EQ(t.stage.HighestMeasure, 7);
}

TEST(StageScript, EnemyCellsSpawnEnemiesAndDangerBeacons) {
    StageUnderTest t;
    t.Read({"#BOSS X3", "#001e1:3a00x395", "#002e1:Z8z4", "#003e1:9z"});
    EXPECT_EQ(t.Slot(1, 0), (Events{{EnemySpawn, '3' * 256 + 'a', 0, 0, -1}}));
    EXPECT_TRUE(t.Slot(1, 1).empty());
    // This code equals the "#BOSS" code, so the event's third field is 1; other enemies carry 0.
    EXPECT_EQ(t.Slot(1, 2), (Events{{EnemySpawn, 'x' * 256 + '3', 1, 0, -1}}));
    // A leading 9 makes a danger beacon instead of an enemy, and the second character is a base-36
    // digit: 5 is 5, z is 35.
    EXPECT_EQ(t.Slot(1, 3), (Events{{DangerCell, 5, 0, 0, -1}}));
    EXPECT_EQ(t.Slot(2, 0), (Events{{EnemySpawn, 'z' * 256 + '8', 0, 0, -1}}));
    EXPECT_EQ(t.Slot(2, 1), (Events{{EnemySpawn, 'z' * 256 + '4', 0, 0, -1}}));
    EXPECT_EQ(t.host.effectsLoaded, (std::vector<int>{19, 24, 28}));
    EXPECT_EQ(t.Slot(3, 0), (Events{{DangerCell, 35, 0, 0, -1}}));
}

// LOOP, DESTROY=LOOP and DESTROY=BOSS count back from their own measure and store measure - 1 -
// count: LOOP=2 in measure 10 gives 7. The extra 1 is there because CurrentMeasure runs one behind
// the timeline measure whose events are due, so 7 replays from measure 8. The numbered channel 86
// stores its cell as written.
TEST(StageScript, EventCommandsBuildTheirEvents) {
    struct Case {
        const char* item;
        Events events; // in beat slot 0 of measure 10
    };
    // Command names are case-sensitive, unlike channel names. YPOS accepts row 0 as -64, but YMOVE
    // to row 0 is dropped. BGSTEPSCROLL negates its last two numbers, and INT_MIN becomes INT_MAX
    // because its negative does not fit an int; if the second number is unreadable, the third is
    // ignored too.
    const Case cases[] = {
        {"LOOP=2", {{LoopMark, 7}}},
        {"LOOP=", {{LoopMark, 9}}},
        {"STAGECLEAR now", {{StageClear}}},
        {"DESTROY=STOP", {{DestroyStop}}},
        {"DESTROY=LOOP 4", {{DestroyLoop, 5}}},
        {"DESTROY=BOSS3", {{DestroyBoss, 6}}},
        {"DESTROY= STOP", {}},
        {"DESTROY=WAIT", {}},
        {"YMOVE=3/8", {{VerticalMove, 8, 128}}},
        {"YMOVE=3 / 8", {{VerticalMove, 8, 128}}},
        {"YMOVE=3", {{VerticalMove, 0, 128}}},
        {"YMOVE=0/8", {}},
        {"YMOVE=x/8", {}},
        {"YPOS=0", {{VerticalSet, -64}}},
        {"YPOS=4", {{VerticalSet, 192}}},
        {"SPEED=6", {{SpeedChange, 6}}},
        {"SPEED=255", {}},
        {"SPEED=", {}},
        {"BGSCROLL=-30", {{BackgroundScroll, 0, -30}}},
        {"BGLOOP=45", {{BackgroundLoopScroll, 0, 45}}},
        {"BGSTEPSCROLL=2/3/4", {{BackgroundStepScroll, 2, -3, -4}}},
        {"BGSTEPSCROLL=2/x/4", {{BackgroundStepScroll, 2, 0, 0}}},
        {"BGSTEPSCROLL=-2147483648/-2147483648/9", {{BackgroundStepScroll, INT_MIN, INT_MAX, -9}}},
        {"BGWAVESCROLL=8:3:2", {{BackgroundWave, 8, 3, 2}}},
        {"DANGER=100/200", {{DangerAt, 100, 200}}},
        {"DANGER=100", {{DangerAt, 100, 0}}},
        {"WARNING!", {{BossWarning}}},
        {"HELLO=1", {}},
        {"loop=2", {}},
    };
    for (const Case& c : cases) {
        StageUnderTest t;
        t.Read({std::string("#010xx:") + c.item});
        ASSERT_EQ(t.stage.Measures.size(), 11u) << c.item;
        EXPECT_EQ(t.Slot(10, 0), c.events) << c.item;
        EXPECT_EQ(t.stage.HighestMeasure, 11) << c.item;
    }
}

// The empty item keeps its place, so WARNING goes to measure 22. The second line starts at measure
// 20 again and appends behind the first line's events; its LOOP=1 stores 20 - 1 - 1 = 18.
TEST(StageScript, EventItemsTakeOneMeasureEach) {
    StageUnderTest t;
    t.Read({"#020xx:STAGECLEAR,,WARNING", "#020xx:LOOP=1 , SPEED=3"});
    EXPECT_EQ(t.Slot(20, 0), (Events{{StageClear}, {LoopMark, 18}}));
    EXPECT_EQ(t.Slot(21, 0), (Events{{SpeedChange, 3}}));
    EXPECT_EQ(t.Slot(22, 0), (Events{{BossWarning}}));
    EXPECT_GE(t.stage.HighestMeasure, 23);
}

// Each new name takes the next sound slot and is loaded once; "ONE" matches the header's "one"
// without regard to case and reuses slot 0. A NOMISS time that is absent or unreadable becomes 60.
TEST(StageScript, MusicEventsShareStageSoundSlots) {
    StageUnderTest t;
    t.Read({"#BGM one", "#001xx:BGM= two,BGM=ONE,NOMISS=three:600,NOMISS= four ,NOMISS=five:x"});
    EXPECT_EQ(t.Slot(1, 0), (Events{{Music, 1}}));
    EXPECT_EQ(t.Slot(2, 0), (Events{{Music, 0}}));
    EXPECT_EQ(t.Slot(3, 0), (Events{{NoMiss, 600, 2}}));
    EXPECT_EQ(t.Slot(4, 0), (Events{{NoMiss, 60, 3}}));
    EXPECT_EQ(t.Slot(5, 0), (Events{{NoMiss, 60, 4}}));
    // Blanks after "NOMISS=" belong to the name.
    EXPECT_EQ(t.host.music, (std::vector<std::string>{"sound/one/one", "sound/two/two", "sound/three/three",
                                                      "sound/ four/ four", "sound/five/five"}));
}

} // namespace
