/*
 * Steps player shots by hand and checks how they bounce, burst, pierce and tumble. The tests call
 * Update, Move and OnSolidHit directly, so the order of those calls is the scenario: a surface hit
 * is reported first, and the bounce is checked after the next Move. Probe marks a point in object
 * creation and LiveSince lists the live objects of one type made after it, which is how volleys
 * and blasts are found. The firing functions read the shared Upgrade counters, so a counter is set
 * before its volley.
 */
#include "WeaponTest.h"

#include "core/CosineTable.h"
#include "weapons/BoundMissile.h"
#include "weapons/GlumpoMissile.h"
#include "weapons/GlumpoMissileBlast.h"
#include "weapons/Rebound.h"

namespace {

using BouncingShotsTest = WeaponTest;

// A floor: a scenery box from (0, 112) to (640, 162).
constexpr std::int32_t FloorY = 112;
const RECT FloorBox{0, 0, 640, 50};
// A wall: a box from (200, 0) down to the floor.
constexpr std::int32_t WallX = 200;
// Relative to the position handed to OnSolidHit, as FloorBox is. At (WallX, 0) it covers x 200 to
// 240 and ends at y 112, where the floor begins, so the two meet in a corner.
const RECT WallBox{0, 0, 40, 112};

TEST_F(BouncingShotsTest, BoundMissilesByCounterStartLevel) {
    const std::int32_t counts[] = {0, 1, 2};
    for (std::int32_t counter : counts) {
        Upgrade::BoundMissile = counter;
        const std::uint64_t probe = Probe();
        FireBoundMissiles(100, 50);
        const auto missiles = LiveSince<CTaviskSTGShotBoundMissile>(probe);
        // An ASSERT, because the speed check below indexes the first two entries.
        ASSERT_EQ(missiles.size(), static_cast<std::size_t>(counter));
        for (auto* m : missiles) {
            EXPECT_EQ(m->kind, ObjectKind::BouncingShot);
            EXPECT_EQ(m->stepY, 0);
            EXPECT_EQ(m->x, 100);
            m->Kill();
        }
        if (counter == 2) {
            // Adding the speeds keeps the check independent of which missile was created first.
            EXPECT_EQ(missiles[0]->speed + missiles[1]->speed, 450) << "one fast, one slow";
        }
    }
}

// Off a floor it bounces back up with two thirds of its falling speed; the second bounce of
// any kind bursts it into a blast.
TEST_F(BouncingShotsTest, BoundMissileBouncesOnceThenBursts) {
    auto* missile = new CTaviskSTGShotBoundMissile(100, 90, true);
    for (int i = 0; i < 40; ++i)
        missile->Update(nullptr); // 40 frames of gravity, no movement
    const std::int32_t falling = missile->stepY;
    // 40 steps of 2731 make 109240.
    EXPECT_EQ(falling, 40 * 2731);
    missile->Move(); // into the floor
    missile->OnSolidHit(0, FloorY, FloorBox);
    EXPECT_TRUE(missile->horizontalEdge);
    EXPECT_EQ(missile->y, FloorY - 6) << "put on the floor";
    missile->Move();
    // Multiplication comes first: 109240 * -2 / 3 is -72826, truncated toward zero. Grouping -2 /
    // 3 would give 0.
    EXPECT_EQ(missile->stepY, falling * -2 / 3);
    EXPECT_EQ(missile->bounces, 1);
    EXPECT_TRUE(missile->alive);

    // Sets up an approach from the left, 20 pixels in the last frame, so that the hit counts as
    // one on the wall's upright side.
    missile->x = WallX - 10;
    missile->previousX = WallX - 30;
    missile->OnSolidHit(WallX, 0, WallBox);
    ASSERT_TRUE(missile->verticalEdge);
    const std::int32_t againstWall = missile->x;
    // Taken after the first bounce, so the blast found below can only come from this last Move.
    const std::uint64_t probe = Probe();
    missile->Move();
    EXPECT_FALSE(missile->alive);
    EXPECT_TRUE(missile->killedByHit);
    EXPECT_EQ(missile->x, againstWall - 5) << "its last step, back off the wall";
    const auto blasts = LiveSince<CTaviskSTGShot2Blast>(probe);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->frames, &CTaviskSTGShot2Blast::Set(1));
    EXPECT_EQ(blasts[0]->centreX, missile->x + 8) << "bursts where the last step took it";
    // The blast is placed by its centre and the missile by its corner; 3 is half of the 6 pixels
    // it stood above the floor line.
    EXPECT_EQ(blasts[0]->centreY, missile->y + 3);
}

