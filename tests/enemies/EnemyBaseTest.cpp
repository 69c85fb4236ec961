/*
 * Drives the common enemy base through a bare subclass, so what is checked belongs to the base and
 * to the free bullet functions. A test makes an enemy, hits it by calling OnHit or Damage
 * directly, runs frames where time matters, and reads the outcome from the recording host and
 * effects objects. Difficulty, the clear target and the pause and freeze flags are globals, set
 * before the call that reads them. Kill marks an object dead but leaves the pointer usable; a
 * later frame deletes it, and from then on it may be looked up by serial but not touched.
 */
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "core/PauseFlags.h"
#include "effects/BossExplosion.h"
#include "effects/ExplosionAnime.h"
#include "effects/ParticleEffect.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyPieces.h"
#include "EnemyTestSupport.h"

namespace {

// An enemy whose frame is only the common step.
class StepEnemy : public CTaviskSTGEnemyBase {
  public:
    using CTaviskSTGEnemyBase::CTaviskSTGEnemyBase;
    void Update(CTaviskSTGMain*) override { StepCommon(); }
};

// Both pictures are plain coloured planes, so a test can tell the flash from the normal state by
// comparing the enemy's image pointer.
class EnemyBaseTest : public EnemyTest {
  protected:
    // A 40 x 40 enemy with its picture and flash copy, at (100, 100).
    StepEnemy* MakeEnemy() {
        // Order matters: the normal picture goes in the even slot and its flash copy in the odd
        // slot after it.
        CFastPlane* frames[] = {normal, flashed};
        auto* enemy = new StepEnemy(frames, 2);
        enemy->SetPos(100, 100);
        return enemy;
    }
    // A shot of that power and kind, alive for the test's scope (it leaves the registry
    // when it goes).
    static std::unique_ptr<CTaviskSTGObjectMove> Shot(std::int32_t power, std::int32_t kind = ObjectKind::PlayerShot) {
        // The test owns the shot through the unique_ptr and calls OnHit with it by hand, so one
        // shot can hit several times.
        auto shot = std::make_unique<CTaviskSTGObjectMove>();
        shot->power = power;
        shot->kind = kind;
        // Inside the field, so that its own area test leaves it alone during frames.
        shot->SetImage(TestPlane(4, 4, 0x00FFFF), nullptr);
        // Well clear of the enemy's square from 100 to 140, so the two do not overlap while frames
        // run.
        shot->SetPos(300, 10);
        return shot;
    }
    CFastPlane* normal = TestPlane(40, 40, 0x0000FF);
    CFastPlane* flashed = TestPlane(40, 40, 0xFFFFFF);
};

TEST_F(EnemyBaseTest, NewEnemyIsASmallCountedLessEnemyInLayerNineAndTheEnemyList) {
    StepEnemy* enemy = MakeEnemy();
    EXPECT_EQ(enemy->kind, ObjectKind::Enemy);
    EXPECT_EQ(enemy->hp, 8);
    EXPECT_EQ(enemy->power, RecordingEnemyHost::BodyPower);
    EXPECT_EQ(enemy->layer, 9);
    EXPECT_EQ(enemy->list, TypedList::Enemies);
    EXPECT_EQ(enemy->scoreValue, 100);
    EXPECT_TRUE(enemy->cutInStop);
    EXPECT_FALSE(enemy->countsForClear);
    EXPECT_EQ(enemy->hit, (RECT{0, 0, 40, 40}));
    EXPECT_EQ(enemy->body, enemy->hit);
    EXPECT_EQ(enemy->area, (RECT{-640, -192, 1280, 576}));
    // The argument 0 switches the touch damage from the body value to the bullet value.
    enemy->SetOwnContactDamage(0);
    EXPECT_EQ(enemy->power, RecordingEnemyHost::BulletPower);
}

TEST_F(EnemyBaseTest, HitPointsAndScoreByClassAndDifficulty) {
    struct Case {
        std::int32_t setClass;
        std::int32_t difficulty;
        std::int32_t hp;
        std::int32_t score;
        std::int32_t enemyClass;
    };
    // Hit points grow by half the difficulty 1 value per step, as in 3600, 5400, 7200 for class 2.
    // Class 3 doubles the hit points of class 0 (16 against 8) but still reports class 0 and its
    // score of 100. The unknown classes 7 and -1 fall back to class 0.
    const Case cases[] = {
        {0, 1, 8, 100, 0},       {0, 2, 12, 100, 0},      {0, 3, 16, 100, 0},   {3, 1, 16, 100, 0},
        {3, 3, 32, 100, 0},      {1, 1, 64, 1000, 1},     {1, 2, 96, 1000, 1},  {1, 3, 128, 1000, 1},
        {2, 1, 3600, 20000, 2},  {2, 2, 5400, 20000, 2},  {2, 3, 7200, 20000, 2}, {7, 2, 12, 100, 0},
        {-1, 3, 16, 100, 0},
    };
    for (const Case& c : cases) {
        CurrentDifficulty = c.difficulty;
        StepEnemy* enemy = MakeEnemy();
        enemy->power = 0;
        enemy->SetClass(c.setClass);
        EXPECT_EQ(enemy->hp, c.hp) << c.setClass << " on " << c.difficulty;
        EXPECT_EQ(enemy->scoreValue, c.score) << c.setClass;
        EXPECT_EQ(enemy->enemyClass, c.enemyClass) << c.setClass;
        EXPECT_EQ(enemy->power, RecordingEnemyHost::BodyPower) << "SetClass sets the body power again";
        enemy->Kill();
    }
    // HpOf takes the difficulty as an argument: these calls ask for 2, 3 and 1 while
    // CurrentDifficulty is still 3 from the last case.
    EXPECT_EQ(CTaviskSTGEnemyBase::HpOf(CTaviskSTGEnemyBase::HpTable::E, 2), 192);
    EXPECT_EQ(CTaviskSTGEnemyBase::HpOf(CTaviskSTGEnemyBase::HpTable::F, 3), 9600);
    EXPECT_EQ(CTaviskSTGEnemyBase::HpOf(CTaviskSTGEnemyBase::HpTable::G, 1), 12000);
}

TEST_F(EnemyBaseTest, TwoShotsOnDifficultyOneFlashThenDestroy) {
    StepEnemy* enemy = MakeEnemy();
    auto shot = Shot(4);
    enemy->OnHit(shot.get());
    EXPECT_EQ(enemy->hp, 4);
    // Damage pays ten points per hit point taken, here 4 x 10.
    EXPECT_EQ(effects.score, 40);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{6});
    // The flash counter drops by one per frame, and the flash picture stays up until it reaches 0,
    // so a hit shows for the first frame and is gone after the second.
    EXPECT_EQ(enemy->flash, 2);
    EXPECT_EQ(enemy->image, flashed);
    RunFrame();
    EXPECT_EQ(enemy->image, flashed);
    RunFrame();
    EXPECT_EQ(enemy->flash, 0);
    EXPECT_EQ(enemy->image, normal);

