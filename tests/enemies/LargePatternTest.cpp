#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyFactory.h"
#include "EnemyTestSupport.h"

namespace {

using Pos = std::pair<std::int32_t, std::int32_t>;

// Table entries the traces below are written with.
constexpr std::int32_t Sin64 = 46340; // sin 45 degrees
constexpr std::int32_t Cos64 = 46340;

// Pictures 20 x 16 in every sprite slot; a ship far away to aim at.
class LargePatternTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ASSERT_EQ(SineOfStep(64), Sin64);
        ASSERT_EQ(CosineOfStep(64), Cos64);
        for (std::int32_t i = 0; i < EnemySpriteEntries; ++i)
            host.sprites[i] = TestPlane(20, 16, 0x300000 + static_cast<std::uint32_t>(i));
        ship = MakeShip(40, 40);
    }
    CTaviskSTGEnemy1* Make(std::int32_t pattern, std::int32_t a, std::int32_t b, std::int32_t c,
                           Pos at = {300, 100}) {
        auto* enemy = new CTaviskSTGEnemy1(EnemySpritePlanes(10, 0, 0), 4);
        enemy->SetPos(at.first, at.second);
        enemy->SetPattern(pattern, a, b, c);
        return enemy;
    }
    // The live ordinary enemies made after `serial`, oldest first.
    std::vector<CTaviskSTGEnemy1*> MadeAfter(std::uint64_t serial,
                                             std::int32_t list = TypedList::Enemies) const {
        std::vector<CTaviskSTGEnemy1*> found;
        for (CTaviskSTGObjectMove* object : ObjectLists[list])
            if (auto* e = dynamic_cast<CTaviskSTGEnemy1*>(object);
                e && e->alive && e->CreationSerial() > serial)
                found.push_back(e);
        return found;
    }
    std::vector<CTaviskSTGObjectMove*> BulletsAfter(std::uint64_t serial) const {
        std::vector<CTaviskSTGObjectMove*> found;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::EnemyBullets])
            if (object->kind == ObjectKind::EnemyBullet && !dynamic_cast<CTaviskSTGEnemy1*>(object) &&
                object->CreationSerial() > serial)
                found.push_back(object);
        return found;
    }
    static Pos At(const CTaviskSTGObjectBase& object) { return {object.x, object.y}; }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            RunFrame();
    }
    struct TracePoint {
        int frame; // counted from the object's making, 1 the first
        Pos position;
    };
    // Runs to each frame of the trace in turn and checks the object's top-left there.
    void ExpectTrace(const CTaviskSTGObjectBase& object, std::initializer_list<TracePoint> trace) {
        int frame = 0;
        for (const TracePoint& at : trace) {
            RunFrames(at.frame - frame);
            frame = at.frame;
            EXPECT_EQ(At(object), at.position) << "frame " << frame;
        }
    }

    CTaviskSTGObjectMove* ship = nullptr;
};

// m9 and n9: in from the right edge to x 512 in 60 frames (t = 0..60), 61 frames of rest,
// then a figure of eight about (512, 192) with a volley on the third hover frame and every
// 61 frames after.
TEST_F(LargePatternTest, HoverersGlideInAndHoverInAFigureOfEight) {
    CTaviskSTGEnemyBase* hoverer = SpawnEnemyByCode('m', '9', false, 0, 0, 0);
    ASSERT_NE(hoverer, nullptr);
    ExpectTrace(*hoverer, {
                              {1, {640 + 10 - 10, 184}},
                              {31, {640 + 10 + Sin64 * -138 / 65536 - 10, 184}},
                              {61, {502, 184}},
                              {122, {502, 184}},
                              {123, {502, 184}},                                    // phase 0
                              {139, {512 + Sin64 * 64 / 65536 - 10, 192 + 38 - 8}}, // phase 64
                              {155, {512 + 64 - 10, 192 - 8}},                      // phase 128
                              {187, {512 - 10, 192 - 8}},                           // phase 256
                          });
}

