/*
 * Runs enemy formations and single movement patterns frame by frame and checks where the enemies
 * stand, when they fire and when they disappear. A test spawns a formation by its two-character
 * code or builds one enemy with Make, then calls RunFrame and compares positions, speeds and the
 * growth of the bullet list with worked-out values. Objects live in the shared ObjectLists, so a
 * test that runs one setup after another calls KillObjectsUpTo in between. An enemy can be gone by
 * the end of a frame, so its pointer is read only while it is expected to live; later checks go
 * through Enemies() or a creation serial.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/Enemy1.h"
#include "enemies/EnemyFactory.h"
#include "EnemyTestSupport.h"

namespace {

// Pictures 20 x 16 in every sprite slot; bullets are counted as they enter the bullet list.
class FormationPatternTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The third argument differs per slot, and tests compare an object's image with a
        // particular slot's entry.
        for (std::int32_t i = 0; i < EnemySpriteEntries; ++i)
            host.sprites[i] = TestPlane(20, 16, 0x200000 + static_cast<std::uint32_t>(i));
    }
    std::size_t Bullets() const { return ObjectLists[TypedList::EnemyBullets].size(); }
    // The cast drops list members of other classes, and the alive test drops enemies already
    // killed but still listed.
    std::vector<CTaviskSTGEnemy1*> Enemies() const {
        std::vector<CTaviskSTGEnemy1*> found;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* enemy = dynamic_cast<CTaviskSTGEnemy1*>(object); enemy && enemy->alive) found.push_back(enemy);
        return found;
    }
    // An enemy of kind a, variant 0, with a pattern set up.
    CTaviskSTGEnemy1* Make(std::int32_t pattern, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t planes = 4) {
        auto* enemy = new CTaviskSTGEnemy1(EnemySpritePlanes(10, 0, 0), planes);
        enemy->SetPattern(pattern, a, b, c);
        return enemy;
    }
    // The frames (1-based) on which bullets were fired, one entry per bullet.
    std::vector<int> RunAndLogFire(int frames) {
        // Works from the list's growth over a frame: going from 3 to 5 bullets on frame 60 logs 60
        // twice. A bullet leaving in the same frame would hide one that was fired.
        std::vector<int> fired;
        for (int f = 1; f <= frames; ++f) {
            const std::size_t before = Bullets();
            RunFrame();
            for (std::size_t n = before; n < Bullets(); ++n)
                fired.push_back(f);
        }
        return fired;
    }
};

TEST_F(FormationPatternTest, FormationsFireOnceEachOrNever) {
    struct Case {
        const char* code;
        // Total for the whole formation over the run, not per enemy.
        std::size_t bullets;
    };
    // Rings (b0's are silent), waves (a0 is made with b 1), lines, sweeps and gunners.
    // Side holds fire at their count of 60, U-turns on the way back, darts and beam gunners
    // in their hold, the swooping gunner four times; the rest never fire. The scenery enemy
    // stands at x 0 on a lane that does not scroll.
    const Case cases[] = {{"b1", 4}, {"b3", 4}, {"b0", 0}, {"a1", 4}, {"a3", 4}, {"a0", 0}, {"c1", 4},
                          {"c4", 4}, {"93", 4}, {"97", 4}, {"o1", 9}, {"i3", 0}, {"83", 4}, {"87", 4},
                          {"k1", 0}, {"c7", 4}, {"e1", 4}, {"d1", 4}, {"j7", 4}, {"70", 1}, {"h2", 0},
                          {"f1", 0}, {"y1", 0}, {"g1", 0}, {"p1", 0}, {"r1", 0}, {"q1", 0}, {"j1", 0},
                          {"g7", 0}, {"f7", 0}};
    for (const Case& c : cases) {
        SpawnEnemyByCode(c.code[0], c.code[1], false, 0, 0, 0);
        EXPECT_EQ(RunAndLogFire(600).size(), c.bullets) << c.code;
        // Leftovers could fire, or drop out of the bullet list, during the next case and change
        // its count.
        KillObjectsUpTo(9999);
    }
}

TEST_F(FormationPatternTest, RingFiresAsItsCentreCrossesTheLine) {
    SpawnEnemyByCode('b', '1', false, 0, 0, 0);
    const std::vector<CTaviskSTGEnemy1*> ring = Enemies();
    ASSERT_EQ(ring.size(), 4u);
    std::int32_t centreBefore = ring[0]->params[2];
    // Stops on the first frame with a bullet, so centreBefore keeps the centre from just before
    // that frame. Above 480 before and at most 480 after proves the crossing and the shots share a
    // frame.
    for (int f = 1; f <= 200 && Bullets() == 0; ++f) {
        centreBefore = ring[0]->params[2];
        RunFrame();
    }
    EXPECT_EQ(Bullets(), 4u);
    EXPECT_GT(centreBefore, 480);
    EXPECT_LE(ring[0]->params[2], 480);
    for (CTaviskSTGEnemy1* enemy : ring)
        EXPECT_EQ(enemy->params[2], ring[0]->params[2]) << "the ring shares its centre";
}

TEST_F(FormationPatternTest, CurvingLineFiresAtTheLineNotAtSpawn) {
    CTaviskSTGEnemy1* line = Make(22, 0, 0, 0);
    line->SetPos(640, 100);
    std::int32_t xAtFire = -1;
    for (int f = 1; f <= 60 && Bullets() == 0; ++f) {
        RunFrame();
        xAtFire = line->x;
    }
    ASSERT_EQ(Bullets(), 1u);
    // The bounds fit a step of 6 to 7 pixels a frame: the line fires standing at most one step
    // past 480, then moves once more, which leaves it between 467 and 474.
    EXPECT_LE(xAtFire, 480 - 6) << "fired on the frame it stood at 480 or less, then moved on";
    EXPECT_GT(xAtFire, 480 - 14);
    EXPECT_GT(line->stepY, 0) << "a even bends down";
    EXPECT_LT(Make(22, 1, 0, 0)->params[0], 0) << "a odd bends up";
}

TEST_F(FormationPatternTest, UTurnWaitsSwingsAndEnds) {
    // The 10 given as b is the wait in frames, so the swing's own t is f - 10 and frame 100 is t
    // 90.
    CTaviskSTGEnemy1* swing = Make(23, 0, 10, 0);
    const std::vector<int> fired = [&] {
        std::vector<int> log;
        for (int f = 1; f <= 200; ++f) {
            const std::size_t before = Bullets();
            RunFrame();
            // Logs a frame once however many bullets appear, unlike RunAndLogFire.
            if (Bullets() > before) log.push_back(f);
            if (f <= 10) {
                EXPECT_EQ(swing->x, 640) << f;
                EXPECT_EQ(swing->y, 64) << f;
            } else if (f == 100) {
                EXPECT_EQ(swing->x, 320) << "t 90: the middle of the swing";
                EXPECT_EQ(swing->y, 64 + 144);
            } else if (f == 190) {
                EXPECT_EQ(swing->x, 640);
                EXPECT_EQ(swing->y, 64 + 288);
                EXPECT_EQ(Enemies().size(), 1u);
            } else if (f == 191) {
                // The swing has ended by now, so only the list is asked and the pointer is left
                // alone.
                EXPECT_TRUE(Enemies().empty()) << "the swing's end is its end";
            }
        }
        return log;
    }();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GT(fired[0], 100);
    EXPECT_LT(fired[0], 190);
}

TEST_F(FormationPatternTest, GunnerBurstsUnlessSetUpWithA) {
    Make(25, 0, 0, 0)->SetPos(600, 100);
    // Bursts of three shots 5 frames apart start at 60 and repeat every 120 frames; 320 frames
    // take in three whole bursts.
    EXPECT_EQ(RunAndLogFire(320), (std::vector<int>{60, 65, 70, 180, 185, 190, 300, 305, 310}));
    KillObjectsUpTo(9999);
    Make(25, 1, 0, 0)->SetPos(600, 100);
    EXPECT_TRUE(RunAndLogFire(320).empty());
}

TEST_F(FormationPatternTest, DartHoldsFiresOnceAndLeaves) {
    CTaviskSTGEnemy1* dart = Make(27, 0, 0, 0, 8);
    // Only y is set, because x belongs to the pattern, which brings the dart in from 660, one
    // picture width beyond 640.
    dart->y = 100;
    std::vector<int> fired;
    for (int f = 1; f <= 80; ++f) {
        const std::size_t before = Bullets();
        RunFrame();
        if (Bullets() > before) fired.push_back(f);
        // Frame f runs t = f - 1.
        if (f == 1 || f == 79) {
            EXPECT_EQ(dart->x, 660) << "at the edge at t 0 and again at t 78";
            EXPECT_EQ(Enemies().size(), 1u);
        }
        if (f >= 34 && f <= 62) {
            EXPECT_EQ(dart->x, 480) << "holds at t " << f - 1;
        }
    }
    // Frame 48 is the middle of the hold, which runs from 34 to 62.
    EXPECT_EQ(fired, (std::vector<int>{48}));
    EXPECT_TRUE(Enemies().empty()) << "gone at t 79";
}

TEST_F(FormationPatternTest, BeamGunnerFiresItsBeamInstead) {
    // With b 1 the same pattern fires a beam. Eight planes are asked for because planes[6] is
    // looked for after the shot.
    CTaviskSTGEnemy1* gunner = Make(27, 0, 1, 0, 8);
    gunner->y = 100;
    // Stops on the firing frame found in the dart test, so the beam is the sole bullet and the
    // gunner still shows its firing picture.
    for (int f = 1; f <= 48; ++f)
        RunFrame();
    ASSERT_EQ(Bullets(), 1u);
    CTaviskSTGObjectMove* beam = ObjectLists[TypedList::EnemyBullets][0];
    EXPECT_EQ(beam->kind, ObjectKind::EnemyBulletLarge);
    EXPECT_EQ(beam->blend, BlendMode::Add);
    EXPECT_EQ(beam->image, host.sprites[EnemySpriteIndex(13, 9, 7)]);
    EXPECT_LT(beam->stepX, 0);
    EXPECT_EQ(beam->stepY, 0);
    EXPECT_EQ(gunner->image, gunner->planes[6]);
    EXPECT_EQ(gunner->animationPeriod, 0);
}

TEST_F(FormationPatternTest, BouncerReflectsOnlyOnceWhollyInside) {
    // Entering far right and near the top: it is not yet inside when it passes y 0.
    CTaviskSTGEnemy1* outside = Make(31, 0, 0, 0);
    outside->SetPos(700, 10);
    for (int f = 0; f < 10; ++f)
        RunFrame();
    EXPECT_LT(outside->y, 0);
    EXPECT_LT(outside->stepY, 0);
    KillObjectsUpTo(9999);

    CTaviskSTGEnemy1* inside = Make(31, 0, 0, 0);
    inside->SetPos(640, 100);
    bool reflected = false;
    for (int f = 0; f < 1000; ++f) {
        RunFrame();
        ASSERT_TRUE(inside->alive);
        // The same setup moves upwards in the first half of the test, so a downward step shows
        // that it bounced.
        reflected = reflected || inside->stepY > 0;
        // The first frames are left out because it starts at x 640 and is wholly inside only from
        // 620, which is 640 less its width of 20. The 3 pixels of slack allow for overshoot before
        // a bounce turns it back.
        if (f > 10) {
            ASSERT_GE(inside->x, -3) << f;
            ASSERT_LE(inside->x, 620 + 3) << f;
            ASSERT_GE(inside->y, -3) << f;
            ASSERT_LE(inside->y, 368 + 3) << f;
        }
    }
    EXPECT_TRUE(reflected);
}

TEST_F(FormationPatternTest, CarrierReleasesBombsAtEachSeventh) {
    CTaviskSTGEnemy1* carrier = Make(36, 0, 0, 0);
    // Counts live bombs, so the second release shows as a rise only while the first bomb is still
    // there.
    const auto bombs = [&] {
        std::size_t n = 0;
        for (CTaviskSTGEnemy1* enemy : Enemies())
            n += enemy->pattern == 35;
        return n;
    };
    std::size_t released = 0;
    while (released < 2) {
        RunFrame();
        if (bombs() > released) {
            ++released;
            std::int32_t cx = 0, cy = 0;
            carrier->Centre(cx, cy);
            // Released in the frame the centre reached the line; the frame's move follows.
            const std::int32_t line = static_cast<std::int32_t>(7 - released) * 640 / 7;
            // The first line is 6 * 640 / 7 = 548 and the second 5 * 640 / 7 = 457. Less than 8
            // pixels past it means the release was not a frame or more late.
            EXPECT_LE(cx, line) << released;
            EXPECT_GT(cx, line - 8) << released;
        }
    }
    // Destroyed early: the other four are never released, although the next line is
    // reached well within the frames run.
    const std::uint64_t carrierSerial = carrier->CreationSerial();
    // The highest serial among live bombs, or 0 with none. A later bomb has a higher serial, so
    // this reveals a new release even while older bombs leave, which a plain count could miss.
    const auto newest = [&] {
        std::uint64_t serial = 0;
        for (CTaviskSTGEnemy1* enemy : Enemies())
            if (enemy->pattern == 35) serial = std::max(serial, enemy->CreationSerial());
        return serial;
    };
    const std::uint64_t lastReleased = newest();
    carrier->Damage(9999);
    for (int f = 0; f < 200; ++f) {
        RunFrame();
        ASSERT_LE(newest(), lastReleased) << "a bomb after the carrier's death, frame " << f;
    }
    EXPECT_EQ(CGameObjectBase::FindBySerial(carrierSerial), nullptr) << "the carrier is gone";
}

TEST_F(FormationPatternTest, DropInAndAcceleratingTraces) {
    // Drop-in from above (h 16): in from -16 to the hold line 76 in 30 frames, hold, then
    // away to 576 over 50 frames; frame n runs t = n.
    CTaviskSTGEnemy1* drop = Make(35, 0, 0, 0);
    // Taken now because the enemy is gone by the last check, when its pointer can no longer be
    // used.
    const std::uint64_t dropSerial = drop->CreationSerial();
    // Accelerating from 580 by 20 a frame after a 2-frame delay.
    CTaviskSTGEnemy1* dash = Make(34, 580, 20, 2);
    struct Step {
        int frame;
        std::int32_t dropY;
        // 0 means the dash is not checked, nor its pointer read, at that step. Otherwise the speed
        // is 580 + 20 * (frame - 2), for example 840 at frame 15.
        std::int32_t dashSpeed;
    };
    // t 1..4 read steps 4, 8, 12 and 17: -16 + 92 x (0.049, 0.098, 0.147, 0.207). At t 15
    // sin 45 degrees: -16 + 92 x 0.707 = 49; at t 85 76 + 500 x (1 - 0.707) = 222.
    const Step steps[] = {{1, -12, 0},     {2, -7, 0},     {3, -3, 600}, {4, 3, 620},
                          {15, 49, 840}, {30, 76, 1140}, {59, 76, 0},  {85, 222, 0}};
    int frame = 0;
    for (const Step& step : steps) {
        // Frames only run forward, so the steps must be listed in rising order.
        while (frame < step.frame) {
            RunFrame();
            ++frame;
        }
        EXPECT_EQ(drop->y, step.dropY) << step.frame;
        if (step.dashSpeed > 0) {
            EXPECT_EQ(dash->speed, step.dashSpeed) << step.frame;
        }
    }
    while (frame < 110) {
        RunFrame();
        ++frame;
    }
    EXPECT_EQ(CGameObjectBase::FindBySerial(dropSerial), nullptr) << "gone at t 110";
}

TEST_F(FormationPatternTest, SceneryPictureOnTheMiddleLaneAbsorbsSmallBullets) {
    // The rate is set before the spawn on lane 2. At 60 pixels a second, the ten frames run below
    // take the picture from x 300 to 290.
    host.laneRates[2] = 60;
    CTaviskSTGEnemyBase* crush = SpawnEnemyByCode('h', '1', false, 2, 300, 100);
    ASSERT_NE(crush, nullptr);
    // By serial: the absorbed bullet is deleted within the frame.
    const std::uint64_t small = FireEnemyBullet(305, 105, 0, 0)->CreationSerial();
    // Same place as the small bullet, so only the third argument, 2 instead of 0, accounts for its
    // survival.
    const std::uint64_t large = FireEnemyBullet(305, 105, 2, 0)->CreationSerial();
    RunFrame();
    EXPECT_EQ(CGameObjectBase::FindBySerial(small), nullptr);
    EXPECT_NE(CGameObjectBase::FindBySerial(large), nullptr);
    for (int f = 0; f < 9; ++f)
        RunFrame();
    EXPECT_NEAR(crush->x, 290, 1) << "leftward at its lane's rate";
}

TEST_F(FormationPatternTest, StalkerSetsOffAtThePlayerAfterItsDelay) {
    CTaviskSTGObjectMove ship;
    ship.SetImage(TestPlane(10, 10, 5), nullptr);
    ship.SetPos(100, 300);
    host.player = &ship;
    CTaviskSTGEnemy1* stalker = Make(37, 0, 3, 0);
    // b 3 is the delay: three frames at speed 0, then the fourth sets off left and down, towards
    // the ship at (100, 300).
    for (int f = 0; f < 3; ++f) {
        RunFrame();
        EXPECT_EQ(stalker->speed, 0);
    }
    RunFrame();
    EXPECT_EQ(stalker->speed, 200);
    EXPECT_LT(stalker->stepX, 0);
    EXPECT_GT(stalker->stepY, 0);
    // The frame that set it off counts as the first of 31 moving frames, so 30 more still show 200
    // and the next one stops it.
    for (int f = 0; f < 30; ++f)
        RunFrame();
    EXPECT_EQ(stalker->speed, 200) << "31 frames on the move";
    RunFrame();
    EXPECT_EQ(stalker->speed, 0);
    // The ship is a local while host belongs to the fixture and outlives it, so the pointer must
    // be cleared before the ship is destroyed.
    host.player = nullptr;
}

} // namespace
