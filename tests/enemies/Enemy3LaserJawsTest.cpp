#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/BonusBanner.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyLaser.h"
#include "EnemyTestSupport.h"

namespace {

using namespace BossPart;
using Pos = std::pair<std::int32_t, std::int32_t>;

// x1 made by the factory with a 96 x 72 core, 32 x 32 jaws and a 640 x 24 laser. The ship is
// placed where a test needs it (its centre is its top-left + 8).
class Enemy3LaserJawsTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        for (std::int32_t slot = 0; slot < 4; ++slot)
            host.sprites[EnemySpriteIndex(33, 0, slot)] = TestPlane(96, 72, 0x600000 + slot);
        for (std::int32_t slot = 3; slot < 5; ++slot)
            host.sprites[EnemySpriteIndex(0, 2, slot)] = TestPlane(32, 32, 0x006000 + slot);
        effects.pictures[3] = TestPlane(640, 24, 0x202040);
        ship = MakeShip(32, 292);
    }
    void MakeBoss() {
        core = upper = lower = nullptr;
        EXPECT_EQ(SpawnEnemyByCode('x', '1', true, 0, 0, 0), nullptr);
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* part = dynamic_cast<CTaviskSTGEnemy3*>(object); part && part->alive) {
                if (part->pattern == JawCore) core = part;
                if (part->pattern == UpperJaw) upper = part;
                if (part->pattern == LowerJaw) lower = part;
            }
        ASSERT_TRUE(core && upper && lower);
        coreSerial = core->CreationSerial();
        jawSerials = {upper->CreationSerial(), lower->CreationSerial()};
    }
    // The end of a scene, then a new ship for the next round.
    void EndScene() {
        KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        BonusBannerRows.fill(nullptr);
        ship = MakeShip(32, 292);
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }
    std::int32_t Phase() const { return state.Get(0); }
    bool CoreGone() const { return !CGameObjectBase::FindBySerial(coreSerial); }
    bool JawsGone() const {
        return !CGameObjectBase::FindBySerial(jawSerials[0]) && !CGameObjectBase::FindBySerial(jawSerials[1]);
    }
    std::vector<CTaviskSTGEnemyLaser*> Lasers() const {
        std::vector<CTaviskSTGEnemyLaser*> found;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::EnemyBullets])
            if (auto* laser = dynamic_cast<CTaviskSTGEnemyLaser*>(object)) found.push_back(laser);
        return found;
    }
    static Pos CentreOf(const CTaviskSTGObjectBase& o) { return {o.x + o.SourceWidth() / 2, o.y + o.SourceHeight() / 2}; }

    CTaviskSTGObjectMove* ship = nullptr;
    CTaviskSTGEnemy3* core = nullptr;
    CTaviskSTGEnemy3* upper = nullptr;
    CTaviskSTGEnemy3* lower = nullptr;
    BossStateArray state; // joined by the tests that read it after the parts have gone
    std::uint64_t coreSerial = 0;
    std::array<std::uint64_t, 2> jawSerials{};
};

TEST_F(Enemy3LaserJawsTest, TheFactoryMakesTheCoreAndTwoJawsWithoutLifeBarOrCounting) {
    const CRand before = GameRand;
    MakeBoss();
    EXPECT_EQ(DrawsSince(before), 0);
    EXPECT_EQ(core->planes[0], host.sprites[EnemySpriteIndex(33, 0, 0)]);
    EXPECT_EQ(core->planes[2], host.sprites[EnemySpriteIndex(33, 0, 2)]);
    for (CTaviskSTGEnemy3* jaw : {upper, lower}) {
        EXPECT_EQ(jaw->planes[0], host.sprites[EnemySpriteIndex(0, 2, 3)]);
        EXPECT_EQ(jaw->planes[1], host.sprites[EnemySpriteIndex(0, 2, 4)]);
        EXPECT_EQ(jaw->Partner(), core);
        EXPECT_TRUE(jaw->stateArray.IsSharedWith(core->stateArray));
        EXPECT_GT(upper->CreationSerial(), core->CreationSerial()) << "made after the core";
    }
    EXPECT_GT(lower->CreationSerial(), upper->CreationSerial());
    EXPECT_TRUE(host.lifeBars.empty());
    EXPECT_EQ(EnemyClearTarget, 0) << "a mid-boss never counts";
    EXPECT_FALSE(core->countsForClear);
    EXPECT_EQ(core->hit, (RECT{0, 0, 96, 72})) << "the whole picture";
}