TEST_F(LargePatternTest, TheM9VolleyIsFourAcceleratingMissiles) {
    CTaviskSTGEnemyBase* m9 = SpawnEnemyByCode('m', '9', false, 0, 0, 0);
    std::vector<int> volleys;
    std::uint64_t newest = m9->CreationSerial();
    for (int frame = 1; frame <= 250; ++frame) {
        const CRand before = GameRand;
        effects.sounds.clear();
        RunFrame();
        const std::vector<CTaviskSTGEnemy1*> missiles = MadeAfter(newest);
        if (missiles.empty()) continue;
        volleys.push_back(frame);
        newest = missiles.back()->CreationSerial();
        EXPECT_EQ(DrawsSince(before), 4) << "one construction each";
        EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{4});
        ASSERT_EQ(missiles.size(), 4u);
        const std::int32_t degrees[] = {210, 190, 170, 150};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(missiles[i]->pattern, 34);
            EXPECT_EQ(missiles[i]->planes[0], host.sprites[EnemySpriteIndex(22, 0, 6)]) << "the m9 shot";
            EXPECT_EQ(Pos(missiles[i]->directionX, missiles[i]->directionY), Heading(degrees[i]));
            EXPECT_EQ(At(*missiles[i]), Pos(m9->x - 10, m9->y + 8 - 8))
                << "centred on the left edge, centre height";
        }
        EXPECT_EQ(BulletsAfter(0).size(), 0u) << "the hoverer never fires aimed bullets";
        if (volleys.size() == 1) {
            RunFrame();
            EXPECT_EQ(missiles[0]->speed, 110);
            RunFrame();
            EXPECT_EQ(missiles[0]->speed, 120);
            frame += 2;
        }
    }
    EXPECT_EQ(volleys, (std::vector<int>{125, 186, 247}));
}

TEST_F(LargePatternTest, TheN9VolleyIsFourBulletsAndTwoBobbingShots) {
    CTaviskSTGEnemyBase* n9 = SpawnEnemyByCode('n', '9', false, 0, 0, 0);
    RunFrames(124);
    const std::uint64_t serial = n9->CreationSerial();
    CRand replay = GameRand;
    effects.sounds.clear();
    RunFrame(); // 125
    EXPECT_EQ(effects.sounds, (std::vector<std::int32_t>{4, 5}));
    const std::vector<CTaviskSTGObjectMove*> bullets = BulletsAfter(serial);
    ASSERT_EQ(bullets.size(), 4u);
    const std::int32_t degrees[] = {225, 200, 160, 135};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Pos(bullets[i]->directionX, bullets[i]->directionY), Heading(degrees[i]));
    const std::vector<CTaviskSTGEnemy1*> shots = MadeAfter(serial);
    ASSERT_EQ(shots.size(), 2u);
    for (CTaviskSTGEnemy1* shot : shots) {
        EXPECT_EQ(shot->pattern, 41);
        EXPECT_EQ(shot->planes[0], host.sprites[EnemySpriteIndex(23, 0, 6)]) << "the n9 shot";
        EXPECT_EQ(shot->speed, 400);
        // Per shot: the construction's draw, then the amplitude's and the step's.
        replay.NextWord();
        EXPECT_EQ(shot->params[3], 64 - static_cast<std::int32_t>(replay.NextWord() % 21));
        EXPECT_EQ(shot->params[4], static_cast<std::int32_t>(replay.NextWord() % 15) + 5);
    }
}

// z5: in to x 480 on its 30th update, then 240 frames of waiting, eight f5 pairs 60 frames
// apart, 240 frames of waiting, the eight y divers twice, 13 frames apart, and round again.
// The frame that turns back counts toward the next wait, so every wait is 240 frames: after
// the divers' last step (1111..1230) the second round waits 1231..1470.
TEST_F(LargePatternTest, TheCallerCallsInItsFormationsInOrder) {
    CTaviskSTGEnemyBase* z5 = SpawnEnemyByCode('z', '5', true, 0, 0, 0);
    ASSERT_NE(z5, nullptr);
    const std::int32_t sin4 = SineOfStep(4);
    RunFrame();
    EXPECT_EQ(At(*z5), Pos(640 - ((sin4 * 160) >> 16), 184));
    RunFrames(28);
    EXPECT_GT(z5->x, 480);
    RunFrame();
    EXPECT_EQ(At(*z5), Pos(480, 184)) << "the 30th update";

    std::vector<int> pairs;
    std::vector<std::pair<int, Pos>> divers; // frame, (x, variant)
    std::uint64_t newest = z5->CreationSerial();
    for (int frame = 31; frame <= 1480; ++frame) {
        RunFrame();
        const std::vector<CTaviskSTGEnemy1*> made = MadeAfter(newest);
        if (made.empty()) continue;
        newest = made.back()->CreationSerial();
        if (made[0]->pattern == 34) {
            EXPECT_EQ(made.size(), 8u) << frame << ": f1 and f2";
            pairs.push_back(frame);
        } else {
            ASSERT_EQ(made.size(), 1u) << frame;
            ASSERT_EQ(made[0]->pattern, 24) << frame;
            const bool second = made[0]->planes[0] == host.sprites[EnemySpriteIndex(34, 1, 0)];
            divers.push_back({frame, {made[0]->x, second ? 1 : 0}});
        }
    }
    EXPECT_EQ(pairs, (std::vector<int>{271, 331, 391, 451, 511, 571, 631, 691, 1471}));
    // y2 y8 y5 y3 y1 y7 y6 y4 by their columns (587, 480, 373, 267 less w / 2) and pictures.
    const std::vector<Pos> order = {{470, 0}, {257, 1}, {577, 1}, {363, 0},
                                    {577, 0}, {363, 1}, {470, 1}, {257, 0}};
    ASSERT_EQ(divers.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(divers[i].first, (i < 8 ? 991 : 1111) + 13 * static_cast<int>(i % 8)) << i;
        EXPECT_EQ(divers[i].second, order[i % 8]) << i;
    }
    EXPECT_EQ(EnemyClearTarget, 1) << "what it calls in does not count";
    EXPECT_TRUE(z5->alive);
}

