#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <numeric>

#include "PlayTestSupport.h"

namespace {

using Spawn = RecordingPieces::Spawn;

// A play scene with a stage whose timeline the tests write directly, stepped frame by frame
// without a main frame (nothing is drawn, no keys are read).
class StageStepTest : public testing::Test {
protected:
    void SetUp() override {
        pieces.spawns.clear();
        pieces.calls.clear();
        pieces.scenery.clear();
        pieces.dressed = 0;
        pieces.frame = 0;
        SetPlayPieces(&pieces);
        scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(1); // no such file here: an empty stage
        stage().Reset();
        pieces.stage = &stage();
    }
    void TearDown() override {
        scene.reset();
        SetPlayPieces(nullptr);
        PauseFlag = CutInFreezeFlag = 0;
    }
    CTaviskSTGStage& stage() { return *scene->Stage; }
    void Add(int measure, int slot, StageEvent event) {
        stage().EnsureMeasure(measure);
        stage().Measures[measure].BeatSlots[slot].push_back(event);
    }
    // An enemy event whose code tells where it was placed: measure digit, slot digit.
    void AddSpawn(int measure, int slot) {
        Add(measure, slot, {EnemySpawn, ('0' + measure) * 256 + '0' + slot, 0, 0, 0});
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            stage().Step();
            ++pieces.frame;
        }
    }
    std::vector<int> SpawnFrames() const {
        std::vector<int> frames;
        for (const Spawn& s : pieces.spawns) frames.push_back(s.frame);
        return frames;
    }

    RecordingPieces pieces;
    std::unique_ptr<CTaviskSTGPlayScene> scene;
};

TEST_F(StageStepTest, EventsRunAtTheirBeatSlotsAndMeasureZeroNever) {
    for (int measure = 0; measure < 3; ++measure)
        for (int slot = 0; slot < 4; ++slot) AddSpawn(measure, slot);
    Run(330);
    // At 4 pixels a frame a slot is 40 frames and a measure 160; timeline measure 1 starts on
    // the first frame.
    const std::vector<Spawn> expected = {
        {0, 1, 0, '1', '0', false, 0, 0, 0},   {40, 1, 1, '1', '1', false, 0, 0, 0},
        {80, 1, 2, '1', '2', false, 0, 0, 0},  {120, 1, 3, '1', '3', false, 0, 0, 0},
        {160, 2, 0, '2', '0', false, 0, 0, 0}, {200, 2, 1, '2', '1', false, 0, 0, 0},
        {240, 2, 2, '2', '2', false, 0, 0, 0}, {280, 2, 3, '2', '3', false, 0, 0, 0},
    };
    EXPECT_EQ(pieces.spawns, expected);
    EXPECT_EQ(stage().CurrentMeasure, 2);
    EXPECT_EQ(stage().MeasureX, 330 * 4 - 2 * 640);
}

TEST_F(StageStepTest, ScrollAndSlotsAtChosenFrames) {
    struct Case {
        int frames, measure, measureX, lastSlot;
    };
    const Case cases[] = {{1, 0, 4, 0}, {40, 0, 160, 0}, {41, 0, 164, 1}, {160, 0, 640, 3}, {161, 1, 4, 0}};
    for (const Case& c : cases) {
        SetUp();
        AddSpawn(5, 0);
        Run(c.frames);
        EXPECT_EQ(stage().CurrentMeasure, c.measure) << c.frames;
        EXPECT_EQ(stage().MeasureX, c.measureX) << c.frames;
        EXPECT_EQ(stage().LastBeatSlot, c.lastSlot) << c.frames;
        TearDown();
    }
}

TEST_F(StageStepTest, SpeedZeroHoldsTheSlotsAndRunsNothingTwice) {
    AddSpawn(1, 0);
    Add(1, 1, {SpeedChange, 0, 0, 0, 0});
    AddSpawn(1, 1);
    AddSpawn(1, 2);
    Run(400);
    EXPECT_EQ(SpawnFrames(), (std::vector<int>{0, 40}));
    EXPECT_EQ(stage().MeasureX, 160);
}