    enemy->OnHit(shot.get());
    // 40 for the first hit, 40 for the second and 100 for the kill. The destroying hit adds just
    // sound 0, without the hit sound 6 before it.
    EXPECT_EQ(effects.score, 40 + 40 + 100);
    EXPECT_EQ(effects.sounds, (std::vector<std::int32_t>{6, 0}));
    EXPECT_FALSE(enemy->alive);
    EXPECT_TRUE(enemy->killedByPlayer);
    EXPECT_EQ(Count(TypedList::EnemyBullets), 0u) << "no revenge on difficulty 1";
    // Once dead, further hits pay nothing.
    enemy->OnHit(shot.get());
    EXPECT_EQ(effects.score, 180);
}

TEST_F(EnemyBaseTest, RevengeBulletsByDifficultyFromTheCentreAimedAtThePlayer) {
    CTaviskSTGObjectMove player;
    player.SetImage(TestPlane(4, 4, 0x00FFFF), nullptr);
    // With a 4 x 4 picture the player's centre is (500, 120), level with the enemy's centre at
    // (120, 120), so an aimed bullet has to fly to the right.
    player.SetPos(498, 118);
    host.player = &player;
    const std::vector<std::int32_t> none, one{450}, two{600, 450};
    const std::vector<std::int32_t>* expected[] = {&none, &one, &two}; // by difficulty 1..3
    for (std::int32_t difficulty = 1; difficulty <= 3; ++difficulty) {
        CurrentDifficulty = difficulty;
        StepEnemy* enemy = MakeEnemy();
        // Far more than the 16 hit points of difficulty 3, so one hit destroys the enemy on all
        // three difficulties.
        auto shot = Shot(999);
        enemy->OnHit(shot.get());
        std::vector<std::int32_t> speeds;
        for (CTaviskSTGObjectMove* bullet : ObjectLists[TypedList::EnemyBullets]) {
            // Bullets are killed while the list is being walked, so a dead one may still be in it
            // and must not be counted for a later difficulty.
            if (!bullet->alive) continue;
            speeds.push_back(bullet->speed);
            EXPECT_EQ(bullet->x, 120) << "the centre is the bullet's corner";
            EXPECT_EQ(bullet->y, 120);
            EXPECT_GT(bullet->stepX, 0) << "toward the player on the right";
            bullet->Kill();
        }
        EXPECT_EQ(speeds, *expected[difficulty - 1]) << difficulty;
        RunFrame();
    }
    // The player is a local of this test, so the host must let go of it before it goes out of
    // scope.
    host.player = nullptr;
}

