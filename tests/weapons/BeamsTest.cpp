/*
 * Exercises the beam weapons and the orbiting barriers: where each sits relative to the ship, what
 * it hits and how often, and when it ends. A test fires a weapon or builds a lone shot, then steps
 * whole frames or calls Update directly, and reads back positions, hit counts and the weapons'
 * static pointers. Those pointers and the burst timer are shared by all tests, so the fixture
 * clears the timer and checks the pointers after each one.
 */
#include "WeaponTest.h"

#include <cmath>

#include "weapons/ResidualLaser.h"
#include "weapons/RotateBarrier.h"
#include "effects/ScorePopup.h"
#include "weapons/Shot3.h"
#include "weapons/ShotWeapons.h"
#include "weapons/SimpleLaser.h"

namespace {

// Adds to the weapon fixture a check that no beam or barrier is still reachable through a static
// pointer once a test is over.
class BeamsTest : public WeaponTest {
  protected:
    // The timer is cleared by hand, as a burst cut short by the end of a test would run on into
    // the next. The pointers are checked after the base teardown because several tests end with
    // their beam or barriers still alive.
    void TearDown() override {
        LaserBurstTimer = 0;
        WeaponTest::TearDown();
        EXPECT_EQ(CTaviskSTGShot3::Current, nullptr);
        EXPECT_EQ(CTaviskSTGShotResidualLaser::Current, nullptr);
        EXPECT_EQ(CTaviskSTGRotateBarrier::Barriers[0], nullptr);
        EXPECT_EQ(CTaviskSTGRotateBarrier::Barriers[1], nullptr);
    }
};

TEST_F(BeamsTest, ScreenBombBeamRidesTheShipPiercesAndFadesOut) {
    MakeShip(0);
    auto* enemy = new RecordingEnemy(105, 200); // under the 16 x 6 beam
    FireShot3(*ship);
    CTaviskSTGShot3* beam = CTaviskSTGShot3::Current;
    ASSERT_NE(beam, nullptr);
    EXPECT_GE(ship->invincibilityTimer, 360);
    EXPECT_EQ(beam->power, 8);
    Frame();
    EXPECT_EQ(beam->x, ship->x);
    EXPECT_EQ(beam->y, ship->CentreY() - 3);
    // With the frame above this makes ten frames for nine hits.
    Frames(9);
    EXPECT_EQ(enemy->Hits(), 9) << "every frame after its first move put it on the ship";
    // The enemy is still under the beam in the next frame, so an effect made by a hit would show
    // up as a live object newer than the probe.
    const std::uint64_t probe = Probe();
    Frame();
    EXPECT_EQ(LiveSince<CTaviskSTGObjectBase>(probe).size(), 0u) << "no spark";
    ship->y = 50;
    Frame();
    EXPECT_EQ(beam->y, ship->CentreY() - 3) << "follows the ship";
    // Shortens the wait for the end: of the 31 frames left, the first must leave the beam alive
    // and the other 30 use it up.
    beam->life = 31;
    Frame();
    EXPECT_TRUE(beam->alive);
    Frames(30);
    EXPECT_EQ(CTaviskSTGShot3::Current, nullptr) << "gone after its life";
}

TEST_F(BeamsTest, ScreenBombBeamFlickersTwoFramesOfFour) {
    MakeShip(0);
    // White makes the beam's pixels differ from 0 on the target, which is how the loop tells a lit
    // frame from a dark one.
    pictures.Picture(50)->SetFillColour(0xFFFFFF);
    pictures.Picture(50)->FillArea(nullptr);
    FireShot3(*ship);
    std::string lit;
    for (int i = 0; i < 8; ++i) {
        Frame();
        lit += target.GetPixel(ship->x + 1, ship->CentreY()) != 0 ? '#' : '.';
    }
    // Any of the four phases of two on, two off will do, so the test does not depend on where the
    // flicker starts.
    EXPECT_TRUE(lit == "##..##.." || lit == ".##..##." || lit == "..##..##" || lit == "#..##..#") << lit;
    // The white fill would otherwise stay in picture 50 for whoever uses it next.
    pictures.Picture(50)->SetFillColour(0);
    pictures.Picture(50)->FillArea(nullptr);
}

TEST_F(BeamsTest, FiringTheBeamAgainReplacesIt) {
    MakeShip(0);
    FireShot3(*ship);
    CTaviskSTGShot3* first = CTaviskSTGShot3::Current;
    // Lowered so that the check below can see the second shot raise it again.
    ship->invincibilityTimer = 10;
    FireShot3(*ship);
    EXPECT_FALSE(first->alive);
    EXPECT_NE(CTaviskSTGShot3::Current, first);
    EXPECT_GE(ship->invincibilityTimer, 360);
    // Until here the first beam is only marked dead and can still be read; this destroys it, so
    // `first` must not be followed afterwards.
    CGameObjectBase::DeleteDead();
    EXPECT_NE(CTaviskSTGShot3::Current, nullptr) << "the old beam's end leaves the new one current";
    EXPECT_TRUE(weapons.Shot3Exists());
}

// A burst is three volleys of three beams, six frames apart, from the frame of the start.
TEST_F(BeamsTest, LaserBurstFiresThreeVolleysOfThreeAndCannotRestart) {
    MakeShip(1);
    const std::uint64_t probe = Probe();
    std::vector<int> volleys;
    // A last argument of 0 starts a burst, while the -99999 in the loop only carries a running one
    // on. Call 3 asks for a new start in mid-burst, which must change nothing.
    FireSimpleLaser(*ship, 116, 200, 0);
    volleys.push_back(static_cast<int>(LiveSince<CTaviskSTGShotSimpleLaser>(probe).size()));
    for (int call = 1; call < 20; ++call) {
        FireSimpleLaser(*ship, 116, 200, call == 3 ? 0 : -99999);
        volleys.push_back(static_cast<int>(LiveSince<CTaviskSTGShotSimpleLaser>(probe).size()));
    }
    // Entry n is the number of beams after call n: it grows at calls 0, 6 and 12 and then stays at
    // 9.
    EXPECT_EQ(volleys, (std::vector<int>{3, 3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 9, 9, 9, 9}));
    const auto beams = LiveSince<CTaviskSTGShotSimpleLaser>(probe);
    // The middle beam ahead at the ship's middle, the others on her top and bottom edges.
    EXPECT_EQ(beams[0]->x, 116 + 15);
    // The ship's top at 200 plus half her height of 16, less half the beam's height of 6, gives
    // 205.
    EXPECT_EQ(beams[0]->y, 200 + 8 - 3);
    EXPECT_EQ(beams[1]->y, 200 - 3);
    EXPECT_EQ(beams[2]->y, 200 + 16 - 3);
    EXPECT_EQ(beams[0]->power, 4);
    EXPECT_EQ(beams[0]->image, Picture(57));
}

TEST_F(BeamsTest, LaserBurstStandsWhilePausedAndDoesNotOutliveTheStage) {
    MakeShip(1);
    // The upgrade raises the power from 4 to 6 and changes the picture from 57 to 44.
    Upgrade::SimpleLaser = 1;
    const std::uint64_t probe = Probe();
    FireSimpleLaser(*ship, 116, 200, 0);
    PauseFlag = 1;
    for (int i = 0; i < 10; ++i)
        FireSimpleLaser(*ship, 116, 200, -99999);
    // The start of the burst leaves the timer at 17, and ten calls while paused take nothing off
    // it.
    EXPECT_EQ(LaserBurstTimer, 17);
    PauseFlag = 0;
    const auto beams = LiveSince<CTaviskSTGShotSimpleLaser>(probe);
    ASSERT_EQ(beams.size(), 3u);
    EXPECT_EQ(beams[0]->power, 6);
    EXPECT_EQ(beams[0]->image, Picture(44));
    // A stage that ends mid-burst leaves nothing for the next to fire.
    weapons.ResetStageWeapons();
    EXPECT_EQ(LaserBurstTimer, 0);
}

TEST_F(BeamsTest, LaserBeamsFlyRightAndPierce) {
    auto* a = new RecordingEnemy(200, 100);
    auto* b = new RecordingEnemy(205, 100);
    // The beam is 16 wide and reaches from 190 to 206, just far enough to touch the enemy at 205
    // as well. Hitting the first enemy must not use it up.
    auto* beam = new CTaviskSTGShotSimpleLaser(190, 105);
    beam->Update(nullptr);
    beam->Update(nullptr);
    EXPECT_EQ(a->Hits(), 2);
    EXPECT_EQ(b->Hits(), 2);
    beam->Move();
    EXPECT_EQ(beam->x, 190 + 30);
}

// Standing still leaves no trail; moving leaves one piece a frame, each lasting 10 frames.
TEST_F(BeamsTest, ResidualLaserLeavesATrailWhereItMoved) {
    MakeShip(4, 100, 200);
    FireResidualLaser(*ship);
    CTaviskSTGShotResidualLaser* laser = CTaviskSTGShotResidualLaser::Current;
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->power, 8);
    Frames(3);
    // The ship's left edge at 100 plus her width of 32.
    EXPECT_EQ(laser->x, 132);
    EXPECT_TRUE(laser->trail.empty());
    for (int i = 0; i < 4; ++i) {
        ship->y += 5;
        Frame();
    }
    ASSERT_EQ(laser->trail.size(), 4u);
    EXPECT_EQ(laser->trail[0].life, 10 - 3) << "laid in the first of the 4 frames";
    Frames(5);
    // The newest piece was laid with a life of 10 and has lost one in each of the five frames the
    // ship stood still.
    EXPECT_EQ(laser->trail[3].life, 10 - 5);
    FireResidualLaser(*ship);
    EXPECT_EQ(CTaviskSTGShotResidualLaser::Current, laser) << "one at a time";
}