TEST_F(StageStepTest, LoopInTheLastMeasureRepeatsItsEventsButNotConsumedOnes) {
    AddSpawn(1, 0);
    AddSpawn(2, 0);
    Add(2, 1, {LoopMark, 1, 0, 0, 0});
    Add(2, 2, {StageClear, 0, 0, 0, 0});
    Run(500);
    EXPECT_EQ(SpawnFrames(), (std::vector<int>{0, 160, 320, 480}));
    EXPECT_EQ(stage().Measures[2].BeatSlots[2][0].type, ConsumedEventType);
    // The clear it started has run on since.
    EXPECT_TRUE(stage().ClearReached);
}

TEST_F(StageStepTest, SpawningStoppedSilencesTheTimeline) {
    AddSpawn(1, 0);
    AddSpawn(1, 1);
    Run(1);
    scene->SpawningStopped = true;
    Run(60);
    EXPECT_EQ(SpawnFrames(), (std::vector<int>{0}));
}

TEST_F(StageStepTest, ListBackgroundsCutTheMeasureAndStayInRange) {
    stage().EnsureMeasure(2);
    stage().MeasureBackgrounds[1] = {7, 8, 9, 10};
    Run(1);
    EXPECT_EQ(stage().CurrentBackground, 7);
    Run(79); // MeasureX 316 at the last step: part 1
    EXPECT_EQ(stage().CurrentBackground, 8);
    Run(41); // 480: part 3
    EXPECT_EQ(stage().CurrentBackground, 10);

    // A scroll speed set past the reader's range sends MeasureX below 0; the list index stays
    // inside the list.
    SetUp();
    stage().EnsureMeasure(2);
    stage().MeasureBackgrounds[1] = {7, 8, 9, 10};
    stage().ScrollSpeed = -50;
    Run(3);
    EXPECT_LT(stage().MeasureX, 0);
    EXPECT_EQ(stage().CurrentBackground, 7);
}

TEST_F(StageStepTest, TimedSwitchesAndNoMissPeriod) {
    stage().EnsureMeasure(3);
    Add(1, 0, {BackgroundSwitch, 3, 5, 0, 0});
    Add(1, 0, {BackgroundSwitch, 1, 6, 0, 0});
    Add(1, 0, {NoMiss, 10, -1, 0, 0});
    // Switches count before the beat slots run, so they start counting the frame after.
    Run(1);
    EXPECT_EQ(stage().CurrentBackground, -1);
    Run(1);
    EXPECT_EQ(stage().CurrentBackground, 6);
    Run(2);
    EXPECT_EQ(stage().CurrentBackground, 5);
    EXPECT_TRUE(stage().BackgroundSwitches.empty());
    Run(6);
    EXPECT_EQ(pieces.calls, (std::vector<std::string>{}));
    Run(1);
    EXPECT_EQ(pieces.calls, (std::vector<std::string>{"bonus 40000"}));
    Run(20);
    EXPECT_EQ(stage().NoMissCountdown, -1);
    EXPECT_EQ(pieces.calls.size(), 1u);
}

TEST_F(StageStepTest, NormalClockHurriesOnceAndRunsOut) {
    stage().TimeLeft = 1202;
    Run(2);
    EXPECT_EQ(pieces.calls, (std::vector<std::string>{"hurry up"}));
    Run(5);
    EXPECT_EQ(pieces.calls.size(), 1u);
    stage().TimeLeft = 1;
    Run(1);
    EXPECT_TRUE(stage().TimeOver);
    // Paused, a normal clock stands still.
    stage().TimeLeft = 500;
    stage().TimeOver = false;
    PauseFlag = 1;
    Run(10);
    EXPECT_EQ(stage().TimeLeft, 500);
}

TEST_F(StageStepTest, ScoreAttackClockRunsWhilePausedAndEndsTheRun) {
    stage().ScoreAttack = true;
    stage().TimeLeft = 3;
    PauseFlag = 1;
    Run(3);
    EXPECT_EQ(stage().TimeLeft, 0);
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_TRUE(scene->SpawningStopped);
    // The run end (30) passes on to its pause in the frame that set it.
    EXPECT_EQ(stage().RunState, 31);
    // With no time left a score-attack stage stops scrolling.
    const int x = stage().MeasureX;
    Run(5);
    EXPECT_EQ(stage().MeasureX, x);
}