TEST_F(BouncingShotsTest, BoundMissileBurstsOnAnEnemy) {
    auto* enemy = new RecordingEnemy(100, 90);
    auto* missile = new CTaviskSTGShotBoundMissile(100, 90, false);
    const std::uint64_t probe = Probe();
    missile->Update(nullptr);
    // Comparing the whole list checks two things at once: a single hit, and a power of 4.
    EXPECT_EQ(enemy->powers, std::vector<std::int32_t>{4});
    EXPECT_FALSE(missile->alive);
    EXPECT_EQ(LiveSince<CTaviskSTGShot2Blast>(probe).size(), 1u);
}

TEST_F(BouncingShotsTest, ReboundReflectsAndAHorizontalEdgeWinsInACorner) {
    struct Case {
        const char* order;
        bool wallFirst;
    };
    for (const Case c : {Case{"wall, then floor", true}, Case{"floor, then wall", false}}) {
        SCOPED_TRACE(c.order);
        auto* shot = new CTaviskSTGShotRebound(190, 100, 45); // down and right
        const std::int32_t sx = shot->stepX, sy = shot->stepY;
        // Makes the shot come from up and left, 18 pixels on both axes, so neither surface is
        // favoured by the approach.
        shot->previousX = shot->x - 10;
        shot->previousY = shot->y - 10;
        shot->x += 8;
        shot->y += 8;
        // Read before the hits are reported, so the later check shows that the shot did not stay
        // at its overlapping height.
        const std::int32_t settled = shot->y;
        auto wall = [&] { shot->OnSolidHit(WallX, 0, WallBox); };
        auto floor = [&] { shot->OnSolidHit(0, FloorY, FloorBox); };
        if (c.wallFirst) {
            wall();
            floor();
        } else {
            floor();
            wall();
        }
        // With the wall first, the floor hit has to clear the vertical flag already set; with the
        // floor first, the wall hit must leave it unset.
        EXPECT_TRUE(shot->horizontalEdge);
        EXPECT_FALSE(shot->verticalEdge);
        shot->Move();
        // The vertical step is reversed at full size, without the one-third loss of the bound
        // missile, and the horizontal step is kept.
        EXPECT_EQ(shot->stepY, -sy);
        EXPECT_EQ(shot->stepX, sx);
        EXPECT_NE(shot->y, settled);
        EXPECT_TRUE(shot->alive) << "never dies of bouncing";
        shot->Kill();
    }
}

TEST_F(BouncingShotsTest, ReboundPiercesWithPowerByCounter) {
    Upgrade::Rebound = 1;
    const std::uint64_t probe = Probe();
    FireRebound(300, 100);
    const auto shots = LiveSince<CTaviskSTGShotRebound>(probe);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->power, 12);
    EXPECT_EQ(shots[0]->image, Picture(108));
    auto* enemy = new RecordingEnemy(290, 90);
    // Two updates with no Move between them leave the shot over the enemy, so a piercing shot
    // scores twice.
    shots[0]->Update(nullptr);
    shots[0]->Update(nullptr);
    EXPECT_EQ(enemy->Hits(), 2);
}

