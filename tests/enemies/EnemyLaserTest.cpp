#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "enemies/EnemyLaser.h"
#include "EnemyTestSupport.h"

namespace {

constexpr std::uint32_t BeamColour = 0x304050;

// A laser's frames drawn onto a black target; the beam picture is 400 x 26 by default.
class EnemyLaserTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        effects.pictures[3] = TestPlane(400, 26, BeamColour);
    }
    // One frame's draw step, with the play field drawn or skipped.
    void DrawFrame(CTaviskSTGEnemyLaser& laser, bool drawn = true) {
        PlayFieldClip = drawn ? &PlayFieldRect : &EmptyClipRect;
        target.FillArea(nullptr);
        laser.Draw(&target);
        PlayFieldClip = &PlayFieldRect;
    }
    // The rows of the target the beam lit in its first column, as [first, last].
    std::pair<int, int> LitRows(std::int32_t column) const {
        int first = -1, last = -1;
        for (int row = 0; row < 384; ++row)
            if (target.GetPixel(column, row) != 0) {
                if (first < 0) first = row;
                last = row;
            }
        return {first, last};
    }
    // What one frame leaves: counter, thickness, height, hit box bottom.
    static std::string Describe(const CTaviskSTGEnemyLaser& laser) {
        return std::to_string(laser.counter) + " " + std::to_string(laser.thickness) + " " +
               std::to_string(laser.y) + " " + std::to_string(laser.hit.bottom) + " " +
               std::to_string(laser.flicker);
    }
};

TEST_F(EnemyLaserTest, ReachesFromItsEmitterAndHitsNothingAtFirst) {
    auto* left = new CTaviskSTGEnemyLaser(500, 200, true);
    EXPECT_EQ(left->x, 100) << "the beam covers 100..500";
    EXPECT_EQ(left->y, 0) << "placed on its first draw";
    auto* right = new CTaviskSTGEnemyLaser(500, 200, false);
    EXPECT_EQ(right->x, 500);
    for (CTaviskSTGEnemyLaser* laser : {left, right}) {
        EXPECT_EQ(laser->hit, (RECT{0, 0, 400, 0}));
        EXPECT_EQ(laser->kind, ObjectKind::EnemyLaser);
        EXPECT_EQ(laser->list, TypedList::EnemyBullets);
        EXPECT_EQ(laser->layer, 10);
        EXPECT_EQ(laser->power, RecordingEnemyHost::BodyPower) << "it hurts like an enemy body";
        EXPECT_EQ(laser->marks, (std::array<std::int32_t, 4>{30, 40, 80, 140}));
    }
}

// Counter after the frame's draw step -> drawn, thickness, top, hit box bottom. Counts 31,
// 34, 37, ... are left out and keep the frame before them; the swelling starts from
// nothing and grows toward 26 - 6 before it jumps to 26.
TEST_F(EnemyLaserTest, TimetableOverTheDefaultMarks) {
    struct Mark {
        std::int32_t counter;
        bool drawn;
        std::int32_t thickness;
        std::int32_t bottom;
    };
    const Mark marks[] = {
        {1, true, 6, 0},    {29, true, 6, 0},    {30, false, 0, 0},  {31, false, 0, 0},  {35, true, 10, 8},
        {39, true, 18, 14}, {40, false, 18, 14}, {41, true, 26, 20}, {78, true, 26, 20}, {79, false, 26, 20},
        {80, true, 26, 20}, {110, true, 13, 10}, {137, true, 1, 0},  {138, false, 0, 0}, {139, false, 0, 0},
    };
    auto* laser = new CTaviskSTGEnemyLaser(500, 200, true);
    std::size_t next = 0;
    for (std::int32_t frame = 1; frame <= 139; ++frame) {
        DrawFrame(*laser);
        ASSERT_EQ(laser->counter, frame);
        if (next == std::size(marks) || marks[next].counter != frame) continue;
        const Mark& m = marks[next++];
        EXPECT_EQ(laser->thickness, m.thickness) << frame;
        EXPECT_EQ(laser->y, 200 - m.thickness / 2) << frame;
        EXPECT_EQ(laser->hit.bottom, m.bottom) << frame;
        const auto [first, last] = LitRows(100);
        if (m.drawn) {
            EXPECT_EQ(first, 200 - m.thickness / 2) << frame;
            EXPECT_EQ(last, 200 - m.thickness / 2 + m.thickness - 1) << frame;
            EXPECT_EQ(LitRows(499).first, first) << frame << ": the whole length";
            EXPECT_EQ(LitRows(500).first, -1) << frame;
        } else {
            EXPECT_EQ(first, -1) << frame;
        }
    }
    EXPECT_EQ(next, std::size(marks));
    EXPECT_FALSE(laser->IsFinished());

    // 140 is a drawn count: the end comes on it, parked above the field, not drawn.
    DrawFrame(*laser);
    EXPECT_TRUE(laser->IsFinished());
    EXPECT_EQ(laser->y, CTaviskSTGEnemyLaser::ParkedY);
    EXPECT_EQ(LitRows(100).first, -1);
    EXPECT_TRUE(laser->alive) << "without kill at end it waits for its maker";
    for (int n = 0; n < 5; ++n)
        DrawFrame(*laser);
    EXPECT_EQ(laser->counter, 145) << "the counter runs on";
    EXPECT_EQ(laser->y, CTaviskSTGEnemyLaser::ParkedY);
}