TEST_F(StageStepTest, AFarLoopTargetLeavesTheTimelineForGood) {
    stage().SetScrollSpeed(639);
    Add(1, 0, {LoopMark, INT_MAX, 0, 0, 0});
    AddSpawn(1, 1);
    Run(20);
    // The counters stop far past the timeline instead of running out of range.
    EXPECT_EQ(stage().CurrentMeasure, CTaviskSTGStage::FarthestMeasure);
    EXPECT_EQ(pieces.spawns.size(), 1u);
}

TEST_F(StageStepTest, ExtremeSwitchesAndListsPickTheirBackground) {
    // A switch whose delay is long past switches on its first count.
    Add(1, 0, {BackgroundSwitch, INT_MIN, 7, 0, 0});
    Run(2);
    EXPECT_EQ(stage().CurrentBackground, 7);
    EXPECT_TRUE(stage().BackgroundSwitches.empty());
    // A list so long that the position times its length leaves int still picks by position.
    std::vector<int>& list = stage().MeasureBackgrounds[1];
    list.resize(4'000'000);
    std::iota(list.begin(), list.end(), 0);
    stage().MeasureX = 600;
    Run(1);
    EXPECT_EQ(stage().CurrentBackground, 3'750'000);
}

TEST_F(StageStepTest, VerticalMovesStopAtTheirTarget) {
    struct Case {
        int from, target, speed, frames, expected;
    };
    const Case cases[] = {{0, 10, 4, 2, 8},          {0, 10, 4, 3, 10}, {20, 5, 10, 1, 10},
                          {20, 5, 10, 5, 5},         {3, 3, 2, 1, 3},   {100, INT_MAX - 5, INT_MAX, 1, INT_MAX - 5},
                          {-100, INT_MIN + 5, INT_MAX, 1, INT_MIN + 5}};
    for (const Case& c : cases) {
        stage().VerticalOffset = c.from;
        stage().VerticalTarget = c.target;
        stage().VerticalSpeed = c.speed;
        Run(c.frames);
        EXPECT_EQ(stage().VerticalOffset, c.expected) << c.from << " -> " << c.target;
        if (c.expected == c.target) {
            EXPECT_EQ(stage().VerticalSpeed, 0);
        }
    }
}

// The scenery of measure b is placed when b comes one screen ahead; a picture with an enemy
// code spawns through the factory instead.
class StageSceneryTest : public StageStepTest {
protected:
    void SetUp() override {
        StageStepTest::SetUp();
        pieces.makeScenery = true;
        plane.CreateBlank(40, 20);
        anim = scene->AnimeTable->AddAnimation();
        scene->AnimeTable->AddFrame(anim, &plane, nullptr, 1);
        stage().EnsureMeasure(3);
    }
    CFastPlane plane;
    int anim = -1;
};