TEST_F(BouncingShotsTest, MascotsByCounterTurnForwardFortyPixelsOut) {
    const std::size_t counts[] = {0, 2, 4};
    for (std::int32_t counter = 0; counter <= 2; ++counter) {
        Upgrade::GlumpoMissile = counter;
        const std::uint64_t probe = Probe();
        FireGlumpoMissiles(100, 300);
        const auto missiles = LiveSince<CTaviskSTGShotGlumpoMissile>(probe);
        EXPECT_EQ(missiles.size(), counts[counter]);
        for (auto* m : missiles)
            m->Kill();
    }
    // Steep up or shallow down, it turns at 40 pixels out whatever its height.
    for (bool steep : {true, false}) {
        auto* mascot = new CTaviskSTGShotGlumpoMissile(100, 200, steep, steep);
        // Ends when launchX reads Done, the sign that the turn has happened; the limit of 100
        // keeps a mascot that fails to turn from hanging the test.
        for (int frames = 0; mascot->launchX != CTaviskSTGShotGlumpoMissile::Done && frames < 100; ++frames) {
            mascot->Move();
            mascot->Update(nullptr);
        }
        EXPECT_GE(mascot->x, 140);
        // Launched at 100, it turns at 140 or a little beyond, since a frame's step can carry it
        // past the mark.
        EXPECT_LT(mascot->x, 150);
        EXPECT_EQ(mascot->speed, 700);
        EXPECT_EQ(mascot->stepY, 0);
        EXPECT_EQ(mascot->puffs[0].age, 0) << "puff 0 starts on the turn";
        EXPECT_EQ(mascot->puffs[0].x, mascot->x);
        EXPECT_GE(mascot->puffs[1].age, -9) << "puff 1 lags by up to 10 frames";
        EXPECT_LE(mascot->puffs[1].age, 0);
        mascot->Kill();
    }
}

// On an enemy the mascot leaves a blast at its centre and tumbles away, hitting nothing more;
// one that leaves the field leaves nothing.
TEST_F(BouncingShotsTest, MascotHitLeavesABlastAndFalls) {
    auto* enemy = new RecordingEnemy(200, 200);
    auto* mascot = new CTaviskSTGShotGlumpoMissile(200, 200, false, false);
    const std::uint64_t probe = Probe();
    mascot->Update(nullptr);
    EXPECT_EQ(enemy->powers, std::vector<std::int32_t>{2});
    EXPECT_TRUE(mascot->alive);
    EXPECT_TRUE(mascot->Fallen());
    EXPECT_EQ(mascot->image, Picture(113));
    // The fallen mascot is still alive but no longer has a typed list such as
    // TypedList::PlayerShots.
    EXPECT_EQ(mascot->list, -1);
    const auto blasts = LiveSince<CTaviskSTGShotGlumpoMissileBlast>(probe);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->power, 2);
    EXPECT_EQ(blasts[0]->image, Picture(258));
    EXPECT_EQ(blasts[0]->x, 200);
    mascot->Update(nullptr);
    EXPECT_EQ(enemy->Hits(), 1) << "a fallen mascot hits nothing";
    EXPECT_EQ(mascot->speed, 220);
    for (int i = 0; i < 100 && mascot->alive; ++i) {
        mascot->Update(nullptr);
        mascot->Move();
    }
    EXPECT_FALSE(mascot->alive) << "out of the field";
    // The blast is not updated during the fall and so stays live; a count still at 1 means leaving
    // the field added no second one.
    EXPECT_EQ(LiveSince<CTaviskSTGShotGlumpoMissileBlast>(probe).size(), 1u);

    auto* lost = new CTaviskSTGShotGlumpoMissile(630, 10, true, true);
    // A fresh probe keeps the first mascot's blast, still live, out of the last count.
    const std::uint64_t later = Probe();
    for (int i = 0; i < 100 && lost->alive; ++i) {
        lost->Update(nullptr);
        lost->Move();
    }
    EXPECT_FALSE(lost->alive);
    EXPECT_EQ(LiveSince<CTaviskSTGShotGlumpoMissileBlast>(later).size(), 0u) << "no blast";
}

TEST_F(BouncingShotsTest, MascotBlastRunsTwelveFramesHittingAllItCovers) {
    auto* blast = new CTaviskSTGShotGlumpoMissileBlast(300, 100);
    auto* a = new RecordingEnemy(295, 95, 4, 4);
    auto* b = new RecordingEnemy(300, 100, 4, 4);
    for (int i = 0; i < 12; ++i)
        blast->Update(nullptr);
    EXPECT_EQ(a->Hits(), 12);
    EXPECT_EQ(b->Hits(), 12);
    // A new blast shows picture 258, so after twelve updates it is eleven pictures on, at 269; the
    // thirteenth update ends it.
    EXPECT_EQ(blast->image, Picture(269));
    blast->Update(nullptr);
    EXPECT_FALSE(blast->alive);
}

} // namespace