TEST_F(BeamsTest, ResidualLaserHitsWithBeamAndTrailOnceAFrameThenEnds) {
    Upgrade::ResidualLaser = 1;
    MakeShip(4, 100, 200);
    // The beam (16 x 6 here) sits at (132, centre - 3).
    auto* onBeam = new RecordingEnemy(140, 200, 10, 10);
    // At y 180 this enemy is clear of the beam's first place at 205 and is met only after the ship
    // has risen by 25.
    auto* onTrail = new RecordingEnemy(135, 180, 4, 4);
    FireResidualLaser(*ship);
    CTaviskSTGShotResidualLaser* laser = CTaviskSTGShotResidualLaser::Current;
    EXPECT_EQ(laser->power, 12);
    EXPECT_EQ(laser->image, Picture(238));
    Frame();
    ship->y -= 25; // the beam at 180, where it leaves a trail piece
    Frame();
    // From 180 the beam goes to 220, below both enemies, so further hits on onTrail can only come
    // from the trail.
    ship->y += 40;
    Frames(3);
    EXPECT_EQ(onBeam->Hits(), 1) << "while the beam was there";
    EXPECT_EQ(onTrail->Hits(), 3) << "the beam there, then its trail piece, once a frame";
    EXPECT_EQ(onTrail->powers[0], 12);
    // 30 frames of beam, then the trail runs out and the laser goes.
    Frames(40);
    EXPECT_EQ(CTaviskSTGShotResidualLaser::Current, nullptr);
}