TEST_F(StageSceneryTest, PicturesArePlacedByLaneWithTheirMeasureOffset) {
    for (int lane = 0; lane < 4; ++lane)
        stage().MeasureScenery[1].push_back({anim, 1, lane, 100, 50 + lane, 0, 0, 0});
    stage().MeasureScenery[2].push_back({anim, 0, 0, 10, 0, 0, 0, 0});
    Run(1);
    ASSERT_EQ(pieces.scenery.size(), 4u);
    struct Expected {
        int layer, kind;
    };
    const Expected expected[] = {{14, ObjectKind::Decoration}, {13, ObjectKind::Decoration},
                                 {12, ObjectKind::SolidScenery}, {4, ObjectKind::Decoration}};
    for (int lane = 0; lane < 4; ++lane) {
        const CTaviskSTGObjectMove& object = *pieces.scenery[lane];
        EXPECT_EQ(object.layer, expected[lane].layer) << lane;
        EXPECT_EQ(object.kind, expected[lane].kind) << lane;
        // Placed one screen ahead, then one step of 240 px/s to the left (the remainder
        // carries the last fraction of a pixel).
        EXPECT_NEAR(object.x, 100 + 640 - 4, 1) << lane;
        EXPECT_EQ(object.y, 50 + lane) << lane;
        EXPECT_EQ(object.image, &plane) << lane;
    }
    // The solid lane takes the body damage of stage level 1 and the hit box of its shape
    // (1: the top-right corner, 40 % of 40 x 20).
    const CTaviskSTGObjectMove& solid = *pieces.scenery[2];
    EXPECT_EQ(solid.power, 18);
    EXPECT_EQ(solid.hp, 0x10000000);
    EXPECT_EQ(solid.hit.left, 24);
    EXPECT_EQ(solid.hit.top, 0);
    EXPECT_EQ(solid.hit.right, 40);
    EXPECT_EQ(solid.hit.bottom, 8);
    EXPECT_TRUE(platform::IsEmptyRect(pieces.scenery[0]->hit));

    Run(159);
    EXPECT_EQ(pieces.scenery.size(), 4u) << "measure 2 comes one screen ahead at the measure change";
    Run(1);
    ASSERT_EQ(pieces.scenery.size(), 5u);
    EXPECT_NEAR(pieces.scenery[4]->x, 10 + 640 - 4, 1);
}

TEST_F(StageSceneryTest, RecordsAtTheEdgesOfTheNumbersStayAtTheirEdge) {
    stage().SetLayerSpeed(1, -1.0);
    stage().MeasureScenery[1].push_back({anim, 0, 0, INT_MAX, 0, 0, 0, 0});
    stage().MeasureScenery[1].push_back({anim, 0, 1, INT_MIN, 0, 0, 0, 0});
    stage().MeasureScenery[1].push_back({-1, 0, 0, INT_MAX, 0, 'a' << 16 | '1' << 8 | SceneryEnemyMark, 0, 0});
    Run(1);
    ASSERT_EQ(pieces.scenery.size(), 2u);
    EXPECT_GT(pieces.scenery[0]->x, 0) << "far right, not wrapped round to the left";
    EXPECT_LT(pieces.scenery[1]->x, 0) << "far left, not wrapped round to the right";
    ASSERT_EQ(pieces.spawns.size(), 1u);
    EXPECT_EQ(pieces.spawns[0].x, INT_MAX);
}

TEST_F(StageSceneryTest, HugeLaneRatesStillMoveTheirSceneryLeft) {
    stage().SetLayerSpeed(0, 1e300);
    EXPECT_EQ(stage().LaneRates[0], CTaviskSTGStage::MaxLaneRate);
    stage().MeasureScenery[1].push_back({anim, 0, 0, 100, 0, 0, 0, 0});
    Run(1);
    ASSERT_EQ(pieces.scenery.size(), 1u);
    EXPECT_NEAR(pieces.scenery[0]->x, 740 - CTaviskSTGStage::MaxLaneRate / 60, 1);
}

TEST_F(StageSceneryTest, ReverseLanesEnterFromTheLeft) {
    stage().SetLayerSpeed(1, -1.0);
    stage().MeasureScenery[1].push_back({anim, 0, 1, 100, 0, 0, 0, 0});
    Run(1);
    ASSERT_EQ(pieces.scenery.size(), 1u);
    EXPECT_NEAR(pieces.scenery[0]->x, 100 - 640 + 4, 1);
}