TEST_F(EnemyBaseTest, PlainDamageDestroysWithoutScoreCapsuleOrRevenge) {
    // Difficulty 3 would give two revenge bullets and the drop a capsule if a shot had made the
    // kill, so their absence below comes from using Damage.
    CurrentDifficulty = 3;
    StepEnemy* enemy = MakeEnemy();
    enemy->drop = 1;
    enemy->Damage(100000);
    EXPECT_FALSE(enemy->alive);
    EXPECT_FALSE(enemy->killedByPlayer);
    EXPECT_EQ(effects.score, 0);
    EXPECT_TRUE(host.capsules.empty());
    EXPECT_EQ(Count(TypedList::EnemyBullets), 0u);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{0}) << "it still explodes";
}

TEST_F(EnemyBaseTest, OtherKindsAndSpentEnemiesIgnoreHits) {
    StepEnemy* enemy = MakeEnemy();
    for (std::int32_t kind : {ObjectKind::Default, ObjectKind::PlayerShip, ObjectKind::EnemyBullet, ObjectKind::PlayerOption}) {
        auto other = Shot(100, kind);
        enemy->OnHit(other.get());
    }
    EXPECT_EQ(enemy->hp, 8);
    // Set by hand to get an enemy that is alive with no hit points: the spent hit points alone
    // must turn the shot away, or it would be destroyed and paid for again.
    enemy->hp = 0;
    auto shot = Shot(100);
    enemy->OnHit(shot.get());
    EXPECT_TRUE(enemy->alive);
    EXPECT_EQ(effects.score, 0);
    EXPECT_TRUE(effects.sounds.empty());
}

TEST_F(EnemyBaseTest, BouncingShotsCountAsPlayerShots) {
    StepEnemy* enemy = MakeEnemy();
    auto shot = Shot(100, ObjectKind::BouncingShot);
    enemy->OnHit(shot.get());
    EXPECT_TRUE(enemy->killedByPlayer);
    // The shot has power 100 but the enemy just 8 hit points, so the damage pays 8 x 10. Excess
    // power earns nothing.
    EXPECT_EQ(effects.score, 80 + 100);
}