TEST_F(BeamsTest, ResidualBeamIsCutAtTheFieldsEdge) {
    MakeShip(4, 640 - 32, 200);
    FireResidualLaser(*ship);
    Frame();
    // The beam would begin at 608 + 32 = 640, right on the edge, so no part of its picture is left
    // to show.
    EXPECT_EQ(CTaviskSTGShotResidualLaser::Current->source.right, 0);
    ship->x = 600;
    Frame();
    // It now begins at 600 + 32 = 632, which leaves 8 of its 16 pixels inside the field.
    EXPECT_EQ(CTaviskSTGShotResidualLaser::Current->source.right, 640 - 632);
}

// Level 1: one barrier; 2: two opposite; 3: the strong pair; 0: none. They orbit at 65.
TEST_F(BeamsTest, BarrierLevelsMakeTheirBarriers) {
    MakeShip(1, 300, 200);
    SetRotateBarrierLevel(ship, 1);
    EXPECT_NE(CTaviskSTGRotateBarrier::Barriers[0], nullptr);
    EXPECT_EQ(CTaviskSTGRotateBarrier::Barriers[1], nullptr);
    SetRotateBarrierLevel(ship, 2);
    auto* a = CTaviskSTGRotateBarrier::Barriers[0];
    auto* b = CTaviskSTGRotateBarrier::Barriers[1];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->image, Picture(56));
    Frames(5);
    const std::int32_t cx = ship->CentreX(), cy = ship->CentreY();
    // Adding 8 and 3, half of the 16 x 6 picture, turns the barrier's corner into its centre. The
    // sums below add 16 and 6 for the same reason, once for both barriers.
    const double ra = std::hypot(a->x + 8 - cx, a->y + 3 - cy);
    EXPECT_NEAR(ra, 65, 2);
    // Opposite, within the one step by which the side updated first may lag.
    EXPECT_NEAR(a->x + b->x + 16, 2 * cx, 10);
    EXPECT_NEAR(a->y + b->y + 6, 2 * cy, 10);
    // The new level is expected to change the barriers already there: `a` was made at level 2 and
    // now shows the strong picture.
    SetRotateBarrierLevel(ship, 3);
    EXPECT_EQ(a->image, Picture(58));
    EXPECT_EQ(Upgrade::BarrierLevel, 3);
    SetRotateBarrierLevel(ship, 0);
    // Killed barriers are not deleted yet, so both can still be read here, while their slots are
    // already empty.
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(b->alive);
    EXPECT_EQ(CTaviskSTGRotateBarrier::Barriers[0], nullptr);
}