TEST_F(StageSceneryTest, PictureEnemiesSpawnAndTakeTheirPictureOnlyWhenTheyHaveOne) {
    const int code = 'a' << 16 | '1' << 8 | SceneryEnemyMark;
    stage().MeasureScenery[1].push_back({anim, 0, 2, 100, 60, code, 1, 0});
    stage().MeasureScenery[1].push_back({-1, 0, 0, 30, 70, code, 0, 0}); // an "#ENEMY" cell
    pieces.makeEnemies = true;
    Run(1);
    ASSERT_EQ(pieces.spawns.size(), 2u);
    EXPECT_EQ(pieces.spawns[0], (Spawn{0, 1, 0, 'a', '1', true, 2, 740, 60}));
    EXPECT_EQ(pieces.spawns[1], (Spawn{0, 1, 0, 'a', '1', false, 0, 670, 70}));
    EXPECT_EQ(pieces.dressed, 1);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(12), 0u);

    // With spawning stopped the picture stays scenery; the cell without a picture makes nothing.
    SetUp();
    stage().MeasureScenery[1].push_back({anim, 0, 2, 100, 60, code, 1, 0});
    stage().MeasureScenery[1].push_back({-1, 0, 0, 30, 70, code, 0, 0});
    scene->SpawningStopped = true;
    Run(1);
    EXPECT_TRUE(pieces.spawns.empty());
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(12), 1u);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(14), 0u);
}

} // namespace

namespace {

// Backgrounds drawn onto a screen-sized plane: a 1280 x 384 picture whose pixels hold their
// own column number, so the screen's pixels tell which column landed where.
class StageBackgroundTest : public StageStepTest {
protected:
    void SetUp() override {
        StageStepTest::SetUp();
        auto picture = std::make_unique<CFastPlane>();
        picture->CreateBlank(Width, 384);
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < Width; ++x) picture->SetPixel(x, y, static_cast<CFastPlane::Pixel>(x + 1));
        stage().Backgrounds.push_back(std::move(picture));
        stage().CurrentBackground = 0;
        stage().BackgroundHeight = 384;
        screen.CreateBlank(640, 480);
    }
    // The picture column shown at screen x (0: not drawn from the picture).
    int Column(int x, int y = 10) const { return static_cast<int>(screen.GetPixel(x, y)) - 1; }
    static constexpr int Width = 1280;
    CFastPlane screen;
};

TEST_F(StageBackgroundTest, ScrollForwardBackwardAndAround) {
    struct Case {
        const char* name;
        bool loop;
        int speed, startX;
        // Columns at screen x 0, 100 and 639, then BackgroundX and BackgroundSpeed afterwards.
        int at0, at100, at639, afterX, afterSpeed;
    };
    const Case cases[] = {
        {"forward", false, 120, 100 * 60, 100, 200, 739, 100 * 60 + 120, 120},
        {"stops at the end", false, 120, 700 * 60, 640, 740, 1279, 640 * 60 + 0, 0},
        {"loop joins the start", true, 120, 1000 * 60, 1000, 1100, 359, 1000 * 60 + 120, 120},
        {"loop wraps", true, 120, 1280 * 60, 0, 100, 639, 120, 120},
        {"reverse stops at the start", false, -120, 1 * 60, 1, 101, 640, 0, 0},
        {"reverse loop before the start", true, -120, -100 * 60, 1180, 0, 539, -100 * 60 - 120, -120},
    };
    for (const Case& c : cases) {
        stage().BackgroundLoop = c.loop;
        stage().BackgroundSpeed = c.speed;
        stage().BackgroundX = c.startX;
        screen.SetFillColour(0);
        screen.FillArea(nullptr);
        stage().DrawBackground(&screen);
        EXPECT_EQ(Column(0), c.at0) << c.name;
        EXPECT_EQ(Column(100), c.at100) << c.name;
        EXPECT_EQ(Column(639), c.at639) << c.name;
        EXPECT_EQ(stage().BackgroundX, c.afterX) << c.name;
        EXPECT_EQ(stage().BackgroundSpeed, c.afterSpeed) << c.name;
        EXPECT_EQ(Column(0, 400), -1) << c.name << ": the HUD band is not touched";
    }
}

TEST_F(StageBackgroundTest, FrozenHoldsTheScroll) {
    stage().BackgroundSpeed = 120;
    CutInFreezeFlag = 1;
    stage().DrawBackground(&screen);
    EXPECT_EQ(stage().BackgroundX, 0);
    EXPECT_EQ(Column(5), 5);
}