TEST_F(EnemyBaseTest, CapsulePulledInwardsNearTheEdges) {
    struct Case {
        std::int32_t centreY;
        std::int32_t drop;
        std::int32_t capsuleY;
    };
    // A 40-pixel-high picture pulls by 10 (half its height, at most 10).
    const Case cases[] = {{20, 2, 30}, {96, 2, 106}, {97, 2, 97}, {200, 2, 200}, {288, 1, 278}, {300, 1, 290}};
    for (const Case& c : cases) {
        host.capsules.clear();
        StepEnemy* enemy = MakeEnemy();
        enemy->drop = c.drop;
        // SetPos places the upper left corner, so half the 40-pixel height is taken off to put the
        // centre at the wanted row.
        enemy->SetPos(100, c.centreY - 20);
        auto shot = Shot(999);
        enemy->OnHit(shot.get());
        ASSERT_EQ(host.capsules.size(), 1u) << c.centreY;
        EXPECT_EQ(host.capsules[0], std::make_tuple(120, c.capsuleY, c.drop == 2)) << c.centreY;
    }
    // A short picture pulls by half its height.
    host.capsules.clear();
    CFastPlane* small[] = {TestPlane(8, 8, 1)};
    auto* enemy = new StepEnemy(small, 1);
    enemy->drop = 1;
    enemy->SetPos(0, 0);
    auto shot = Shot(999);
    enemy->OnHit(shot.get());
    ASSERT_EQ(host.capsules.size(), 1u);
    // The first 4 is the centre of the 8-pixel picture at the top edge, the second is the pull of
    // half its height.
    EXPECT_EQ(std::get<1>(host.capsules[0]), 4 + 4);
    // No drop, no capsule.
    host.capsules.clear();
    MakeEnemy()->OnHit(shot.get());
    EXPECT_TRUE(host.capsules.empty());
}

// A class 2 enemy does not die on the hit that empties it. The hit pays the damage, fires the
// revenge bullet and empties the hit box, while the enemy stays alive until its explosion has
// finished; the class score comes then.
TEST_F(EnemyBaseTest, LargeEnemyDiesWithTheBossExplosionAndPaysAtItsEnd) {
    CurrentDifficulty = 2;
    StepEnemy* enemy = MakeEnemy();
    enemy->SetClass(2);
    auto shot = Shot(100000);
    enemy->OnHit(shot.get());
    EXPECT_TRUE(enemy->alive);
    EXPECT_EQ(effects.score, 5400 * 10) << "only the damage is paid so far";
    EXPECT_EQ(Count(TypedList::EnemyBullets), 1u) << "one revenge bullet on difficulty 2";
    EXPECT_TRUE(platform::IsEmptyRect(enemy->hit));
    auto* blast = dynamic_cast<CTaviskSTGBossExplosion*>(enemy->DeathExplosion());
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->layer, 7);
    enemy->OnHit(shot.get());
    EXPECT_EQ(Count(TypedList::EnemyBullets), 1u) << "a dying enemy takes no more hits";

    // The enemy and its explosion are deleted in the frame the enemy sees it end.
    const std::uint64_t serial = enemy->CreationSerial();
    int frames = 0;
    int doneFrame = 0;
    // The enemy is looked up by serial because its pointer is no use once a frame has deleted it.
    // The limit of 200 keeps a death that never ends from hanging the test.
    while (CGameObjectBase::FindBySerial(serial) && frames < 200) {
        RunFrame();
        ++frames;
        // Must come before the checks below: the explosion goes in the same frame as the enemy, so
        // asking it whether it is done would read a deleted object.
        if (!CGameObjectBase::FindBySerial(serial)) break;
        EXPECT_EQ(effects.score, 54000) << frames;
        if (!doneFrame && blast->IsDone()) doneFrame = frames;
    }
    EXPECT_EQ(doneFrame, 107);
    EXPECT_EQ(frames, 108) << "killed on the frame after the explosion is done";
    EXPECT_EQ(effects.score, 54000 + 20000);
}

TEST_F(EnemyBaseTest, LastCountedEnemyEndingSetsTheFlagsHoweverItEnds) {
    EnemyClearTarget = 2;
    StepEnemy* first = MakeEnemy();
    StepEnemy* second = MakeEnemy();
    first->countsForClear = second->countsForClear = true;
    // Left of the area's edge at -640.
    first->SetPos(-2000, 100); // flown off: its area test kills it
    // Two frames, since the first is needed for the area test to kill the enemy and its end may be
    // counted a frame later. The second enemy is killed directly and needs one.
    RunFrame();
    RunFrame();
    EXPECT_EQ(EnemyKillCounter, 1);
    EXPECT_FALSE(host.killTargetReached);
    EXPECT_FALSE(host.spawningStopped);
    second->Kill(); // ended by its maker, unshot
    RunFrame();
    EXPECT_EQ(EnemyKillCounter, 2);
    EXPECT_TRUE(host.killTargetReached);
    EXPECT_TRUE(host.spawningStopped);
    EXPECT_EQ(effects.score, 0);
}