TEST_F(LargePatternTest, AFrozenCallerWaitsLonger) {
    CTaviskSTGEnemyBase* z5 = SpawnEnemyByCode('z', '5', false, 0, 0, 0);
    RunFrames(100);
    CutInFreezeFlag = 1;
    RunFrames(50);
    CutInFreezeFlag = 0;
    const std::uint64_t serial = z5->CreationSerial();
    int first = 0;
    for (int frame = 151; frame <= 400 && first == 0; ++frame) {
        RunFrame();
        if (!MadeAfter(serial).empty()) first = frame;
    }
    EXPECT_EQ(first, 271 + 50);
}

// Pattern 40 widens its orbit by one every second frame; 45 shrinks to nothing in 20
// frames and grows to 100 by frame 40. Both turn by b a frame around a centre that moves
// as its maker set it (here it stands).
TEST_F(LargePatternTest, OrbitsWidenOrShrinkAndGrow) {
    CTaviskSTGEnemy1* widening = Make(40, 0, 9, 30);
    CTaviskSTGEnemy1* pulsing = Make(45, 64, 9, 20);
    for (CTaviskSTGEnemy1* orbit : {widening, pulsing}) {
        orbit->speed = 0; // the maker's choice; a boss moves the centre
        orbit->ApplySpeed();
    }
    EXPECT_EQ(widening->params[0], 300);
    EXPECT_EQ(widening->params[1], 100);
    std::vector<std::int32_t> radii[2];
    for (int frame = 1; frame <= 60; ++frame) {
        RunFrame();
        radii[0].push_back(widening->params[3]);
        radii[1].push_back(pulsing->params[3]);
        // Drawn on the circle at the angle of this frame, which then advances.
        const std::int32_t a = 9 * (frame - 1);
        EXPECT_EQ(At(*widening), Pos(300 + CosineOfStep(a) * radii[0].back() / 65536 - 10,
                                     100 + SineOfStep(a) * radii[0].back() / 65536 - 8))
            << frame;
        EXPECT_EQ(widening->phase, a + 9);
    }
    EXPECT_EQ(radii[0][0], 30);
    EXPECT_EQ(radii[0][1], 31);
    EXPECT_EQ(radii[0][59], 60);
    EXPECT_EQ(radii[1][0], 20);
    EXPECT_EQ(radii[1][10], 10);
    EXPECT_EQ(radii[1][20], 0);
    EXPECT_EQ(radii[1][30], Sin64 * 100 / 65536);
    EXPECT_EQ(radii[1][40], 100);
    EXPECT_EQ(radii[1][59], 100);
    EXPECT_EQ(Count(TypedList::EnemyBullets), 0u) << "neither fires";
}

TEST_F(LargePatternTest, BobbingLineDrawsItsAmplitudeAndStep) {
    const CRand before = GameRand;
    CRand replay = GameRand;
    CTaviskSTGEnemy1* line = Make(41, 300, 60, 0);
    EXPECT_EQ(DrawsSince(before), 3);
    replay.NextWord();
    EXPECT_EQ(line->params[3], 60 - static_cast<std::int32_t>(replay.NextWord() % 20));
    EXPECT_EQ(line->params[4], static_cast<std::int32_t>(replay.NextWord() % 15) + 5);
    EXPECT_EQ(line->speed, 300);
    EXPECT_LT(line->stepX, 0);

    // A third of a parameter below 3 is an empty range: both words are still drawn.
    const CRand beforeSmall = GameRand;
    CTaviskSTGEnemy1* small = Make(41, 300, 2, 0);
    EXPECT_EQ(DrawsSince(beforeSmall), 3);
    EXPECT_EQ(small->params[3], 2);
}