TEST_F(StageBackgroundTest, VerticalOffsetAndBlackBelowAndZeroHeight) {
    screen.SetFillColour(0x123456);
    screen.FillArea(nullptr);
    const auto filled = screen.GetPixel(0, 0);
    stage().VerticalOffset = 100;
    stage().BackgroundHeight = 0; // the picture draws nothing; the fill below still applies
    stage().DrawBackground(&screen);
    EXPECT_EQ(screen.GetPixel(0, 10), filled);
    EXPECT_EQ(screen.GetPixel(0, 283), filled);
    EXPECT_EQ(screen.GetPixel(0, 284), 0u);
    EXPECT_EQ(screen.GetPixel(639, 383), 0u);
    EXPECT_EQ(screen.GetPixel(0, 384), filled);

    stage().BackgroundHeight = 384;
    stage().BgYMove = 32768; // half as far
    stage().DrawBackground(&screen);
    EXPECT_EQ(static_cast<int>(screen.GetPixel(7, 0)) - 1, 7);
    EXPECT_EQ(screen.GetPixel(0, 334), 0u);

    // Without a background the whole field is black.
    stage().CurrentBackground = -1;
    stage().DrawBackground(&screen);
    EXPECT_EQ(screen.GetPixel(300, 0), 0u);
    EXPECT_EQ(screen.GetPixel(300, 400), filled);
}

TEST_F(StageBackgroundTest, StepScrollStripsMoveAtTheirOwnSpeeds) {
    Add(1, 0, {BackgroundStepScroll, 368, 60, 60, 0}); // two strips: rows 368..375 and 376..383
    Run(1);
    ASSERT_EQ(stage().ScrollMode, 3);
    // The frame's own draw came before its event, so this is the strips' first.
    stage().DrawBackground(&screen);
    EXPECT_EQ(stage().StripOffsets, (std::vector<int>{60, 120}));
    // Strip 0 has moved 1 pixel, strip 1 two; both wrap around the picture.
    EXPECT_EQ(Column(1, 370), 0);
    EXPECT_EQ(Column(2, 380), 0);
    EXPECT_EQ(Column(0, 370), Width - 1);

    // Speeds as large as a script may write keep the strips inside the picture.
    stage().StripSpeed = INT_MAX;
    stage().StripSpeedStep = INT_MAX;
    for (int i = 0; i < 50; ++i) stage().DrawBackground(&screen);
    for (int offset : stage().StripOffsets) EXPECT_LT(std::abs(offset), Width * 60);
}

TEST_F(StageBackgroundTest, ExtremeVerticalOffsetsKeepThePictureOffTheField) {
    screen.SetFillColour(0x123456);
    screen.FillArea(nullptr);
    const auto filled = screen.GetPixel(0, 0);
    // 2^18 rows followed 16384 times over: 2^32 rows above, nothing of it on the field.
    stage().VerticalOffset = 1 << 18;
    stage().BgYMove = 1 << 30;
    stage().DrawBackground(&screen);
    EXPECT_EQ(screen.GetPixel(5, 0), 0u);
    EXPECT_EQ(screen.GetPixel(5, 383), 0u);

    // Far below, wave lines too.
    screen.SetFillColour(0x123456);
    screen.FillArea(nullptr);
    stage().VerticalOffset = -CTaviskSTGStage::MaxVerticalOffset;
    stage().BgYMove = INT_MAX;
    stage().DrawStyle = 4;
    stage().DrawBackground(&screen);
    EXPECT_EQ(screen.GetPixel(5, 0), filled);
    EXPECT_EQ(screen.GetPixel(5, 383), filled);

    // Strips from the farthest row above the picture, with the world moved down.
    stage().DrawStyle = 0;
    stage().BgYMove = 65536;
    Add(1, 0, {VerticalSet, 576, 0, 0, 0});
    Add(1, 0, {BackgroundStepScroll, INT_MIN, 60, 60, 0});
    Run(1);
    ASSERT_EQ(stage().VerticalOffset, 576);
    stage().DrawBackground(&screen);
    EXPECT_EQ(screen.GetPixel(5, 0), 0u);
    EXPECT_EQ(screen.GetPixel(5, 383), 0u);
    for (int offset : stage().StripOffsets) EXPECT_EQ(offset, 0) << "no strip lies inside the picture";
}