// The core's phases frame by frame (length, counter, where it stands, its armour); the jaws
// update before it in the frame, so they see each phase from the frame after it starts.
TEST_F(Enemy3LaserJawsTest, TheCoreRunsItsPhaseTable) {
    MakeBoss();
    state.Join(core->stateArray);
    const std::int32_t slide30 = 688 + (512 - 688) * QuarterSineEase(15, 30) / 65536;
    struct Row {
        int frame;
        std::int32_t phase, counter, length, centreX, armour;
    };
    const Row rows[] = {
        {1, 0, 1, 30, 688, 256},     // from beyond the right edge
        {16, 0, 16, 30, slide30, 256},
        {31, 1, 0, 45, 512, 256},    // 31 frames of slide
        {77, 2, 0, 45, 512, 256},    // 46 of wait
        {123, 3, 0, 30, 512, 256},   // 46 of swing
        {154, 4, 0, 60, 512, 256},   // 31
        {215, 5, 0, 153, 512, 0},    // 61; the laser's length 230 x 2 / 3; open to shots
        {369, 6, 0, 92, 512, 0},     // 154; 230 - 153 + 15
        {462, 7, 0, 30, 512, 256},   // 93; shut again
        {493, 8, 0, 40, 512, 256},   // 31
        {534, 9, 0, 60, 512, 256},   // 41
        {565, 9, 31, 60, 512 + (-96 - 512) * QuarterSineEase(30, 60) / 65536, 256},
        {595, 10, 61, 60, -96, 256}, // leaves until its centre is at -W
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(Phase(), row.phase);
        EXPECT_EQ(state.Get(1), row.counter);
        EXPECT_EQ(state.Get(2), row.length);
        EXPECT_EQ(CentreOf(*core), Pos(row.centreX, 192));
        EXPECT_EQ(core->armour, row.armour);
    }
    RunFrame();
    EXPECT_TRUE(CoreGone()) << "killed in phase 10";
    EXPECT_EQ(Phase(), 10) << "gone unharmed, it writes nothing";
    EXPECT_EQ(effects.score, 0);
    EXPECT_EQ(BannersShown(), 0);
    EXPECT_TRUE(JawsGone()) << "the jaws went in phase 8";
    EXPECT_TRUE(Lasers().empty());
}

// The jaws swing out in front of the core while fading in, fire a laser each (marks 60, 70,
// 170, 230), close toward the core's centre line dragging the beams, then drift right,
// fade and go.
TEST_F(Enemy3LaserJawsTest, TheJawsSwingFireCloseAndFade) {
    MakeBoss();
    state.Join(core->stateArray);
    struct Row {
        int frame;
        Pos upperCentre, lowerCentre;
        std::int32_t opacity;
    };
    const Row rows[] = {
        {77, {-184, -184}, {-184, -184}, 0},    // waiting off the field
        {78, {512, 192}, {512, 192}, 0},        // the swing starts on the core's centre
        {123, {432, 76}, {432, 308}, 255},      // and ends left of its front edge, at the rows
        {154, {432, 76}, {432, 308}, 255},
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(CentreOf(*upper), row.upperCentre);
        EXPECT_EQ(CentreOf(*lower), row.lowerCentre);
        EXPECT_EQ(upper->state, row.opacity);
        EXPECT_EQ(lower->state, row.opacity);
    }
    EXPECT_TRUE(Lasers().empty());
    RunFrame(); // the jaws see phase 4
    frame = 155;
    const std::vector<CTaviskSTGEnemyLaser*> lasers = Lasers();
    ASSERT_EQ(lasers.size(), 2u);
    for (CTaviskSTGEnemyLaser* laser : lasers) {
        EXPECT_EQ(laser->marks, (std::array<std::int32_t, 4>{60, 70, 170, 230}));
        EXPECT_EQ(laser->x, 416 - 640) << "from the jaw's left edge, leftward";
    }
    EXPECT_EQ(upper->child.Get()->centreY, 76);
    EXPECT_EQ(lower->child.Get()->centreY, 308);
    EXPECT_EQ(state.Get(6), 230);

    // Closing: from the rows to 20 pixels either side of the core's centre line (24 less
    // half the beam, plus half the jaw), the beams with them.
    for (const int c : {0, 50, 100, 153}) {
        RunFrames(216 + c - frame);
        frame = 216 + c;
        SCOPED_TRACE(frame);
        const std::int32_t k = QuarterSineEase(c, 153);
        const std::int32_t top = 76 + (172 - 76) * k / 65536, bottom = 308 + (212 - 308) * k / 65536;
        EXPECT_EQ(CentreOf(*upper), Pos(432, top));
        EXPECT_EQ(CentreOf(*lower), Pos(432, bottom));
        EXPECT_EQ(upper->child.Get()->centreY, top);
        EXPECT_EQ(lower->child.Get()->centreY, bottom);
        EXPECT_EQ(state.Get(4), top);
        EXPECT_EQ(state.Get(5), bottom);
    }
    RunFrames(463 + 15 - frame); // drifting: one pixel a frame, fading over 30
    EXPECT_EQ(CentreOf(*upper).first, 432 + 16);
    EXPECT_EQ(upper->state, 255 - 15 * 255 / 30);
    RunFrames(494 - 478);
    EXPECT_TRUE(JawsGone()) << "gone in phase 8";
    RunFrame();
    EXPECT_TRUE(Lasers().empty()) << "their lasers with them";
}