TEST_F(EnemyLaserTest, SoundsWarnThenFireOnce) {
    auto* laser = new CTaviskSTGEnemyLaser(500, 200, true);
    std::vector<std::pair<std::int32_t, std::int32_t>> played; // counter, sound
    for (int frame = 1; frame <= 150; ++frame) {
        const std::size_t before = effects.sounds.size();
        DrawFrame(*laser);
        for (std::size_t i = before; i < effects.sounds.size(); ++i)
            played.emplace_back(laser->counter, effects.sounds[i]);
    }
    EXPECT_EQ(played, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 21}, {30, 22}}));
    EXPECT_EQ(laser->soundStage, 2);
}

TEST_F(EnemyLaserTest, KillAtEndEndsItOnItsLastMark) {
    auto* laser = new CTaviskSTGEnemyLaser(500, 200, true);
    laser->killAtEnd = true;
    for (int frame = 1; frame < 140; ++frame)
        DrawFrame(*laser);
    EXPECT_TRUE(laser->alive);
    DrawFrame(*laser);
    EXPECT_FALSE(laser->alive);
    const std::int32_t counter = laser->counter;
    DrawFrame(*laser);
    EXPECT_EQ(laser->counter, counter) << "a killed laser does nothing more";
}

// Skipped frames run the same logic; only the pixels stay away.
TEST_F(EnemyLaserTest, SkippedFramesKeepTheTimetable) {
    auto* drawn = new CTaviskSTGEnemyLaser(500, 100, true);
    auto* skipped = new CTaviskSTGEnemyLaser(500, 100, true);
    for (int frame = 1; frame <= 150; ++frame) {
        DrawFrame(*drawn);
        const bool skip = frame % 2 == 0;
        DrawFrame(*skipped, !skip);
        ASSERT_EQ(Describe(*skipped), Describe(*drawn)) << frame;
        if (skip) {
            EXPECT_EQ(LitRows(100).first, -1) << frame;
        }
    }
    EXPECT_EQ(skipped->soundStage, 2) << "sounds come on skipped frames too";
}

TEST_F(EnemyLaserTest, AFrozenGameHoldsTheBeamAndDrawsItEveryFrame) {
    auto* laser = new CTaviskSTGEnemyLaser(500, 200, true);
    for (int frame = 1; frame <= 34; ++frame)
        DrawFrame(*laser);
    ASSERT_EQ(laser->flicker, 2) << "count 34 is left out";
    ASSERT_EQ(laser->thickness, 6) << "count 33's";
    CutInFreezeFlag = 1;
    for (int frame = 0; frame < 5; ++frame) {
        DrawFrame(*laser);
        EXPECT_EQ(laser->counter, 34);
        EXPECT_EQ(laser->flicker, 2);
        EXPECT_EQ(laser->thickness, 8) << "count 34's: 4 x 20 / 10";
        EXPECT_NE(LitRows(100).first, -1) << "drawn while frozen, although its phase would hide it";
    }
    CutInFreezeFlag = 0;
    DrawFrame(*laser);
    EXPECT_EQ(laser->counter, 35);
    EXPECT_EQ(laser->thickness, 10);

    // Frozen in the warning, the counter stands too.
    auto* warning = new CTaviskSTGEnemyLaser(500, 300, true);
    DrawFrame(*warning);
    PauseFlag = 1;
    for (int frame = 0; frame < 40; ++frame)
        DrawFrame(*warning);
    EXPECT_EQ(warning->counter, 1);
    EXPECT_EQ(warning->soundStage, 1);
}