TEST_F(EnemyBaseTest, DestructorDetachesFromAnimationAndLifeBar) {
    struct Bar : CTaviskSTGBossLifeBarParts {
        void AddPart(CTaviskSTGEnemyBase* part) override { parts.push_back(part); }
        void RemovePart(CTaviskSTGEnemyBase* part) override { std::erase(parts, part); }
        std::vector<CTaviskSTGEnemyBase*> parts;
    } bar, other;
    StepEnemy* enemy = MakeEnemy();
    enemy->AttachLifeBar(&bar);
    EXPECT_EQ(bar.parts.size(), 1u);
    // Attaching to another bar first takes the enemy out of the old one, so it is never a part of
    // both.
    enemy->AttachLifeBar(&other);
    EXPECT_TRUE(bar.parts.empty());
    EXPECT_EQ(other.parts.size(), 1u);
    // The enemy has to be deleted while both bars still exist, because its destructor calls back
    // into the bar it is attached to.
    enemy->Kill();
    RunFrame();
    EXPECT_TRUE(other.parts.empty());
    // The enemy is gone by now; its address is compared but not followed.
    EXPECT_EQ(host.detached, std::vector<CTaviskSTGObjectBase*>{enemy});
}

TEST_F(EnemyBaseTest, FramesFillEmptySlotsFromFilledOnes) {
    CFastPlane* a = TestPlane(20, 10, 1);
    CFastPlane* af = TestPlane(20, 10, 2);
    CFastPlane* b = TestPlane(20, 10, 3);
    using Slots = std::array<CFastPlane*, 8>;
    struct Case {
        std::vector<CFastPlane*> given;
        Slots expected;
    };
    // Slots work in pairs of normal and flash. A missing flash copy takes the normal picture of
    // its own pair, as b does in slot 3 of the third case, and a wholly empty pair copies the
    // first pair. A missing first picture is not made up from its flash copy: it stays null, and
    // so does the enemy's starting image.
    const Case cases[] = {
        {{a}, {a, a, a, a, a, a, a, a}},
        {{a, af}, {a, af, a, af, a, af, a, af}},
        {{a, af, b}, {a, af, b, b, a, af, a, af}},
        {{a, nullptr, nullptr, nullptr, b, af}, {a, a, a, a, b, af, a, a}},
        {{nullptr, af}, {nullptr, af, nullptr, af, nullptr, af, nullptr, af}},
    };
    for (const Case& c : cases) {
        auto* enemy = new StepEnemy(c.given.data(), static_cast<std::int32_t>(c.given.size()));
        EXPECT_EQ(enemy->planes, c.expected) << c.given.size();
        EXPECT_EQ(enemy->image, c.expected[0]);
        enemy->Kill();
    }
    // Nine planes take the first eight.
    CFastPlane* nine[] = {a, af, b, b, a, af, b, b, b};
    auto* enemy = new StepEnemy(nine, 9);
    EXPECT_EQ(enemy->planes[7], b);
    // No planes: image id 2 everywhere.
    auto* none = new StepEnemy(nullptr, 0);
    for (CFastPlane* plane : none->planes)
        EXPECT_EQ(plane, effects.GetImage(2, true));
    EXPECT_EQ(none->SourceWidth(), 16);
    enemy->Kill();
    none->Kill();
}