// Only shots that pierce 256 hurt the core outside its open phases: the full-screen bomb's
// 960 does at any time. Destroyed before the jaws have closed, it pays no bonus.
TEST_F(Enemy3LaserJawsTest, ArmourShieldsTheCoreOutsideItsOpenPhases) {
    MakeBoss();
    RunFrames(100);
    ShootWithPower(*core, 256);
    EXPECT_EQ(core->hp, 256);
    RunFrames(150);
    ShootWithPower(*core, 100);
    EXPECT_EQ(core->hp, 156) << "phase 5 takes every shot";
    EndScene();
    MakeBoss();
    state.Join(core->stateArray);
    ship = MakeShip(292, 184);
    RunFrames(100);
    ShootWithPower(*core, 960);
    RunFrame();
    EXPECT_TRUE(CoreGone());
    EXPECT_EQ(BannersShown(), 0) << "the beams have not closed: the range is empty";
    EXPECT_EQ(Phase(), 9) << "destroyed by the player: the jaws are sent away";
    RunFrame();
    EXPECT_TRUE(JawsGone());
}

// The technical bonus: destroyed while the beams close, with the ship's centre between
// them, one 80000 banner; above the upper beam, or in phase 7, none. Either way the jaws
// and their lasers go on the next frame.
TEST_F(Enemy3LaserJawsTest, DestroyedBetweenTheBeamsItPaysTheTechnicalBonus) {
    struct Row {
        int frame;
        std::int32_t shipY;
        std::int32_t power;
        std::int32_t banners;
    };
    const Row rows[] = {
        {300, 192, 1000, 1},  // phase 5: between the beams
        {300, 60, 1000, 0},   // above the upper beam
        {420, 192, 1000, 1},  // phase 6: still open
        {470, 192, 1000, 0},  // phase 7
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.frame << " ship " << row.shipY);
        MakeBoss();
        state.Join(core->stateArray);
        ship->SetPos(300 - 8, row.shipY - 8);
        RunFrames(row.frame);
        const std::vector<CTaviskSTGEnemyLaser*> lasers = Lasers();
        ShootWithPower(*core, row.power);
        RunFrame();
        EXPECT_TRUE(CoreGone());
        EXPECT_EQ(BannersShown(), row.banners);
        if (row.banners) {
            EXPECT_EQ(BonusBannerRows[0]->value, 80000);
        }
        EXPECT_EQ(Phase(), 9);
        EXPECT_EQ(effects.score, 256 * 10 + 1000) << "the damage and the medium score, the bonus later";
        RunFrame();
        EXPECT_TRUE(JawsGone());
        for (CTaviskSTGEnemyLaser* laser : lasers) EXPECT_FALSE(laser->alive) << "no longer drawn";
        RunFrame();
        EXPECT_TRUE(Lasers().empty());
        state.Release();
        effects.score = 0;
        EndScene();
    }
}

// A core that goes without the player destroying it (the destroy-all's plain damage, or
// simply killed) writes nothing; its jaws find their core gone and go too.
TEST_F(Enemy3LaserJawsTest, JawsWhoseCoreWentOtherwiseGoToo) {
    for (const bool damage : {true, false}) {
        MakeBoss();
        state.Join(core->stateArray);
        RunFrames(300);
        if (damage) core->Damage(100000);
        else core->Kill();
        RunFrame();
        EXPECT_TRUE(CoreGone());
        EXPECT_EQ(Phase(), 5) << "no final value";
        RunFrame();
        EXPECT_TRUE(JawsGone());
        RunFrame();
        EXPECT_TRUE(Lasers().empty());
        EXPECT_EQ(BannersShown(), 0);
        state.Release();
        EndScene();
    }
}

// The scene may end at any moment of the fight: nothing writes the phase 9 or pays.
TEST_F(Enemy3LaserJawsTest, TheSceneMayEndMidFight) {
    for (const int frames : {0, 100, 155, 300, 400, 470, 500}) {
        SCOPED_TRACE(frames);
        MakeBoss();
        state.Join(core->stateArray);
        ship->SetPos(300 - 8, 192 - 8);
        RunFrames(frames);
        const std::int32_t phase = Phase();
        KillObjectsUpTo(9999);
        EXPECT_EQ(Phase(), phase);
        EXPECT_EQ(BannersShown(), 0);
        state.Release();
        EndScene();
    }
}

TEST_F(Enemy3LaserJawsTest, WhilePausedNothingCountsOrMoves) {
    MakeBoss();
    state.Join(core->stateArray);
    RunFrames(250);
    const Pos upperAt = CentreOf(*upper);
    const std::int32_t counter = state.Get(1);
    PauseFlag = 1;
    RunFrames(30);
    EXPECT_EQ(state.Get(1), counter);
    EXPECT_EQ(Phase(), 5);
    EXPECT_EQ(CentreOf(*upper), upperAt);
    PauseFlag = 0;
    RunFrame();
    EXPECT_EQ(state.Get(1), counter + 1);
}

} // namespace