TEST_F(BeamsTest, StrongBarriersGiveAShieldPointEvery121FramesWhileTheShipShowsPlainly) {
    MakeShip(1, 300, 200);
    ship->hp = 10;
    ship->life = ship->maxLife;
    SetRotateBarrierLevel(ship, 3);
    const std::uint64_t probe = Probe();
    Frames(120);
    EXPECT_EQ(ship->hp, 10);
    Frame();
    EXPECT_EQ(ship->hp, 11);
    EXPECT_EQ(LiveSince<CTaviskSTGScore>(probe).size(), 1u) << "the mark over the ship";
    ship->drawnPlainly = false;
    // Longer than a whole wait of 121 frames, so a point would have come if drawnPlainly made no
    // difference.
    Frames(200);
    EXPECT_EQ(ship->hp, 11);
}

TEST_F(BeamsTest, BarriersBreakBulletsButNotLasersAndHitEnemies) {
    MakeShip(1, 300, 200);
    SetRotateBarrierLevel(ship, 1);
    Frame();
    auto* barrier = CTaviskSTGRotateBarrier::Barriers[0];
    // Boxes wide enough to meet the barrier wherever its next step takes it.
    auto wide = [&](CTaviskSTGObjectMove* bullet) {
        bullet->SetPos(barrier->x - 30, barrier->y - 30);
        bullet->SetHitRect(RECT{0, 0, 60, 60});
        return bullet;
    };
    auto* small = wide(MakeBullet(ObjectKind::EnemyBullet, 0, 0));
    auto* large = wide(MakeBullet(ObjectKind::EnemyBulletLarge, 0, 0));
    auto* laser = wide(MakeBullet(ObjectKind::EnemyLaser, 0, 0));
    // Updating the barrier alone, without a whole frame, leaves the bullets no chance to move or
    // end by themselves.
    barrier->Update(nullptr);
    EXPECT_FALSE(small->alive);
    EXPECT_FALSE(large->alive);
    EXPECT_TRUE(laser->alive);
    auto* enemy = new RecordingEnemy(barrier->x - 30, barrier->y - 30, 60, 60);
    barrier->Update(nullptr);
    barrier->Update(nullptr);
    // The test leaves open how often a barrier strikes: one hit in two updates is enough.
    EXPECT_GE(enemy->Hits(), 1);
    EXPECT_EQ(enemy->powers[0], 4);
}

TEST_F(BeamsTest, BarriersFadeOutOverThirtyFrames) {
    MakeShip(1, 300, 200);
    SetRotateBarrierLevel(ship, 2);
    weapons.FadeOutRotateBarriers();
    Frames(2);
    // In whole numbers this is 7395 / 30 = 246.
    EXPECT_EQ(CTaviskSTGRotateBarrier::Barriers[0]->opacity, 29 * 255 / 30);
    Frames(30);
    // A barrier that has faded out still holds its slot at opacity 0; only the reset below empties
    // it.
    EXPECT_EQ(CTaviskSTGRotateBarrier::Barriers[1]->opacity, 0);
    // The stage's reset takes them away.
    weapons.ResetStageWeapons();
    Frame();
    EXPECT_EQ(CTaviskSTGRotateBarrier::Barriers[0], nullptr);
    EXPECT_EQ(Upgrade::BarrierLevel, 0);
}

} // namespace