// A mine waits out its delay parked off the field, flies 24 frames to its target, waits 24
// more and bursts into a ring of 8 from the target point, the first bullet straight up.
TEST_F(LargePatternTest, MineParksFliesWaitsAndBursts) {
    CTaviskSTGEnemy1* mine = Make(42, 500, 250, -30); // centre (310, 108)
    EXPECT_EQ(At(*mine), Pos(-100, -100));
    const std::uint64_t serial = mine->CreationSerial();
    ExpectTrace(*mine, {
                           {30, {-100, -100}},
                           {31, {300, 100}},
                           {43, {310 + 190 * Sin64 / 65536 - 10, 108 + 142 * Sin64 / 65536 - 8}},
                           {55, {490, 242}},
                           {79, {490, 242}},
                       });
    EXPECT_TRUE(mine->alive);
    effects.sounds.clear();
    RunFrame(); // 80
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{5});
    const std::vector<CTaviskSTGObjectMove*> ring = BulletsAfter(serial);
    ASSERT_EQ(ring.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(Pos(ring[i]->directionX, ring[i]->directionY),
                  Heading((270 + 45 * static_cast<int>(i)) % 360))
            << i;
    RunFrame();
    EXPECT_EQ(MadeAfter(serial - 1).size(), 0u) << "the mine is gone";
    EXPECT_EQ(BulletsAfter(serial).size(), 8u) << "one ring only";
}

// The burst is the mine's own timer: destroyed earlier in the frame it bursts, it still
// bursts (a killed object runs until the frame's delete pass); destroyed a frame before,
// it is gone by then.
TEST_F(LargePatternTest, AMineDestroyedOnItsBurstFrameStillBursts) {
    for (const int shotBefore : {79, 80}) {
        CTaviskSTGEnemy1* mine = Make(42, 500, 250, -30);
        const std::uint64_t serial = mine->CreationSerial();
        RunFrames(shotBefore - 1);
        {
            CTaviskSTGObjectMove shot; // leaves the registry before the next frame
            shot.kind = ObjectKind::PlayerShot;
            shot.power = 999;
            mine->OnHit(&shot);
        }
        ASSERT_FALSE(mine->alive);
        effects.sounds.clear();
        RunFrames(81 - shotBefore);
        const bool burst = shotBefore == 80;
        EXPECT_EQ(BulletsAfter(serial).size(), burst ? 8u : 0u) << shotBefore;
        EXPECT_EQ(std::count(effects.sounds.begin(), effects.sounds.end(), 5), burst ? 1 : 0) << shotBefore;
    }
}

TEST_F(LargePatternTest, DartSwingsToItsTargetHoldsAndLeavesEverFaster) {
    CTaviskSTGEnemy1* dart = Make(44, 500, 250, 0); // centre (310, 108)
    ExpectTrace(*dart, {
                           {1, {300, 100}},
                           {13, {310 + 190 * Sin64 / 65536 - 10, 108 + 142 * (65536 - Cos64) / 65536 - 8}},
                           {25, {490, 242}},
                           {56, {490, 242}},
                       });
    EXPECT_EQ(dart->speed, 0) << "31 frames at the target";
    std::vector<std::int32_t> speeds;
    for (int i = 0; i < 4; ++i) {
        RunFrame();
        speeds.push_back(dart->speed);
    }
    EXPECT_EQ(speeds, (std::vector<std::int32_t>{30, 60, 90, 120}));
    EXPECT_LT(dart->stepX, 0);
    EXPECT_EQ(dart->stepY, 0);
}

TEST_F(LargePatternTest, HomeAndAwayEasesToItsPointAndDashesLeft) {
    CTaviskSTGEnemy1* e = Make(9900, 400, 200, 0);
    RunFrames(12);
    const std::int32_t s = SineOfStep(12 * 128 / 25);
    EXPECT_EQ(At(*e), Pos(300 + 100 * s / 65536, 100 + 100 * s / 65536));
    RunFrames(13);
    EXPECT_EQ(At(*e), Pos(400, 200)) << "there on the 25th frame";
    RunFrames(14);
    EXPECT_EQ(e->speed, 0);
    RunFrame(); // 15 frames later
    EXPECT_EQ(e->speed, 900);
    const std::int32_t x = e->x;
    RunFrame();
    EXPECT_EQ(e->x, x - 15);
}

