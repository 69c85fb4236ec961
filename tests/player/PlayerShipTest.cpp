/*
 * Tests the ship itself: how it is built from a heroine's pictures, and how level, experience,
 * healing, damage, invincibility and killing change its fields. Objects from MakeToucher are
 * handed straight to OnHit or TakeDamage, so no collision pass is involved, and only the blink
 * case runs whole frames. hp is the shield and life lies beneath it: damage empties the first
 * before it reaches the second.
 */
#include "PlayerTestSupport.h"

#include "core/PauseFlags.h"
#include "platform/gfx/PixelFormat.h"
#include "player/Heroines.h"
#include "player/PlayerOption.h"
#include "save/HeroineLevels.h"

namespace {

using PlayerShipTest = PlayerTest;
namespace px = platform::pixel;

TEST_F(PlayerShipTest, BuildsFromTheHeroineFolderWithFallBacks) {
    // Besides the Act1 every heroine has from Reset, only these two files exist for heroine 1. Act
    // files count from 1 and frames from 0, so Act3 fills frames[2]; a frame without a file shares
    // the Act1 picture by pointer.
    TestFiles::AddPicture("GameData/Data-Wenna/Act3.BMP", 32, 16, 0x303030);
    TestFiles::AddPicture("GameData/Data-Wenna/Face1.bmp", 8, 8, 0x111111);
    MakeShip(1);
    EXPECT_EQ(ship->pictureWidth, TestFiles::ShipWidth);
    EXPECT_EQ(ship->pictureHeight, TestFiles::ShipHeight);
    ASSERT_NE(ship->frames[0], nullptr);
    EXPECT_EQ(ship->frames[1], ship->frames[0]) << "Act2 is missing";
    EXPECT_NE(ship->frames[2], ship->frames[0]);
    EXPECT_EQ(ship->frames[3], ship->frames[0]);
    EXPECT_EQ(ship->eyeCatch, ship->faces[0]) << "EyeCatch is missing";
    EXPECT_EQ(ship->faces[1], nullptr);
    EXPECT_EQ(ship->image, ship->frames[0]);
    EXPECT_EQ(ship->kind, ObjectKind::PlayerShip);
    EXPECT_EQ(ship->layer, CTaviskSTGPlayer::ShipLayer);
    EXPECT_EQ(ship->speed, 270);
    // KillObjectsUpTo spares an object whose class is above its limit, so passes up to 16 leave
    // the ship alive.
    EXPECT_EQ(ship->GetKillClass(), 17);
    EXPECT_EQ(ship->hp, 40);
    EXPECT_EQ(ship->life, 20);
    EXPECT_EQ(ship->maxShield, 40);
}

TEST_F(PlayerShipTest, BrightenedFramesAdd128AndKeepTheKey) {
    // Each colour channel gains 0x80 and stops at 0xFF: 0x20 becomes 0xA0, 0xF0 would reach 0x170
    // and is held at 0xFF, 0x40 becomes 0xC0.
    TestFiles::AddPicture("GameData/Data-Lumi/Act1.BMP", 32, 16, 0x20F040);
    MakeShip(0);
    const CFastPlane& bright = ship->brightCopies[0];
    ASSERT_EQ(bright.Width(), 32);
    EXPECT_EQ(bright.GetPixel(3, 3), px::FromRgb32(0xA0FFC0));
    ship->blinkPhase = 1;
    EXPECT_EQ(ship->GetActPlane(0), &ship->brightCopies[0]);
    ship->blinkPhase = 0;
    EXPECT_EQ(ship->GetActPlane(7), ship->frames[0]) << "frames outside 0..3 mean 0";
}

TEST_F(PlayerShipTest, LevelFollowsFixedThenForcedThenStored) {
    HeroineLevels[2] = 9;
    MakeShip(2);
    struct Case {
        int forced;
        bool fixed;
        int level;
    };
    // -1, 0 and 21 lie outside the range of forced levels and fall back to the stored 9, while 20
    // still counts. The fixed flag comes before both and means level 6, even with 3 forced.
    for (const Case& c : {Case{-1, false, 9}, Case{0, false, 9}, Case{21, false, 9}, Case{20, false, 20},
                          Case{3, false, 3}, Case{3, true, 6}, Case{-1, true, 6}}) {
        ship->forcedLevel = c.forced;
        ship->fixedLevel = c.fixed;
        EXPECT_EQ(ship->GetLevel(), c.level) << c.forced << " " << c.fixed;
    }
    ship->forcedLevel = 5;
    ship->fixedLevel = false;
    ship->ResetHitPointsForLevel();
    EXPECT_EQ(ship->maxLife, 36);
    EXPECT_EQ(ship->maxShield, 90);
    EXPECT_EQ(ship->hp, 90);
}

TEST_F(PlayerShipTest, ExperienceAndLevelUps) {
    HeroineLevels[4] = 4;
    MakeShip(4);
    // Level 4 costs 8 experience: 7 is refused, 7 + 4 = 11 passes, and the 3 left over stay
    // towards the next level, which costs 10.
    ship->SetExp(7);
    EXPECT_FALSE(ship->TryLevelUp());
    ship->AddExp(4);
    EXPECT_EQ(ship->GetExp(), 11);
    EXPECT_TRUE(ship->TryLevelUp());
    EXPECT_EQ(ship->GetExp(), 3);
    EXPECT_EQ(HeroineLevels[4], 5);
    EXPECT_EQ(ship->GetExpToNextLevel(), 10);
}

TEST_F(PlayerShipTest, HealingFillsTheLifeFirstAndCapsTheShield) {
    MakeShip(0); // max life 20, max shield 50
    // Life is full, so all 10 go to the shield: 45 + 10 would be 55 and is cut to 50. Further
    // down, life has room for all 5 and the empty shield gets none.
    ship->hp = 45;
    ship->AddHitPoints(10, false);
    EXPECT_EQ(ship->life, 20);
    EXPECT_EQ(ship->hp, 50);
    ship->hp = 0;
    ship->life = 8;
    ship->AddHitPoints(5, false);
    EXPECT_EQ(ship->life, 13);
    EXPECT_EQ(ship->hp, 0);
}

TEST_F(PlayerShipTest, RecoveryCapsuleRestoresLifeAndAShareOfTheShield) {
    struct Case {
        int heroine;
        int share;
    };
    for (const Case& c : {Case{5, 10}, Case{1, 10}, Case{0, 10}}) {
        MakeShip(c.heroine);
        ship->hp = 0;
        ship->life = 3;
        ship->shieldEmptyWarned = 1;
        effects.sounds.clear();
        auto* capsule = MakeToucher(-1, ObjectKind::RecoveryCapsule, 0, 0, 0);
        ship->OnHit(capsule);
        EXPECT_EQ(ship->life, 20) << c.heroine;
        EXPECT_EQ(ship->hp, c.share) << c.heroine;
        EXPECT_EQ(ship->shieldEmptyWarned, 0);
        EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{2});
        capsule->Kill();
        // Deleting the ship also clears frame->Player, so the next MakeShip overwrites no live
        // one.
        delete ship;
    }
    ship = nullptr;
}

