/*
 * Pins down the fixed-point movement, aiming, allowed area, typed lists and damage of
 * CTaviskSTGObjectMove. A direction is a vector of length 16384, speed is in sixtieths of a pixel
 * per frame, and together they give a step of (direction * speed + 30) / 60, where 16384 is one
 * pixel. StepPosition adds the step to a remainder, moves by the whole pixels and keeps the rest.
 * The expected values depend on integer division that truncates toward zero, so leftward and
 * rightward paths differ slightly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ObjectTestSupport.h"
#include "core/CosineTable.h"
#include "core/ObjectMove.h"
#include "platform/gfx/Plane.h"

namespace {

class Mover : public CTaviskSTGObjectMove {};

class ObjectMoveTest : public ObjectTest {};

std::vector<std::int32_t> XsOverSixFrames(std::int32_t speed, std::int32_t degrees) {
    Mover m;
    // Set before SetDirection, which works the speed into stepX.
    m.speed = speed;
    m.SetDirection(degrees);
    std::vector<std::int32_t> xs;
    for (int i = 0; i < 6; ++i) {
        m.StepPosition();
        xs.push_back(m.x);
    }
    return xs;
}

TEST_F(ObjectMoveTest, NewObjectDefaults) {
    Mover m;
    EXPECT_EQ(m.hp, 1);
    EXPECT_TRUE(m.stoppable);
    EXPECT_FALSE(m.cutInStop);
    EXPECT_EQ(m.list, -1);
    EXPECT_EQ(m.area.right, 640);
    EXPECT_EQ(m.area.bottom, 384);
}

TEST_F(ObjectMoveTest, MovementTruncatesTowardZeroAndCarriesTheRemainder) {
    // The step is 122880, or 7.5 pixels: 7 with 8192 left over, then 8 from 131072 with nothing
    // left.
    EXPECT_EQ(XsOverSixFrames(450, 0), (std::vector<std::int32_t>{7, 15, 22, 30, 37, 45}));
    // The step is -122879, so the second sum is -131070, just short of 8 pixels; it moves 7 and
    // gives -14, not -15.
    EXPECT_EQ(XsOverSixFrames(450, 180), (std::vector<std::int32_t>{-7, -14, -22, -29, -37, -44}));
    EXPECT_EQ(XsOverSixFrames(100, 0), (std::vector<std::int32_t>{1, 3, 5, 6, 8, 10}));
    EXPECT_EQ(XsOverSixFrames(100, 180), (std::vector<std::int32_t>{-1, -3, -4, -6, -8, -9}));
}

TEST_F(ObjectMoveTest, ApplySpeedRoundsHalfUpBeforeTruncating) {
    Mover m;
    m.speed = 450;
    m.SetDirection(0);
    EXPECT_EQ(m.stepX, 122880);
    m.SetDirection(180);
    EXPECT_EQ(m.stepX, -122879);
    Mover r;
    r.speed = 100;
    r.SetDirection(0);
    r.StepPosition();
    EXPECT_EQ(r.remainderX, 27307 - 16384);
    r.SetDirection(180);
    r.StepPosition();
    r.StepPosition();
    // Sums 10923 - 27306 = -16383 (no whole pixel yet), then -43689: two pixels left.
    EXPECT_EQ(r.x, -1) << "a leftward sum truncates toward zero";
    EXPECT_EQ(r.remainderX, -10921) << "the remainder keeps the sign of the sum";
}

TEST_F(ObjectMoveTest, SetDirection) {
    struct Case {
        std::int32_t degrees, dx, dy;
    };
    // Angles grow from right toward down, since y increases downward, and wrap in both directions:
    // -90 equals 270 and 450 equals 90. At 45 degrees 16384 * 0.7071 is 11585.2, cut to 11585.
    const Case cases[] = {{0, 16384, 0},       {90, 0, 16384},       {180, -16384, 0}, {270, 0, -16384},
                          {45, 11585, 11585},  {-90, 0, -16384},     {450, 0, 16384},  {360, 16384, 0},
                          {135, -11585, 11585}};
    for (const Case& c : cases) {
        Mover m;
        m.SetDirection(c.degrees);
        EXPECT_EQ(m.directionX, c.dx) << c.degrees;
        EXPECT_EQ(m.directionY, c.dy) << c.degrees;
    }
}

TEST_F(ObjectMoveTest, AimAtPointUsesThePlaneCentre) {
    CFastPlane plane;
    plane.CreateBlank(20, 10);
    Mover m;
    const RECT smallPart{0, 0, 4, 4};
    m.SetImage(&plane, &smallPart); // the centre comes from the plane, not the source
    m.SetPos(100, 100);
    m.speed = 60;
    // The centre is (100 + 10, 100 + 5), straight above the target; the 4 by 4 source would put it
    // at (102, 102).
    m.AimAtPoint(110, 205);
    EXPECT_EQ(m.directionX, 0);
    EXPECT_EQ(m.directionY, 16384);
    EXPECT_EQ(m.stepY, 16384);
    m.AimAtPoint(113, 109); // 3 right, 4 down: (9830.4, 13107.2) truncated
    EXPECT_EQ(m.directionX, 9830);
    EXPECT_EQ(m.directionY, 13107);
    m.AimAtPoint(107, 101); // 3 left, 4 up
    EXPECT_EQ(m.directionX, -9830);
    EXPECT_EQ(m.directionY, -13107);
}

TEST_F(ObjectMoveTest, AimAtOwnCentreKeepsTheDirection) {
    CFastPlane plane;
    plane.CreateBlank(20, 10);
    Mover m;
    m.SetImage(&plane, nullptr);
    m.SetPos(100, 100);
    m.SetDirection(90);
    m.speed = 120;
    // The target is the centre itself, so there is no distance to divide by and the old direction
    // stays. The step is still recomputed, here to 32768, two pixels per frame.
    m.AimAtPoint(110, 105);
    EXPECT_EQ(m.directionX, 0);
    EXPECT_EQ(m.directionY, 16384);
    EXPECT_EQ(m.stepY, (16384 * 120 + 30) / 60) << "the new speed still applies";
}

TEST_F(ObjectMoveTest, AimAtObjectUsesTheTargetsSourceCentre) {
    Mover self, target;
    self.SetPos(0, 0);
    target.SetPos(100, 40);
    const RECT source{0, 0, 20, 0};
    target.SetImage(nullptr, &source);
    // Half of the target's 20 by 0 source is added to (100, 40). The distance is about 117.05,
    // which gives a directionX of 15397.
    self.AimAtObject(&target); // (110, 40) from (0, 0)
    EXPECT_EQ(self.directionX, static_cast<std::int32_t>(110.0 * 16384 / std::sqrt(110.0 * 110 + 40 * 40)));
    EXPECT_GT(self.directionY, 0);
}

TEST_F(ObjectMoveTest, PauseAndFreezeStopMovement) {
    struct Case {
        std::uint8_t pause, cutIn;
        bool cutInStop, stoppable, moves;
    };
    // An object that is not stoppable moves in each case. A stoppable one halts on the pause flag,
    // and on the cut-in flag only when cutInStop is set.
    const Case cases[] = {
        {1, 0, false, true, false}, {1, 0, false, false, true}, {0, 1, false, true, true},
        {0, 1, true, true, false},  {1, 0, true, true, false},  {0, 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pause) << int(c.cutIn) << c.cutInStop << c.stoppable);
        Mover m;
        m.speed = 100;
        m.SetDirection(0);
        m.cutInStop = c.cutInStop;
        m.stoppable = c.stoppable;
        m.StepPosition(); // x 1, remainder 10923
        const std::int32_t remainder = m.remainderX;
        PauseFlag = c.pause;
        CutInFreezeFlag = c.cutIn;
        // Started at -1 so that a halted PeekStep has to write the 0 itself.
        std::int32_t dx = -1, dy = -1;
        m.PeekStep(dx, dy);
        EXPECT_EQ(dx, c.moves ? 2 : 0);
        m.StepPosition();
        EXPECT_EQ(m.x, c.moves ? 3 : 1);
        // 38230 holds two whole pixels and leaves 5462; a halted object must keep its 10923, or
        // its path would shift after the halt.
        EXPECT_EQ(m.remainderX, c.moves ? (10923 + 27307) % 16384 : remainder);
        PauseFlag = CutInFreezeFlag = 0;
        m.StepPosition();
        EXPECT_EQ(m.x, c.moves ? 5 : 3) << "resumes where it stopped";
    }
}

TEST_F(ObjectMoveTest, PeekStepChangesNothing) {
    Mover m;
    m.speed = 450;
    m.SetDirection(180);
    std::int32_t dx = 0, dy = 0;
    m.PeekStep(dx, dy);
    EXPECT_EQ(dx, -7);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.remainderX, 0);
}

TEST_F(ObjectMoveTest, AllowedAreas) {
    Mover m;
    m.SetAreaPercent(120);
    // Each edge moves by the percentage above 100 of the full 640 by 384 field: 20% of 640 is 128,
    // and 20% of 384 is 76.8, cut to 76.
    EXPECT_EQ(m.area.left, -128);
    EXPECT_EQ(m.area.top, -76);
    EXPECT_EQ(m.area.right, 768);
    EXPECT_EQ(m.area.bottom, 460);
    m.SetAreaPercent(200);
    EXPECT_EQ(m.area.left, -640);
    EXPECT_EQ(m.area.bottom, 768);
    m.SetAreaPercentXY(50, 100);
    EXPECT_EQ(m.area.left, 320);
    EXPECT_EQ(m.area.right, 320);
    EXPECT_EQ(m.area.top, 0);
    // The last two arguments are added to 640 and 384, not to the left and top: 640 + 1920 is
    // 2560.
    m.SetArea(-960, -1536, 1920, 1536);
    EXPECT_EQ(m.area.right, 2560);
    EXPECT_EQ(m.area.bottom, 1920);
}

TEST_F(ObjectMoveTest, IsOutsideAreaWhileNoPartOverlaps) {
    struct Case {
        std::int32_t x, y;
        bool outside;
    };
    // The right and bottom ends are exclusive. At x -31 a 32 wide object still covers column 0; at
    // -32 it only touches the edge and is outside.
    const Case cases[] = {{-31, 0, false}, {-32, 0, true}, {639, 0, false}, {640, 0, true},
                          {0, -15, false}, {0, -16, true}, {0, 383, false}, {0, 384, true}};
    Mover m;
    const RECT source{0, 0, 32, 16};
    m.SetImage(nullptr, &source);
    for (const Case& c : cases) {
        m.SetPos(c.x, c.y);
        EXPECT_EQ(m.IsOutsideArea(), c.outside) << c.x << "," << c.y;
    }
    m.SetAreaPercent(50); // the single point (320, 192)
    // From (300, 180) the object spans 300 to 332 and 180 to 196, with the point strictly inside;
    // starting at x 320 it only touches it.
    m.SetPos(300, 180);
    EXPECT_FALSE(m.IsOutsideArea());
    m.SetPos(320, 180);
    EXPECT_TRUE(m.IsOutsideArea());
}

TEST_F(ObjectMoveTest, LeavingTheAreaKillsInTheMovePass) {
    auto* m = new Mover;
    const RECT source{0, 0, 8, 8};
    m->SetImage(nullptr, &source);
    m->SetPos(632, 10);
    m->speed = 240; // 4 pixels per frame
    m->SetDirection(0);
    CGameObjectBase::MoveAll();
    EXPECT_EQ(m->x, 636);
    EXPECT_TRUE(m->alive);
    CGameObjectBase::MoveAll();
    EXPECT_EQ(m->x, 640);
    EXPECT_FALSE(m->alive) << "killed in the same pass that took it out";
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
}

TEST_F(ObjectMoveTest, TypedListsKeepEntryOrder) {
    Mover a, b, c;
    a.AddToList(TypedList::Enemies);
    b.AddToList(TypedList::Enemies);
    c.AddToList(TypedList::Enemies);
    b.RemoveFromList();
    EXPECT_EQ(ObjectLists[1].Entries(), (std::vector<CTaviskSTGObjectMove*>{&a, &c}));
    EXPECT_EQ(b.list, -1);
    a.AddToList(TypedList::EnemyBullets); // leaves list 1 first
    EXPECT_EQ(ObjectLists[1].Entries(), (std::vector<CTaviskSTGObjectMove*>{&c}));
    EXPECT_EQ(ObjectLists[2].Entries(), (std::vector<CTaviskSTGObjectMove*>{&a}));
    // Numbers without a list take the object out of its present list and into none.
    for (std::int32_t n : {3, -1}) {
        c.AddToList(n);
        EXPECT_EQ(c.list, -1);
        EXPECT_TRUE(ObjectLists[1].empty());
        c.AddToList(TypedList::Enemies);
    }
}

TEST_F(ObjectMoveTest, DeletingLeavesTheListAndKilledObjectsStayUntilThen) {
    auto* shot = new Mover;
    shot->AddToList(TypedList::PlayerShots);
    shot->Kill();
    EXPECT_EQ(ObjectLists[0].size(), 1u);
    CGameObjectBase::DeleteDead();
    EXPECT_TRUE(ObjectLists[0].empty());
}

TEST_F(ObjectMoveTest, TakeDamage) {
    struct Case {
        std::int32_t power, armour, hp, damage, hpAfter;
    };
    // Damage is power minus armour, held between 0 and the victim's hp: 10 - 3 is 7, but with 5 hp
    // left only 5 is dealt and returned.
    const Case cases[] = {{10, 3, 5, 5, 0}, {10, 12, 5, 0, 5}, {10, 3, 20, 7, 13}, {0, 0, 5, 0, 5}};
    for (const Case& c : cases) {
        Mover attacker, victim;
        attacker.power = c.power;
        victim.armour = c.armour;
        victim.hp = c.hp;
        EXPECT_EQ(victim.TakeDamage(&attacker), c.damage) << c.power << "/" << c.armour << "/" << c.hp;
        EXPECT_EQ(victim.hp, c.hpAfter);
        EXPECT_TRUE(victim.alive) << "damage does not kill";
    }
}

} // namespace