// Gravity is the downward step of 20 pixels per second, added to the step every frame.
TEST_F(LargePatternTest, FallingBombLandsAsAFireColumn) {
    CTaviskSTGEnemy1* bomb = Make(9901, 270, 0, 0, {300, 300}); // thrown down at 600 px/s
    const std::int32_t gravity = bomb->params[0];
    EXPECT_EQ(gravity, (16384 * 20 + 30) / 60);
    const std::uint64_t serial = bomb->CreationSerial();
    const std::int32_t step = bomb->stepY;
    RunFrame();
    EXPECT_EQ(bomb->stepY, step + gravity);
    effects.sounds.clear();
    // The landing is tested before the frame's move: the column starts where the bomb stood.
    Pos landing = At(*bomb);
    for (int frame = 0; frame < 60 && CGameObjectBase::FindBySerial(serial); ++frame) {
        landing = At(*bomb);
        RunFrame();
    }
    ASSERT_EQ(CGameObjectBase::FindBySerial(serial), nullptr) << "the bomb is gone";
    EXPECT_GT(landing.second, 383);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{19});
    const std::vector<CTaviskSTGEnemy1*> columns = MadeAfter(serial, TypedList::EnemyBullets);
    ASSERT_EQ(columns.size(), 1u);
    CTaviskSTGEnemy1& column = *columns[0];
    EXPECT_EQ(At(column), Pos(landing.first, landing.second - 4))
        << "where the bomb stood, risen in the same frame";
    EXPECT_EQ(column.pattern, 9902);
    EXPECT_EQ(column.kind, ObjectKind::EnemyBulletLarge);
    EXPECT_EQ(column.blend, BlendMode::Add);
    EXPECT_EQ(column.planes[0], host.sprites[EnemySpriteIndex(35, 7, 6)]) << "the z8 bomb picture";
    std::vector<std::int32_t> speeds;
    for (int i = 0; i < 3; ++i) {
        RunFrame();
        speeds.push_back(column.speed);
    }
    EXPECT_EQ(speeds, (std::vector<std::int32_t>{330, 360, 390}));
    EXPECT_LT(column.stepY, 0) << "rising";
}

TEST_F(LargePatternTest, ABombThatLeavesSidewaysMakesNoColumn) {
    CTaviskSTGEnemy1* bomb = Make(9901, 0, 0, 0, {-600, 100}); // thrown to the left
    const std::uint64_t serial = bomb->CreationSerial();
    RunFrames(20);
    EXPECT_EQ(MadeAfter(serial - 1).size() + MadeAfter(serial, TypedList::EnemyBullets).size(), 0u);
    EXPECT_TRUE(std::find(effects.sounds.begin(), effects.sounds.end(), 19) == effects.sounds.end());
}

TEST_F(LargePatternTest, FireBurstFliesStopsFlaresAndLeaves) {
    host.sprites[EnemySpriteIndex(0, 2, 6)] = TestPlane(30, 30, 0x777777);
    CTaviskSTGEnemy1* burst = Make(9903, 2, 0, 0);
    EXPECT_EQ(burst->kind, ObjectKind::EnemyBullet);
    EXPECT_EQ(burst->list, TypedList::EnemyBullets) << "met as a bullet, no longer by the shots";
    EXPECT_EQ(Pos(burst->directionX, burst->directionY), Heading(190));
    EXPECT_EQ(burst->speed, 1200);
    EXPECT_EQ(burst->power, RecordingEnemyHost::BodyPower);
    RunFrame();
    EXPECT_EQ(burst->power, RecordingEnemyHost::BulletPower) << "bullet damage from its first frame";
    RunFrames(8);
    EXPECT_NE(burst->stepX, 0);
    RunFrame(); // the 10th
    EXPECT_EQ(burst->speed, 0);
    RunFrames(11);
    const Pos centre{burst->x + 10, burst->y + 8};
    EXPECT_EQ(burst->SourceWidth(), 20);
    RunFrame(); // 12 frames standing
    EXPECT_EQ(burst->image, host.sprites[EnemySpriteIndex(0, 2, 6)]);
    EXPECT_EQ(Pos(burst->x + 15, burst->y + 15), centre) << "re-centred on its old centre";
    EXPECT_EQ(burst->hit, (RECT{0, 0, 30, 30}));
    std::vector<std::int32_t> speeds;
    for (int i = 0; i < 3; ++i) {
        RunFrame();
        speeds.push_back(burst->speed);
    }
    EXPECT_EQ(speeds, (std::vector<std::int32_t>{330, 360, 390}));
    EXPECT_LT(burst->stepX, 0);
    EXPECT_EQ(burst->stepY, 0);

    CTaviskSTGEnemy1* odd = Make(9903, 6, 0, 0);
    EXPECT_EQ(Pos(odd->directionX, odd->directionY), Heading(0)) << "a choice outside the six";
}

} // namespace