TEST_F(PlayerShipTest, PowerCapsuleGoesToTheMeter) {
    MakeShip(0);
    auto* capsule = MakeToucher(-1, ObjectKind::PowerUpCapsule, 5, 0, 0);
    ship->OnHit(capsule);
    // The touch only queues a step; the meter's cursor moves when a frame runs. The capsule's
    // power of 5 does no damage.
    EXPECT_EQ(ship->pendingCapsuleSteps, 1);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{2});
    EXPECT_EQ(ship->hp, 50);
}

// Heroine 0 at level 1: max life 20, max shield 50.
TEST_F(PlayerShipTest, DamageComesOffTheShieldThenTheLife) {
    struct Case {
        const char* what;
        int shield;
        int life;
        int power;
        int warned;
        int shieldAfter;
        int lifeAfter;
        std::vector<std::int32_t> sounds;
        int hitMarks;
        bool dead;
    };
    // Damage beyond the shield goes on to life: 10 against a shield of 5 takes life from 20 to 15.
    // Sound 23 is added when the shield reaches 0, even exactly, unless shieldEmptyWarned is
    // already set. A touch of power 0 still sounds and starts the invincibility, but leaves no hit
    // mark. Life is not clamped, so 10 against 5 life ends at -5.
    const Case cases[] = {
        {"shield takes it", 50, 20, 10, 0, 40, 20, {29}, 1, false},
        {"shield runs out", 5, 20, 10, 0, 0, 15, {29, 23}, 1, false},
        {"shield exactly consumed", 10, 20, 10, 0, 0, 20, {29, 23}, 1, false},
        {"warned once already", 0, 15, 4, 1, 0, 11, {29}, 1, false},
        {"harmless touch", 50, 20, 0, 0, 50, 20, {29}, 0, false},
        {"lethal", 0, 5, 10, 1, 0, -5, {29}, 1, true},
    };
    for (const Case& c : cases) {
        MakeShip(0);
        ship->hp = c.shield;
        ship->life = c.life;
        ship->shieldEmptyWarned = c.warned;
        effects.sounds.clear();
        host.hitMarks = 0;
        auto* bullet = MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBulletLarge, c.power, 0, 0);
        ship->TakeDamage(bullet);
        EXPECT_EQ(ship->hp, c.shieldAfter) << c.what;
        EXPECT_EQ(ship->life, c.lifeAfter) << c.what;
        EXPECT_EQ(effects.sounds, c.sounds) << c.what;
        EXPECT_EQ(host.hitMarks, c.hitMarks) << c.what;
        EXPECT_EQ(ship->IsDead(), c.dead) << c.what;
        EXPECT_EQ(ship->spriteState, CTaviskSTGPlayer::Hit) << c.what;
        EXPECT_EQ(ship->hurtFaceTimer, c.dead ? 300 : 30) << c.what;
        EXPECT_TRUE(bullet->alive) << "a large bullet stays";
        if (!c.dead) {
            EXPECT_EQ(ship->invincibilityTimer, 120) << c.what;
            EXPECT_EQ(ship->blinkTimer, 120) << c.what;
        }
        bullet->Kill();
        delete ship;
    }
    ship = nullptr;
}