TEST_F(EnemyLaserTest, DelayedMarks) {
    CTaviskSTGEnemyLaser laser(500, 200, true);
    laser.DelayMarks(0, 30);
    laser.DelayMarks(2, 60);
    EXPECT_EQ(laser.marks, (std::array<std::int32_t, 4>{60, 70, 170, 230}));
    laser.DelayMarks(4, 10);
    laser.DelayMarks(-1, 10);
    EXPECT_EQ(laser.marks, (std::array<std::int32_t, 4>{60, 70, 170, 230}));
    EXPECT_EQ(laser.LastMark(), 230);
    laser.Kill();

    // A last mark on a left-out count is seen one frame later.
    auto* late = new CTaviskSTGEnemyLaser(500, 200, true);
    late->DelayMarks(3, 2);
    int frames = 0;
    while (!late->IsFinished() || late->y != CTaviskSTGEnemyLaser::ParkedY) {
        DrawFrame(*late);
        ASSERT_LT(++frames, 200);
    }
    EXPECT_EQ(frames, 143);
}

TEST_F(EnemyLaserTest, ItsMakerDragsTheCentreLine) {
    auto* laser = new CTaviskSTGEnemyLaser(500, 200, true);
    for (int frame = 1; frame <= 45; ++frame)
        DrawFrame(*laser);
    laser->centreY = 250;
    DrawFrame(*laser); // count 46 is left out: the beam stays where it was
    EXPECT_EQ(laser->y, 200 - 13);
    DrawFrame(*laser);
    EXPECT_EQ(laser->y, 250 - 13);
    EXPECT_EQ(LitRows(100).first, 250 - 13);
}

// Without its picture a laser has no size: nothing drawn, nothing hit, but the whole
// timetable runs, so its maker sees it end. Marks delayed into one another divide by at
// least 1.
TEST_F(EnemyLaserTest, AMissingPictureRunsTheTimetableUnseen) {
    effects.pictures[3] = nullptr;
    auto* laser = new CTaviskSTGEnemyLaser(500, 200, true);
    EXPECT_EQ(laser->x, 500);
    auto* squeezed = new CTaviskSTGEnemyLaser(500, 200, true);
    squeezed->DelayMarks(1, -10);
    squeezed->DelayMarks(3, -60);
    ASSERT_EQ(squeezed->marks, (std::array<std::int32_t, 4>{30, 30, 70, 70}));
    CTaviskSTGObjectMove ship;
    ship.SetImage(TestPlane(16, 16, 1), nullptr);
    ship.SetHitSize(16, 16);
    ship.SetPos(300, 192);
    for (int frame = 1; frame <= 140; ++frame) {
        DrawFrame(*laser);
        DrawFrame(*squeezed);
        EXPECT_EQ(LitRows(300).first, -1) << frame;
        EXPECT_FALSE(ship.HitTest(laser)) << frame;
    }
    EXPECT_TRUE(laser->IsFinished());
    EXPECT_TRUE(squeezed->IsFinished());

    // With the picture, the squeezed marks still swell and shrink without a division by 0.
    effects.pictures[3] = TestPlane(400, 26, BeamColour);
    auto* seen = new CTaviskSTGEnemyLaser(500, 200, true);
    seen->DelayMarks(1, -10);
    seen->DelayMarks(3, -60);
    bool hit = false;
    for (int frame = 1; frame <= 70; ++frame) {
        DrawFrame(*seen);
        hit = hit || ship.HitTest(seen);
    }
    EXPECT_TRUE(hit) << "held at full thickness from 30 to 69";
    EXPECT_TRUE(seen->IsFinished());
}

} // namespace