TEST_F(EnemyBaseTest, TwoFrameAnimationTogglesAndStopsWhenFrozen) {
    // Two animation frames of two slots: 0 and 1 are the first frame and its flash copy, 2 and 3
    // the second.
    CFastPlane* frames[] = {TestPlane(10, 10, 1), TestPlane(10, 10, 2), TestPlane(10, 10, 3), TestPlane(10, 10, 4)};
    auto* enemy = new StepEnemy(frames, 4);
    enemy->animationPeriod = enemy->animationCountdown = 3;
    std::vector<std::int32_t> shown;
    for (int i = 0; i < 7; ++i) {
        RunFrame();
        shown.push_back(enemy->frame);
    }
    // With period and countdown at 3, the toggles fall on the third and sixth frames.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{0, 0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(enemy->image, frames[0]);
    // SetFlash changes the image at once, without waiting for a frame.
    enemy->SetFlash(1);
    EXPECT_EQ(enemy->image, frames[1]);
    CutInFreezeFlag = 1;
    for (int i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_EQ(enemy->frame, 0) << "frozen: no animation";
    EXPECT_EQ(enemy->flash, 0) << "the flash still runs out in a cut-in";
    EXPECT_EQ(enemy->image, frames[0]);
    CutInFreezeFlag = 0;
    PauseFlag = 1;
    enemy->SetFlash(2);
    RunFrame();
    EXPECT_EQ(enemy->flash, 2) << "paused: the flash stands still";
    PauseFlag = 0;
}

TEST_F(EnemyBaseTest, NarrowHitBoxesAreTheMiddleHalf) {
    CFastPlane* frames[] = {TestPlane(42, 21, 1)};
    auto* enemy = new StepEnemy(frames, 1);
    enemy->SetNarrowHitBoxes();
    // A quarter of 42 rounds down to 10, and half the width, 21, is added to it for the right edge
    // at 31. The height is kept whole.
    EXPECT_EQ(enemy->hit, (RECT{10, 0, 31, 21}));
    EXPECT_EQ(enemy->body, enemy->hit);
    // A negative width must give an empty box for both hit and body, not an inverted one.
    enemy->SetHitBoxes(-1, 5);
    EXPECT_TRUE(platform::IsEmptyRect(enemy->hit));
    EXPECT_EQ(enemy->body, enemy->hit);
}

TEST_F(EnemyBaseTest, BulletsTakeTheirTypeFromTheSpriteTable) {
    CFastPlane* pictures[4] = {TestPlane(12, 12, 1), TestPlane(14, 14, 2), TestPlane(30, 30, 3), TestPlane(32, 32, 4)};
    for (std::int32_t type = 0; type < 4; ++type)
        host.sprites[EnemySpriteIndex(0, 1, type)] = pictures[type];
    struct Case {
        std::int32_t type;
        std::int32_t speed;
        std::int32_t kind;
        std::int32_t expectedSpeed;
    };
    // A speed of 0 or less means the default of the type: 450 for types 0 and 2, 600 for 1 and 3.
    // A positive speed is taken as it is. Types 0 and 1 become kind 7, types 2 and 3 kind 8.
    const Case cases[] = {{0, 0, 7, 450}, {1, -5, 7, 600}, {2, 0, 8, 450}, {3, 0, 8, 600}, {0, 200, 7, 200}};
    for (const Case& c : cases) {
        CTaviskSTGObjectMove* bullet = FireEnemyBullet(50, 60, c.type, c.speed);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->kind, c.kind);
        EXPECT_EQ(bullet->speed, c.expectedSpeed);
        EXPECT_EQ(bullet->image, pictures[c.type]);
        EXPECT_EQ(bullet->layer, 10);
        EXPECT_EQ(bullet->list, TypedList::EnemyBullets);
        EXPECT_EQ(bullet->power, RecordingEnemyHost::BulletPower);
        EXPECT_TRUE(bullet->cutInStop);
        EXPECT_EQ(bullet->x, 50);
        EXPECT_EQ(bullet->y, 60);
        const std::int32_t w = bullet->SourceWidth();
        // The hit box is capped at 10 pixels; all four pictures are wider, so the cap applies in
        // each case.
        EXPECT_EQ(bullet->hit.right - bullet->hit.left, std::min(w, 10));
        bullet->Kill();
    }
    // Types run from 0 to 3; outside that range no bullet is made and the caller gets null.
    EXPECT_EQ(FireEnemyBullet(0, 0, 4, 0), nullptr);
    EXPECT_EQ(FireEnemyBullet(0, 0, -1, 0), nullptr);
}

TEST_F(EnemyBaseTest, AbsorbsOnlyTouchingSmallBullets) {
    host.sprites[EnemySpriteIndex(0, 1, 0)] = TestPlane(12, 12, 1);
    // The same 12 x 12 size as type 0, so it is the type and not the picture that spares this
    // bullet.
    host.sprites[EnemySpriteIndex(0, 1, 2)] = TestPlane(12, 12, 2);
    StepEnemy* enemy = MakeEnemy();
    CTaviskSTGObjectMove* touching = FireEnemyBullet(110, 110, 0, 0);
    CTaviskSTGObjectMove* large = FireEnemyBullet(110, 110, 2, 0);
    CTaviskSTGObjectMove* far = FireEnemyBullet(400, 300, 0, 0);
    enemy->AbsorbBullets();
    EXPECT_FALSE(touching->alive);
    EXPECT_TRUE(large->alive);
    EXPECT_TRUE(far->alive);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(7), 1u) << "one burst of chips";
}

} // namespace

