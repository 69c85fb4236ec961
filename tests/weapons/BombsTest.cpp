/*
 * Tests bombs, napalm, the blasts they leave behind and the rocket that drops napalm. Most tests
 * build a shot directly, step it with Update, Move or Draw and read its public fields, often over
 * a table of cases. Objects register themselves globally, so tests create them with new, find what
 * a shot has made through its serial number, and leave the sweeping up to KillObjectsUpTo. The
 * upgrade counters, pause flag, drop timer and effect host are global as well; the fixture sets
 * them before each test and resets them after it, and the host has to be in place before a shot
 * asks for its picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/UpgradeCounters.h"
#include "weapons/GlumpoMissileBlast.h"
#include "weapons/NapurmShot.h"
#include "weapons/Shot2.h"
#include "weapons/Shot2Blast.h"
#include "weapons/ShotWeapons.h"
#include "TestPictureHost.h"
#include "weapons/TibbetRocket.h"

namespace {

// A 40 x 40 target that counts its hits and does not die of them, so one enemy can be struck many
// times.
class Enemy : public CTaviskSTGObjectMove {
  public:
    Enemy(std::int32_t ex, std::int32_t ey) {
        SetPos(ex, ey);
        SetHitRect(RECT{0, 0, 40, 40});
        AddToList(TypedList::Enemies);
    }
    void OnHit(CTaviskSTGObjectMove*) override { ++hits; }
    int hits = 0;
};

// The live objects of type T made since the probe: serials only grow.
template <class T> std::vector<T*> LiveSince(std::uint64_t probe) {
    std::vector<T*> found;
    // Looks at the 199 serials after the probe. Anything made later than that is missed, so a test
    // must not create more objects between the two calls.
    for (std::uint64_t s = probe + 1; s < probe + 200; ++s)
        if (auto* t = dynamic_cast<T*>(CGameObjectBase::FindBySerial(s)); t && t->alive) found.push_back(t);
    return found;
}

// Uses up one serial with an object that is gone on return, so whatever is made afterwards has a
// higher number.
std::uint64_t Probe() {
    CGameObjectBase probe;
    return probe.CreationSerial();
}

class BombsTest : public testing::Test {
  protected:
    void SetUp() override {
        // An object left over from elsewhere could take hits or be counted, so the test does not
        // start with one present.
        ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        SetEffectHost(&pictures);
        ResetWeaponUpgrades();
        PauseFlag = 0;
        Shot2DropTimer = 0;
    }
    void TearDown() override {
        // A dying shot may leave a blast behind: sweep until nothing is left.
        for (int i = 0; i < 3; ++i)
            KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        // The host goes only after the sweep, because a blast born during it may still have to
        // load its pictures.
        SetEffectHost(nullptr);
        ResetWeaponUpgrades();
        PauseFlag = 0;
        Shot2DropTimer = 0;
    }
    CFastPlane* Picture(std::int32_t id) { return pictures.GetImage(id, false); }
    // A reference to the shared host: the blasts keep the pictures they loaded from one test to
    // the next, so a host made anew for each test would leave them with dead pointers.
    TestPictureHost& pictures = SharedTestPictures();
};

// A row of the table below: `make` builds the shot, and the other fields say what it must show at
// once and three frames later.
struct SetUpCase {
    const char* name;
    std::function<CTaviskSTGShotBase*()> make;
    std::int32_t picture; // -1: the first blast frame (loaded once per run)
    std::int32_t power;
    std::int32_t list;
    std::int32_t blend;
    std::int32_t x, y;   // top-left after construction
    std::int32_t x3, y3; // after three updates and moves
};

TEST_F(BombsTest, EachShotStartsWhereItShouldAndMoves) {
    const std::vector<SetUpCase> cases = {
        // Forward 100 px/s is 5 px in 3 frames, 200 px/s just under 10; the fall starts slowly (under a
        // pixel).
        {"bomb slow", [] { return new CTaviskSTGShot2(100, 50, 100, 0); }, 11, 4, 0, BlendMode::Keyed, 100,
         50, 105, 50},
        {"bomb fast green", [] { return new CTaviskSTGShot2(100, 50, 200, 1); }, 316, 4, 0, BlendMode::Keyed,
         100, 50, 109, 50},
        // 1400 px/s: just under 70 px in 3 frames (the remainder carries), centred on (100, 50).
        {"napalm", [] { return new CTaviskSTGShotNapurmShot(100, 50); }, 160, 8, 0, BlendMode::Keyed, 92, 47,
         161, 47},
        {"blast", [] { return new CTaviskSTGShot2Blast(100, 50, 0); }, -1, 4, -1, BlendMode::Add, 92, 47, 92,
         47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTaviskSTGShotBase* shot = c.make();
        EXPECT_EQ(shot->image, c.picture < 0 ? CTaviskSTGShot2Blast::Set(0)[0].picture : Picture(c.picture));
        EXPECT_EQ(shot->power, c.power);
        EXPECT_EQ(shot->layer, 7);
        EXPECT_EQ(shot->list, c.list);
        EXPECT_EQ(shot->blend, c.blend);
        EXPECT_EQ(shot->x, c.x);
        EXPECT_EQ(shot->y, c.y);
        // Half of this 16 x 6 box is why napalm made at (100, 50) has its corner at (92, 47).
        EXPECT_EQ(shot->hit.right, 16);
        EXPECT_EQ(shot->hit.bottom, 6);
        for (int f = 0; f < 3; ++f) {
            shot->Update(nullptr);
            shot->Move();
        }
        EXPECT_EQ(shot->x, c.x3);
        EXPECT_EQ(shot->y, c.y3);
        EXPECT_TRUE(shot->alive);
        shot->Kill();
    }
}

TEST_F(BombsTest, BombFallsFasterUntilItsOwnSpeedAndNoFaster) {
    auto* bomb = new CTaviskSTGShot2(0, 0, 100, 0);
    // 800 px/s in steps of 1/16384 px per frame.
    const std::int32_t fullFall = (16384 * 800 + 30) / 60;
    std::int32_t previous = -1;
    for (int f = 1; f <= 200; ++f) {
        bomb->Update(nullptr);
        EXPECT_GE(bomb->stepY, previous) << f;
        EXPECT_LE(bomb->stepY, fullFall) << f;
        previous = bomb->stepY;
        // Full speed must be reached by frame 60; the loop runs on to 200 to see that it is not
        // passed later.
        if (f == 60) {
            EXPECT_EQ(bomb->stepY, fullFall);
        }
    }
    // The count stops at 60 although 200 updates have run.
    EXPECT_EQ(bomb->frames, 60);
    // 2048 * 800 equals 16384 * 100, so this is the bomb's forward speed of 100 px/s in the same
    // fine steps.
    EXPECT_EQ(bomb->stepX, (2048 * 800 + 30) / 60);
    PauseFlag = 1;
    // Set below 60 on purpose: at 60 the count could not rise anyway, and the paused update would
    // prove nothing.
    bomb->frames = 10;
    bomb->Update(nullptr);
    EXPECT_EQ(bomb->frames, 10);
}

// The forward speeds are listed in rising order, as the test sorts what it finds before comparing.
struct DropCase {
    std::int32_t counter;
    std::vector<std::int32_t> speeds;
};

TEST_F(BombsTest, DropMakesOneBombPerCounterLevelAndAlwaysArmsTheTimer) {
    const std::vector<DropCase> cases = {{0, {}}, {1, {100}}, {2, {100, 200}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        Upgrade::Shot2 = c.counter;
        // The row before left the timer at 60, which would forbid the next drop.
        Shot2DropTimer = 0;
        const std::uint64_t probe = Probe();
        ASSERT_TRUE(CanDropShot2());
        DropShot2(30, 40, 1);
        EXPECT_EQ(Shot2DropTimer, 60);
        EXPECT_FALSE(CanDropShot2());
        std::vector<std::int32_t> speeds;
        for (CTaviskSTGShot2* b : LiveSince<CTaviskSTGShot2>(probe)) {
            EXPECT_EQ(b->x, 30);
            EXPECT_EQ(b->y, 40);
            EXPECT_EQ(b->variant, 1);
            speeds.push_back(b->forwardSpeed);
            b->Kill();
        }
        std::sort(speeds.begin(), speeds.end());
        EXPECT_EQ(speeds, c.speeds);
        KillObjectsUpTo(9999);
    }
}

TEST_F(BombsTest, DropTimerCountsDownUnpausedAndStopsAtZero) {
    CTaviskSTGShotWeapons weapons;
    Shot2DropTimer = 2;
    // A paused tick takes nothing off the 2. Two unpaused ticks then bring it to 0, and a third
    // must not take it below.
    PauseFlag = 1;
    weapons.TickShot2DropTimer();
    EXPECT_EQ(Shot2DropTimer, 2);
    PauseFlag = 0;
    weapons.TickShot2DropTimer();
    EXPECT_FALSE(weapons.CanDropShot2());
    weapons.TickShot2DropTimer();
    EXPECT_TRUE(weapons.CanDropShot2());
    weapons.TickShot2DropTimer();
    EXPECT_EQ(Shot2DropTimer, 0);
}

// `set` is the frame set the blast must use. `power` is the shot's own, handed on to the blast: 8
// after napalm, where a blast built by itself has 4.
struct LeaveBlastCase {
    const char* name;
    std::function<CTaviskSTGShotBase*()> make;
    std::int32_t set;
    std::int32_t power;
};

TEST_F(BombsTest, ShotsDieOnAnEnemyIntoABlastAtTheirCentre) {
    const std::vector<LeaveBlastCase> cases = {
        {"bomb", [] { return new CTaviskSTGShot2(100, 100, 100, 0); }, 0, 4},
        {"green bomb", [] { return new CTaviskSTGShot2(100, 100, 100, 1); }, 3, 4},
        {"napalm", [] { return new CTaviskSTGShotNapurmShot(108, 103); }, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Covers 90 to 130 both ways. All three shots have their corner at (100, 100), the napalm
        // because (108, 103) is its centre, so the first update already hits.
        auto* enemy = new Enemy(90, 90);
        CTaviskSTGShotBase* shot = c.make();
        // Taken after the shot is made, so that only what the shot leaves behind is counted.
        const std::uint64_t probe = Probe();
        shot->Update(nullptr);
        EXPECT_FALSE(shot->alive);
        EXPECT_EQ(enemy->hits, 1);
        auto blasts = LiveSince<CTaviskSTGShot2Blast>(probe);
        ASSERT_EQ(blasts.size(), 1u);
        // Adds half of the 16 x 6 picture to the corner. The shot is dead but not yet deleted, so
        // its place can still be read.
        EXPECT_EQ(blasts[0]->centreX, shot->x + 8);
        EXPECT_EQ(blasts[0]->centreY, shot->y + 3);
        // Compares addresses, because the sets show the same pictures and an image could not tell
        // which set was chosen.
        EXPECT_EQ(blasts[0]->frames, &CTaviskSTGShot2Blast::Set(c.set));
        EXPECT_EQ(blasts[0]->power, c.power);
        KillObjectsUpTo(9999);
    }
}

TEST_F(BombsTest, BlastHitsEveryFrameForTwelveFramesThenGoes) {
    auto* enemy = new Enemy(90, 90);
    auto* blast = new CTaviskSTGShot2Blast(100, 100, 1);
    // Every set shows the same pictures.
    EXPECT_EQ(blast->image, CTaviskSTGShot2Blast::Set(0)[0].picture);
    for (int f = 0; f < 12; ++f) {
        blast->Update(nullptr);
        EXPECT_EQ(blast->image, CTaviskSTGShot2Blast::Set(0)[static_cast<std::size_t>(f)].picture);
        EXPECT_NE(blast->image, nullptr);
    }
    EXPECT_EQ(enemy->hits, 12);
    // The 13th update ends the blast before it can hit again, so the count stays at 12.
    blast->Update(nullptr);
    EXPECT_FALSE(blast->alive);
    EXPECT_EQ(enemy->hits, 12);
}

TEST_F(BombsTest, NapalmPuffsCycleFromTheShotEvenWhilePaused) {
    // The puffs' height, speed and angle are random. A fixed seed lets the end of the test draw
    // the same ones again.
    SystemRand.Reseed(7);
    auto* shot = new CTaviskSTGShotNapurmShot(100, 50);
    PauseFlag = 1;
    // Puff 1 starts after four frames, puff 0 after its first full cycle.
    for (int f = 0; f < 4; ++f)
        shot->Update(nullptr);
    // A reference into the shot, so it shows the puff as it is at each check.
    const auto& p1 = shot->puffs[1];
    EXPECT_EQ(p1.age, 0);
    EXPECT_EQ(p1.x, shot->x);
    EXPECT_GE(p1.y, shot->y);
    EXPECT_LT(p1.y, shot->y + 5);
    EXPECT_GE(p1.speed, 5);
    EXPECT_LT(p1.speed, 15);
    EXPECT_GE(p1.angle, 236);
    EXPECT_LT(p1.angle, 276);
    // After four frames puff 0 has not started yet and waits at the hidden place.
    EXPECT_EQ(shot->puffs[0].x, CTaviskSTGShotNapurmShot::Hidden);
    // Six more updates make ten, the full cycle after which puff 0 starts.
    for (int f = 0; f < 6; ++f)
        shot->Update(nullptr);
    EXPECT_EQ(shot->puffs[0].age, 0);
    EXPECT_EQ(shot->puffs[0].x, shot->x);
    // Backward: a puff drifts left of where it started.
    auto p = shot->puffs[0];
    // `p` is a copy, so ageing it leaves the shot alone; PuffX works out the place from the puff
    // it is given.
    p.age = 9;
    EXPECT_LT(CTaviskSTGShotNapurmShot::PuffX(p), p.x);

    // The same seed draws the same puffs.
    const auto first = shot->puffs[1];
    // Seeding again before the second shot is made matters, since the first has drawn numbers in
    // the meantime. `first` is a copy of what puff 1 drew.
    SystemRand.Reseed(7);
    auto* again = new CTaviskSTGShotNapurmShot(100, 50);
    for (int f = 0; f < 4; ++f)
        again->Update(nullptr);
    EXPECT_EQ(again->puffs[1].y, first.y);
    EXPECT_EQ(again->puffs[1].speed, first.speed);
    EXPECT_EQ(again->puffs[1].angle, first.angle);
}

// The number of napalm shots expected over the rocket's life. Counter 1 already gives four, and 2
// adds no more.
struct RocketCase {
    std::int32_t counter;
    std::size_t napalmShots;
};

TEST_F(BombsTest, RocketDartsStopsDropsNapalmAndFades) {
    const std::vector<RocketCase> cases = {{0, 2}, {1, 4}, {2, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        Upgrade::TibbetRocket = c.counter;
        const std::uint64_t probe = Probe();
        // Ship centre (100, 200), ship picture 32 wide, rocket picture 16: target 100 + 16 + 16.
        auto* rocket = new CTaviskSTGShotTibbetRocket(100, 200, 32);
        EXPECT_EQ(rocket->targetX, 132);
        // The rocket is stepped by Draw, so it needs a plane to draw on even though the test never
        // looks at the pixels.
        CFastPlane screen;
        screen.CreateBlank(640, 480);
        std::int32_t lastX = -1;
        // These draws are frames 0 to 59, in which the rocket must stay alive and never go back.
        for (int f = 0; f < 60; ++f) {
            rocket->Draw(&screen);
            EXPECT_GE(rocket->x, lastX) << f;
            lastX = rocket->x;
            EXPECT_TRUE(rocket->alive) << f;
        }
        // The target and the ship's middle are centre points; taking off half the picture gives
        // the corner (124, 197).
        EXPECT_EQ(rocket->x, 132 - 8);
        EXPECT_EQ(rocket->y, 200 - 3);
        EXPECT_EQ(LiveSince<CTaviskSTGShotNapurmShot>(probe).size(), c.napalmShots);
        // Frame 60 is its last.
        rocket->Draw(&screen);
        EXPECT_FALSE(rocket->alive);
        KillObjectsUpTo(9999);
    }
}

TEST_F(BombsTest, RocketFadesInHoldsAndFadesOut) {
    // Both fades take 12 frames: frame 6 gives 6 * 255 / 12 = 127, and frame 54, with 6 frames
    // left before 60, gives the same.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {
        {0, 0}, {6, 127}, {12, 255}, {47, 255}, {48, 255}, {54, 127}, {60, 0}};
    for (const auto& [frame, opacity] : cases)
        EXPECT_EQ(CTaviskSTGShotTibbetRocket::Opacity(frame), opacity) << frame;
}

TEST_F(BombsTest, RocketKillsTouchingBulletsButNotLasers) {
    auto* rocket = new CTaviskSTGShotTibbetRocket(100, 200, 32);
    // All three bullets get the same place and size, so only their kind can decide which of them
    // survive.
    auto makeBullet = [](std::int32_t kind) {
        auto* b = new CTaviskSTGObjectMove();
        b->kind = kind;
        b->SetPos(100, 200);
        b->SetHitRect(RECT{0, 0, 40, 40});
        b->AddToList(TypedList::EnemyBullets);
        return b;
    };
    auto* small = makeBullet(ObjectKind::EnemyBullet);
    auto* large = makeBullet(ObjectKind::EnemyBulletLarge);
    auto* laser = makeBullet(ObjectKind::EnemyLaser);
    CFastPlane screen;
    screen.CreateBlank(640, 480);
    rocket->Draw(&screen);
    EXPECT_FALSE(small->alive);
    EXPECT_FALSE(large->alive);
    EXPECT_TRUE(laser->alive);
}

} // namespace

// The blasts keep the pictures they loaded; once the main frame that served them has gone
// (ForgetWeaponPictures), the next blasts load theirs from the host of the day.
TEST_F(BombsTest, ForgottenBlastPicturesComeFromTheNextHost) {
    TestPictureHost later;
    const CFastPlane* before = (new CTaviskSTGShot2Blast(100, 100, 0))->image;
    // The order matters: the new host must be in place before a blast is made with the old
    // pictures forgotten, as that blast loads the set at once.
    SetEffectHost(&later);
    ForgetWeaponPictures();
    EXPECT_EQ((new CTaviskSTGShot2Blast(100, 100, 0))->image, later.Picture(60));
    EXPECT_EQ((new CTaviskSTGShotGlumpoMissileBlast(100, 100))->image, later.Picture(258));
    EXPECT_NE(before, later.Picture(60));
    // Everything that may show a picture of `later` has to be gone before the test returns,
    // because `later` is destroyed then and the fixture sweeps only afterwards. The second pass
    // catches blasts left by shots dying in the first.
    KillObjectsUpTo(9999);
    KillObjectsUpTo(9999);
    CGameObjectBase::DeleteDead();
    // The other tests' blasts load from the shared host again.
    SetEffectHost(&pictures);
    // Without this the kept pictures would still be those of `later`, and the next test's blasts
    // would point into a host that no longer exists.
    ForgetWeaponPictures();
}