TEST_F(PlayerShipTest, WarningReturnsOnlyAfterAHitThatLeftShield) {
    MakeShip(0);
    auto* bullet = MakeToucher(-1, ObjectKind::EnemyBulletLarge, 55, 0, 0);
    // TakeDamage leaves the ship invincible, so the flag is dropped by hand before each hit or the
    // next would do nothing. The large bullet survives its hits and can be used again.
    auto hitOnce = [&](int power) {
        bullet->power = power;
        ship->invincible = false;
        ship->TakeDamage(bullet);
    };
    hitOnce(55); // 15 left: shield gone
    hitOnce(1);
    EXPECT_EQ(effects.sounds, (std::vector<std::int32_t>{29, 23, 29}));
    ship->hp = 30;
    ship->life = 20;
    // 30 - 10 leaves 20 of shield, which clears the warned mark. The next 30 empties it, takes 10
    // from life and sounds 23 again.
    hitOnce(10); // leaves shield: the warning may sound again
    hitOnce(30);
    EXPECT_EQ(effects.sounds, (std::vector<std::int32_t>{29, 23, 29, 29, 29, 23}));
}

TEST_F(PlayerShipTest, InvincibleShipTakesNothingButSmallBulletsStillBreak) {
    MakeShip(0);
    ship->SetInvincible(10);
    auto* small = MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBullet, 10, 0, 0);
    auto* decoration = MakeToucher(TypedList::EnemyBullets, ObjectKind::Decoration, 10, 0, 0);
    ship->TakeDamage(small);
    EXPECT_EQ(ship->hp, 50);
    EXPECT_FALSE(small->alive);
    EXPECT_TRUE(effects.sounds.empty());
    ship->invincible = false;
    ship->TakeDamage(decoration);
    EXPECT_EQ(ship->hp, 50) << "decoration never hurts";
    EXPECT_TRUE(decoration->alive);
}

TEST_F(PlayerShipTest, InvincibilityOnlyLengthensAndBlinkFollowsIt) {
    MakeShip(0);
    ship->SetInvincible(50);
    ship->SetInvincible(20);
    EXPECT_EQ(ship->invincibilityTimer, 50);
    ship->SetInvincibleBlink(30);
    EXPECT_EQ(ship->blinkTimer, 50) << "the blink takes the longer timer";
}

TEST_F(PlayerShipTest, BlinkFlipsOnDrawnFramesAndPauseHoldsTheTimers) {
    MakeShip(0);
    ship->SetInvincibleBlink(6);
    RunFrame();
    EXPECT_EQ(ship->blinkPhase, 1);
    // A non-null pointer here means the frame is not drawn. The timer still counts, 6 falling to 4
    // over the two frames, while the phase flips only in the drawn one.
    SkipDrawFlag = &EmptyClipRect;
    RunFrame();
    SkipDrawFlag = nullptr;
    EXPECT_EQ(ship->blinkPhase, 1) << "no flip on a skipped frame";
    EXPECT_EQ(ship->blinkTimer, 4);
    PauseFlag = 1;
    RunFrames(10);
    EXPECT_EQ(ship->blinkTimer, 4);
    EXPECT_EQ(ship->invincibilityTimer, 4);
    PauseFlag = 0;
    RunFrames(4);
    EXPECT_EQ(ship->blinkTimer, 0);
    EXPECT_EQ(ship->blinkPhase, 0);
    EXPECT_FALSE(ship->invincible);
}

TEST_F(PlayerShipTest, KillTakesTheOptionsAndLeavesLowerKillPassesAlone) {
    MakeShip(0);
    KillObjectsUpTo(16);
    EXPECT_TRUE(ship->alive);
    ASSERT_TRUE(ship->AddOption());
    ASSERT_TRUE(ship->AddOption());
    CTaviskSTGPlayerOption* option = ship->GetOption(1);
    // No pass deletes dead objects between this call and the checks, so the option and the ship
    // can still be read.
    ship->Kill();
    EXPECT_FALSE(option->alive);
    EXPECT_EQ(ship->optionCount, 0);
    EXPECT_EQ(ship->GetOption(1), nullptr);
    EXPECT_FALSE(ship->alive);
}

} // namespace