namespace {

// Deaths of class 2 enemies, which last for many frames: what happens at the start of the
// explosion, during it and at its end.
class EnemyDeathTest : public EnemyTest {
  protected:
    // A large enemy of 40 x 40 at (100, 100).
    CTaviskSTGEnemyBase* MakeLarge() {
        CFastPlane* frames[] = {TestPlane(40, 40, 5)};
        auto* enemy = new StepEnemy(frames, 1);
        enemy->SetPos(100, 100);
        enemy->SetClass(2);
        return enemy;
    }
    class StepEnemy : public CTaviskSTGEnemyBase {
      public:
        using CTaviskSTGEnemyBase::CTaviskSTGEnemyBase;
        void Update(CTaviskSTGMain*) override { StepCommon(); }
    };
};

TEST_F(EnemyDeathTest, PlainDamageStillExplodesALargeEnemyWithoutPaying) {
    CurrentDifficulty = 3;
    CTaviskSTGEnemyBase* enemy = MakeLarge();
    enemy->drop = 2;
    enemy->Damage(1000000);
    EXPECT_NE(enemy->DeathExplosion(), nullptr);
    EXPECT_EQ(Count(TypedList::EnemyBullets), 0u) << "no volley of its own";
    EXPECT_TRUE(host.capsules.empty());
    // Longer than the 108 frames such a death takes, so the enemy has ended by the checks.
    for (int frame = 0; frame < 120; ++frame)
        RunFrame();
    EXPECT_EQ(effects.score, 0);
    EXPECT_EQ(effects.volleys.size(), 16u) << "the explosion's bursts still fire";
}

// The two flags part ways here: spawning stops as soon as the last counted enemy starts to
// explode, but the target counts as reached when the explosion is over.
TEST_F(EnemyDeathTest, LastCountedEnemyStopsSpawningWhileItExplodes) {
    EnemyClearTarget = 1;
    CTaviskSTGEnemyBase* enemy = MakeLarge();
    enemy->countsForClear = true;
    enemy->Damage(1000000);
    RunFrame();
    EXPECT_TRUE(host.spawningStopped);
    EXPECT_FALSE(host.killTargetReached);
    for (int frame = 0; frame < 120; ++frame)
        RunFrame();
    EXPECT_TRUE(host.killTargetReached);
    EXPECT_EQ(EnemyKillCounter, 1);
}

// In play the effect host hands the boss explosion's volleys to the enemy base.
TEST_F(EnemyDeathTest, BossExplosionBurstsFireTheEnemyBasesRevengeVolley) {
    struct VolleyHost : RecordingEnemyEffectHost {
        // The leading :: is needed. Without it the name would find this member function and call
        // itself without end.
        void FireRevengeBullets(std::int32_t x, std::int32_t y) override { ::FireRevengeBullets(x, y); }
    } volleys;
    SetEffectHost(&volleys);
    CurrentDifficulty = 2;
    CTaviskSTGObjectBase* blast = SpawnParticleEffect(ParticleType::BossExplosion, 300, 150, 60, 60);
    blast->SetLayer(7);
    std::size_t fired = 0;
    // Covers the 107 frames the explosion needs until it is done.
    for (int frame = 0; frame < 110; ++frame) {
        RunFrame();
        // Counting and killing both hang on the if through the comma, so a bullet is counted once,
        // in the frame it is first seen.
        for (CTaviskSTGObjectMove* bullet : ObjectLists[TypedList::EnemyBullets])
            if (bullet->alive) ++fired, bullet->Kill();
    }
    EXPECT_EQ(fired, 16u) << "one bullet per burst on difficulty 2";
    // No enemy owns this explosion, so the test ends it itself.
    blast->Kill();
    // The replacement host is a local, so the fixture's own must be back in place before this test
    // returns.
    SetEffectHost(&effects);
}

} // namespace