TEST_F(StageBackgroundTest, StripsFromAboveThePictureReachItsLastRow) {
    screen.SetFillColour(0x123456);
    screen.FillArea(nullptr);
    Add(1, 0, {BackgroundStepScroll, -16, 0, 0, 0});
    Run(1);
    stage().DrawBackground(&screen);
    // Strips 0 and 1 lie above the picture; strip 2 starts at its top, strip 49 ends at its end.
    EXPECT_EQ(stage().StripOffsets.size(), 50u);
    for (int y : {0, 200, 367, 368, 383}) EXPECT_EQ(Column(5, y), 5) << y;
}

TEST_F(StageBackgroundTest, WaveLinesShiftBySine) {
    stage().Measures.clear();
    Add(1, 0, {BackgroundWave, 10, 128, 0, 0});
    Run(1);
    ASSERT_EQ(stage().DrawStyle, 4);
    stage().DrawBackground(&screen);
    // Line 0 at phase 0 is not shifted; line 2 at phase 128 (a quarter turn) by 10 pixels.
    EXPECT_EQ(Column(0, 0), 0);
    EXPECT_EQ(Column(10, 2), 0);
    EXPECT_EQ(Column(0, 4), 0);

    // Phases as large as a script may write stay on the table.
    stage().WavePhasePerLine = INT_MAX;
    stage().WavePhasePerFrame = INT_MAX;
    stage().WaveAmplitude = INT_MAX;
    for (int i = 0; i < 3; ++i) stage().DrawBackground(&screen);
    EXPECT_GE(stage().WavePhase, 0);
    EXPECT_LT(stage().WavePhase, 512);
}

TEST_F(StageBackgroundTest, HugeScrollSpeedsStayInRange) {
    for (int speed : {INT_MAX, INT_MIN}) {
        for (bool loop : {false, true}) {
            stage().BackgroundLoop = loop;
            stage().BackgroundSpeed = speed;
            stage().BackgroundX = 0;
            for (int i = 0; i < 4; ++i) stage().DrawBackground(&screen);
        }
    }
    // The sanitizer build checks the sums; a forward scroll still stops at the picture's end.
    stage().BackgroundLoop = false;
    stage().BackgroundSpeed = INT_MAX;
    stage().BackgroundX = 0;
    for (int i = 0; i < 3; ++i) stage().DrawBackground(&screen);
    EXPECT_EQ(stage().BackgroundX, (Width - 640) * 60);
    EXPECT_EQ(stage().BackgroundSpeed, 0);
}

TEST_F(StageStepTest, DestroyWaitsHoldTheScrollOrLoopUntilTheFieldIsEmpty) {
    auto* enemy = new CTaviskSTGObjectMove();
    enemy->AddToList(TypedList::Enemies);
    Add(1, 1, {DestroyStop, 0, 0, 0, 0});
    Run(100);
    EXPECT_EQ(stage().ScrollSpeed, 0);
    EXPECT_EQ(stage().MeasureX, 160);
    enemy->Kill();
    CGameObjectBase::DeleteDead();
    Run(1);
    EXPECT_EQ(stage().ScrollSpeed, 4);
    EXPECT_EQ(stage().DestroyWait, 0);

    SetUp();
    enemy = new CTaviskSTGObjectMove();
    enemy->AddToList(TypedList::Enemies);
    Add(1, 0, {DestroyBoss, 0, 0, 0, 0});
    AddSpawn(1, 2);
    Run(500);
    // Measure 1 runs again and again (its unconsumed events with it) while the boss lives.
    EXPECT_EQ(SpawnFrames(), (std::vector<int>{80, 240, 400}));
    EXPECT_EQ(stage().Measures[1].BeatSlots[0][0].type, ConsumedEventType);
    enemy->Kill();
    CGameObjectBase::DeleteDead();
    Run(1);
    EXPECT_EQ(stage().DestroyWait, 4);
}

} // namespace
