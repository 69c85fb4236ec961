#include "WeaponTest.h"

#include "core/CosineTable.h"
#include "weapons/GunPod.h"
#include "weapons/Homing.h"
#include "weapons/SearchMissile.h"

namespace {

using SeekingShotsTest = WeaponTest;

// The whole degrees a shot's direction points at.
std::int32_t Heading(const CTaviskSTGObjectMove& shot) {
    return AngleDegrees(0, 0, shot.directionX, shot.directionY);
}

TEST_F(SeekingShotsTest, HomingMissilesStartOnTheDiagonalsWithPowerByCounter) {
    for (std::int32_t counter = 0; counter <= 2; ++counter) {
        SCOPED_TRACE(counter);
        Upgrade::Homing = counter;
        const std::uint64_t probe = Probe();
        FireHoming(320, 192);
        const auto missiles = LiveSince<CTaviskSTGShotHoming>(probe);
        ASSERT_EQ(missiles.size(), 2u);
        for (CTaviskSTGShotHoming* m : missiles) {
            EXPECT_EQ(m->image, Picture(126 + counter));
            EXPECT_EQ(m->power, 2 + counter);
            EXPECT_EQ(m->x, 312);
            EXPECT_EQ(m->y, 189);
            EXPECT_EQ(m->list, TypedList::PlayerShots);
            EXPECT_EQ(m->blend, BlendMode::Add);
            EXPECT_EQ(m->sceneryBox, &CTaviskSTGShotHoming::SharedSceneryBox());
            m->Kill();
        }
        EXPECT_EQ(Heading(*missiles[0]) + Heading(*missiles[1]), 360) << "45 and 315";
    }
    const RECT& box = CTaviskSTGShotHoming::SharedSceneryBox();
    EXPECT_EQ(box.right - box.left, 2);
}

// At most 10 degrees a frame, the shorter way round (across 0 the turn may overshoot by what
// is left of its 10 degrees); a missile with no enemy on screen turns to its first target
// angle, 0.
TEST_F(SeekingShotsTest, HomingTurnsTheShorterWayAtMostTenDegreesAFrame) {
    struct Case {
        std::int32_t start;
        std::int32_t enemyX, enemyY; // -1: none
        std::vector<std::int32_t> headings;
    };
    const Case cases[] = {
        {45, -1, -1, {35, 25, 15, 5, 0, 0}},
        {315, -1, -1, {325, 335, 345, 355, 5, 0}},
        // An enemy straight above the missile's centre: 270 degrees, reached the short way.
        {315, 312, 20, {325, 315, 305, 295, 285, 275}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        if (c.enemyX >= 0) new RecordingEnemy(c.enemyX, c.enemyY, 16, 6);
        auto* missile = new CTaviskSTGShotHoming(320, 192, c.start);
        missile->speed = 0; // steering only
        missile->ApplySpeed();
        std::vector<std::int32_t> headings;
        for (std::size_t i = 0; i < c.headings.size(); ++i) {
            missile->Update(nullptr);
            headings.push_back(missile->currentAngle);
            missile->speed = 0;
            missile->ApplySpeed();
        }
        EXPECT_EQ(headings, c.headings);
        KillObjectsUpTo(9999);
    }
}

TEST_F(SeekingShotsTest, HomingFollowsTheNextEnemyThenFliesStraightAfter180Frames) {
    auto* near = new RecordingEnemy(500, 100);
    new RecordingEnemy(500, 330);
    auto* missile = new CTaviskSTGShotHoming(100, 192, 0);
    missile->Update(nullptr);
    EXPECT_LT(missile->targetAngle, 360);
    EXPECT_GT(missile->targetAngle, 270) << "toward the upper, nearer enemy";
    near->Kill();
    CGameObjectBase::DeleteDead();
    missile->Update(nullptr);
    EXPECT_GT(missile->targetAngle, 0);
    EXPECT_LT(missile->targetAngle, 90) << "toward the one left";
    missile->steeringFramesLeft = 0;
    const std::int32_t heading = missile->currentAngle;
    for (int i = 0; i < 5; ++i)
        missile->Update(nullptr);
    EXPECT_EQ(missile->currentAngle, heading) << "no steering after its time";
}

TEST_F(SeekingShotsTest, HomingDiesOnTheFirstEnemyWithoutASpark) {
    auto* first = new RecordingEnemy(300, 180);
    auto* second = new RecordingEnemy(300, 180);
    const std::uint64_t probe = Probe();
    auto* missile = new CTaviskSTGShotHoming(310, 190, 0);
    missile->Update(nullptr);
    EXPECT_EQ(first->powers, std::vector<std::int32_t>{2});
    EXPECT_EQ(second->Hits(), 0);
    EXPECT_FALSE(missile->alive);
    EXPECT_FALSE(missile->killedByHit);
    EXPECT_EQ(LiveSince<CTaviskSTGObjectBase>(probe).size(), 0u) << "no spark";
}

TEST_F(SeekingShotsTest, SearchMissilesByCounterDriftThenDart) {
    for (std::int32_t counter = 0; counter <= 2; ++counter) {
        Upgrade::SearchMissile = counter;
        const std::uint64_t probe = Probe();
        FireSearchMissiles(320, 192);
        const auto missiles = LiveSince<CTaviskSTGShotSearchMissile>(probe);
        EXPECT_EQ(missiles.size(), static_cast<std::size_t>(counter));
        for (auto* m : missiles)
            m->Kill();
    }
    // Without an enemy: 30 frames back and up at 250, then straight right at 1800.
    auto* missile = new CTaviskSTGShotSearchMissile(320, 192, 1);
    EXPECT_NEAR(Heading(*missile), 220, 1);
    EXPECT_EQ(missile->power, 8);
    for (int i = 0; i < 30; ++i)
        missile->Update(nullptr);
    EXPECT_EQ(missile->state, CTaviskSTGShotSearchMissile::Aiming);
    missile->Update(nullptr);
    EXPECT_EQ(missile->speed, 1800);
    EXPECT_EQ(Heading(*missile), 0);
}

// The dart aims at the nearest entry of the enemy list, alive or not.
TEST_F(SeekingShotsTest, SearchMissileDartsAtTheNearestEnemyEvenAHiddenOne) {
    auto* hidden = new RecordingEnemy(320, 400); // no picture: its centre is its corner
    hidden->alive = false;
    new RecordingEnemy(600, 192);
    auto* missile = new CTaviskSTGShotSearchMissile(320, 192, 0);
    missile->state = CTaviskSTGShotSearchMissile::Aiming;
    missile->Update(nullptr);
    EXPECT_NEAR(Heading(*missile), 90, 1);
    hidden->alive = true;
}

// Each unpaused draw keeps the missile's centre in a ring of 11 for the trail pictures.
TEST_F(SeekingShotsTest, SearchMissileKeepsItsRecentCentresForTheTrail) {
    auto* missile = new CTaviskSTGShotSearchMissile(320, 192, 0);
    missile->Draw(&target);
    EXPECT_EQ(missile->trail[0].x, 320);
    EXPECT_EQ(missile->trail[0].y, 192);
    PauseFlag = 1;
    missile->Draw(&target);
    EXPECT_EQ(missile->trailIndex, 1) << "paused";
    PauseFlag = 0;
    for (int i = 0; i < 11; ++i) {
        missile->x += 10;
        missile->Draw(&target);
    }
    EXPECT_EQ(missile->trailIndex, 1);
    EXPECT_EQ(missile->trail[0].x, 320 + 110) << "the oldest was overwritten";
}

// A pod sinks ever faster up to 500 pixels a second while it drifts at 150, and dashes at
// 980 once level with an enemy ahead of it; one behind it does not count.
TEST_F(SeekingShotsTest, GunPodSinksThenDashesAtAnEnemyAhead) {
    Upgrade::GunPod = 0;
    const std::uint64_t probe = Probe();
    FireGunPod(100, 100);
    EXPECT_EQ(LiveSince<CTaviskSTGShotGunPod>(probe).size(), 0u) << "not before its upgrade";
    Upgrade::GunPod = 1;
    auto* pod = new CTaviskSTGShotGunPod(100, 100);
    EXPECT_EQ(pod->image, Picture(40));
    const std::int32_t accel = (16384 * 10 + 30) / 60;
    const std::int32_t full = (16384 * 500 + 30) / 60;
    pod->Update(nullptr);
    EXPECT_EQ(pod->stepY, accel);
    for (int i = 0; i < 400; ++i)
        pod->Update(nullptr);
    EXPECT_EQ(pod->stepY, full) << "never faster";

    // Enemies without pictures have their centres at their corners.
    auto* behind = new RecordingEnemy(20, 110);
    auto* pod2 = new CTaviskSTGShotGunPod(100, 107); // centre (108, 110), level with it
    pod2->Update(nullptr);
    EXPECT_FALSE(pod2->dashing) << "the enemy is behind";
    behind->Kill();
    CGameObjectBase::DeleteDead();
    new RecordingEnemy(400, 115); // the pod 5 above it
    pod2->Update(nullptr);
    EXPECT_TRUE(pod2->dashing);
    EXPECT_EQ(pod2->speed, 980);
    EXPECT_EQ(pod2->stepY, 0);
    EXPECT_EQ(pod2->image, Picture(41));
    EXPECT_EQ(pod2->blend, BlendMode::Add);
}

TEST_F(SeekingShotsTest, DashingGunPodPiercesEveryEnemyOnItsLineEveryFrame) {
    auto* a = new RecordingEnemy(200, 100);
    auto* b = new RecordingEnemy(205, 100);
    auto* pod = new CTaviskSTGShotGunPod(200, 105);
    pod->dashing = true;
    for (int i = 0; i < 3; ++i)
        pod->Update(nullptr);
    EXPECT_EQ(a->Hits(), 3);
    EXPECT_EQ(b->Hits(), 3);
    EXPECT_TRUE(pod->alive);
    EXPECT_EQ(a->powers[0], 4);
}

} // namespace
