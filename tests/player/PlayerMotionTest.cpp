/*
 * Flies a ship through frames and checks steering, field limits, pictures, contact with enemies
 * and bullets, the fly-in, demos, the stage exit and the death explosion. A test sets keys, flags
 * or timers, runs frames and then reads the ship's fields. Where she is drawn away from x and y,
 * it reads pixels of the target instead. The target keeps what was drawn before, so it is cleared
 * ahead of a frame whose picture matters. Sixty frames make a second, which turns speeds and times
 * into frame counts.
 */
#include "PlayerTestSupport.h"

#include <algorithm>

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "enemies/EnemyBase.h"
#include "input/Input.h"
#include "platform/input/KeyCodes.h"
#include "player/PlayerExplosion.h"
#include "player/PlayerOption.h"

namespace {

using PlayerMotionTest = PlayerTest;
namespace dik = platform::dik;

TEST_F(PlayerMotionTest, SpeedLevelsSetPixelsPerSecond) {
    for (int level = 0; level <= 3; ++level) {
        MakeShip(0, 100, 100);
        ship->speedLevel = level;
        Hold({dik::Right});
        // Sixty frames are one second, so the distance equals the speed. The fastest level goes
        // from 100 to 520, short of the field's limit at 608.
        RunFrames(60);
        EXPECT_EQ(ship->speed, 270 + 50 * level);
        EXPECT_NEAR(ship->x - 100, 270 + 50 * level, 1) << level;
        EXPECT_EQ(ship->y, 100);
        delete ship;
    }
    ship = nullptr;
}

TEST_F(PlayerMotionTest, KeysGiveDirections) {
    struct Case {
        std::vector<int> keys;
        int dx;
        int dy;
        bool moved;
    };
    const Case cases[] = {
        {{dik::Left}, -1, 0, true},
        {{dik::Up, dik::Right}, 1, -1, true},
        {{dik::Left, dik::Right}, 0, 0, false},
        {{dik::Up, dik::Down, dik::Left}, -1, 0, true},
        {{}, 0, 0, false},
    };
    for (const Case& c : cases) {
        MakeShip(0, 300, 200);
        RunFrame(); // the ring's first push
        Hold(c.keys);
        frame->Input->Poll();
        ship->Update(frame.get());
        EXPECT_EQ(ship->moved, c.moved);
        // Directions are fixed-point with 16384 as 1. A diagonal uses 16384 / 1.4142 = 11585 on
        // both axes, so it is no faster than straight flight.
        const int unit = c.dx != 0 && c.dy != 0 ? 11585 : 16384;
        EXPECT_EQ(ship->directionX, c.dx * unit);
        EXPECT_EQ(ship->directionY, c.dy * unit);
        delete ship;
    }
    ship = nullptr;
}

TEST_F(PlayerMotionTest, StaysInsideThePlayField) {
    MakeShip(0, 600, 360);
    Hold({dik::Right, dik::Down});
    RunFrames(20);
    EXPECT_EQ(ship->x, 640 - TestFiles::ShipWidth);
    EXPECT_EQ(ship->y, 384 - TestFiles::ShipHeight);
    EXPECT_TRUE(ship->alive);
    Hold({dik::Left, dik::Up});
    // Diagonal flight at 4.5 pixels a frame covers about 3.18 on an axis, or 636 in 200 frames,
    // enough to cross the 608 pixels to the left edge.
    RunFrames(200);
    EXPECT_EQ(ship->x, 0);
    EXPECT_EQ(ship->y, 0);
}

TEST_F(PlayerMotionTest, FlightCycleAlternatesEveryFifteenFrames) {
    TestFiles::AddPicture("GameData/Data-Lumi/Act2.BMP", 32, 16, 0x404040);
    MakeShip(0);
    std::vector<int> shown;
    for (int i = 0; i < 60; ++i) {
        RunFrame();
        shown.push_back(ship->image == ship->frames[1] ? 1 : 0);
    }
    // The counter reads 1..30 over a cycle: frame 0 below 15, frame 1 from 15 to 30.
    EXPECT_EQ(std::count(shown.begin(), shown.begin() + 30, 1), 16);
    EXPECT_EQ(shown[0], 0);
    // Index i shows counter value i + 1, so index 14 is the first at 15. Index 44 is 45 - 30 = 15
    // again. Values 15 to 30 make the 16 frames counted above.
    EXPECT_EQ(shown[14], 1);
    EXPECT_EQ(shown[29], 1);
    EXPECT_EQ(shown[30], 0) << "the counter wraps after 30";
    EXPECT_EQ(shown[44], 1);
}

TEST_F(PlayerMotionTest, EnemyBodyWinsOverABulletInTheSameFrame) {
    MakeShip(0, 100, 100);
    auto* enemy = MakeToucher(TypedList::Enemies, ObjectKind::Enemy, 12, 110, 104);
    auto* bullet = MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBullet, 7, 112, 104);
    // Both touch the ship. If both counted, hp would be 50 - 12 - 7 = 31 and the bullet would be
    // used up.
    RunFrame();
    EXPECT_EQ(ship->hp, 50 - 12);
    EXPECT_TRUE(bullet->alive);
    EXPECT_TRUE(enemy->alive);
}

TEST_F(PlayerMotionTest, HarmlessEnemiesDoNotHideBullets) {
    MakeShip(0, 100, 100);
    // An object of this kind sits in the enemy list but does no harm, so the ship must go on to
    // check the bullets.
    MakeToucher(TypedList::Enemies, ObjectKind::Decoration, 30, 110, 104);
    const auto bullet =
        MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBullet, 7, 112, 104)->CreationSerial();
    RunFrame();
    EXPECT_EQ(ship->hp, 50 - 7);
    EXPECT_EQ(CGameObjectBase::FindBySerial(bullet), nullptr) << "the small bullet broke on the ship";
}

TEST_F(PlayerMotionTest, EnemyBodyBoxDecidesContactAndTheHitBoxTheNearMiss) {
    MakeShip(0, 100, 100);
    auto* enemy = MakeToucher(TypedList::Enemies, ObjectKind::Enemy, 12, 110, 104);
    // The box is relative to the enemy at (110, 104), so the body lies at 60 to 70 across and 54
    // to 64 down, clear of the ship. The hit box still overlaps her and gives the near miss.
    host.bodyBoxes[enemy] = RECT{-50, -50, -40, -40}; // a body far from its picture
    RunFrame();
    EXPECT_EQ(ship->hp, 50);
    EXPECT_EQ(ship->spriteState, CTaviskSTGPlayer::NearMiss);
    EXPECT_EQ(ship->image, ship->frames[2]);
    // Now the body covers 110 to 117 and 104 to 111, which reaches the ship's small box around
    // (116, 108).
    host.bodyBoxes[enemy] = RECT{0, 0, 7, 7};
    RunFrame();
    EXPECT_EQ(ship->hp, 50 - 12);
    EXPECT_EQ(ship->spriteState, CTaviskSTGPlayer::Hit);
}

TEST_F(PlayerMotionTest, EnemiesMeetTheShipWithTheirBodyBoxes) {
    MakeShip(0, 100, 100);
    auto* enemy = new CTaviskSTGEnemyBase(nullptr, 0);
    enemy->SetPos(110, 104);
    enemy->SetHitRect(RECT{0, 0, 7, 7});
    // Moved by the enemy's position this starts at x 150, beyond the ship's right edge at 132,
    // though the hit rectangle overlaps her.
    enemy->body = RECT{40, 40, 47, 47};
    enemy->power = 9;
    RunFrame();
    EXPECT_EQ(ship->hp, 50) << "the body is elsewhere";
    enemy->body = RECT{0, 0, 7, 7};
    RunFrame();
    EXPECT_EQ(ship->hp, 50 - 9);
}

TEST_F(PlayerMotionTest, NearMissLastsThirtyFramesAndNothingCollidesWhileFrozen) {
    MakeShip(0, 100, 100);
    // Four pixels from 102 touch the near-miss box but stay left of the small box at 115, so no hp
    // is lost.
    auto* bullet = MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBullet, 7, 102, 102, 4, 4);
    CutInFreezeFlag = 1;
    RunFrame();
    EXPECT_EQ(ship->spriteState, CTaviskSTGPlayer::Normal);
    CutInFreezeFlag = 0;
    RunFrame();
    EXPECT_EQ(ship->spriteState, CTaviskSTGPlayer::NearMiss);
    // Left alive, the bullet would stay in contact and the near miss could not run out.
    bullet->Kill();
    RunFrames(30);
    EXPECT_EQ(ship->spriteState, CTaviskSTGPlayer::NearMiss);
    // The state holds for 30 frames after the one with the contact and changes on the next.
    RunFrame();
    EXPECT_EQ(ship->spriteState, CTaviskSTGPlayer::Normal);
    EXPECT_EQ(ship->hp, 50);
}

TEST_F(PlayerMotionTest, FliesInForSixtyFramesThenObeysTheKeys) {
    MakeShip(0, 0, 0);
    // StartEntry takes the target of the ship's centre, while x and y are her top-left corner,
    // hence 320 - 16 and 192 - 8.
    ship->StartEntry(320, 192);
    EXPECT_EQ(ship->x, 320 - 16);
    EXPECT_EQ(ship->y, 192 - 8);
    EXPECT_EQ(ship->invincibilityTimer, 180);
    Hold({dik::Right, dik::Z});
    RunFrames(60);
    EXPECT_EQ(ship->x, 304) << "no steering during the fly-in";
    EXPECT_EQ(ship->entryTimer, 0);
    EXPECT_FALSE(ship->drawnPlainly);
    EXPECT_EQ(weapons.Count("FireShot1"), 0);
    RunFrame();
    EXPECT_GT(ship->x, 304);
    EXPECT_TRUE(ship->controllable);
    EXPECT_TRUE(ship->drawnPlainly);
    EXPECT_EQ(weapons.Count("FireShot1"), 1);
    // Invincibility outlasts the fly-in: 61 of its 180 frames have passed here.
    EXPECT_TRUE(ship->invincible) << "180 frames from the start";
}

TEST_F(PlayerMotionTest, FlyInStartsOffTheCornerAndEndsOnTheTarget) {
    MakeShip(0, 0, 0);
    ship->StartEntry(320, 192);
    // Counts lit pixels in the field, sampling every second column and row, which is fine enough
    // for a 32 x 16 ship.
    auto litInField = [&] {
        int n = 0;
        for (int y = 0; y < 384; y += 2)
            for (int x = 0; x < 640; x += 2)
                n += target.GetPixel(x, y) != 0;
        return n;
    };
    target.FillArea(nullptr);
    RunFrame();
    EXPECT_EQ(litInField(), 0) << "the first frame is still off the top-left corner";
    // The frame before, these 58 and the one after the clearing add up to the 60 of the fly-in.
    RunFrames(58);
    target.FillArea(nullptr);
    RunFrame();
    EXPECT_EQ(ship->entryTimer, 0);
    EXPECT_NE(target.GetPixel(304 + 16, 184 + 8), 0) << "the last frame is on the target";
    // The ship at her target ends at x 336. A dark pixel at 344 shows that she is not drawn
    // further right.
    EXPECT_EQ(target.GetPixel(304 + 40, 184 + 8), 0);
}

TEST_F(PlayerMotionTest, RecordedDemoTakesTheShotAndSpecialFlags) {
    MakeShip(0);
    host.recording = true;
    frame->Input->StartRecording();
    Hold({dik::Z});
    RunFrames(2); // the flags of a frame are stored with the next poll
    Hold({dik::Z, dik::LeftShift});
    RunFrames(2);
    Hold({});
    RunFrames(2);
    const auto& frames = frame->Input->GetDemoFrames();
    ASSERT_EQ(frames.size(), 6u);
    // Entries lag one frame: the first is empty, the next two hold the shot flag 1 from frames 1
    // and 2, and the fourth holds the special's 4 from frame 3. Frame 4 gives 0, with the shot
    // locked out and the special cooling down.
    const int expected[] = {0, 1, 1, 4, 0, 0}; // the special's lockout holds the shot back
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(frames[i].flags, expected[i]) << i;
    frame->Input->StopDemo();
}

TEST_F(PlayerMotionTest, DemoPlaybackMovesTheShipWhileItCannotBeSteered) {
    MakeShip(0, 0, 0);
    ship->StartEntry(320, 192);
    frame->Input->SetDemoPosition(50, 60);
    host.playback = true;
    // The fly-in keeps the ship from being steered, yet the demo's position must replace her entry
    // position of (304, 184).
    RunFrame();
    EXPECT_EQ(ship->x, 50);
    EXPECT_EQ(ship->y, 60);
}

TEST_F(PlayerMotionTest, ExitBacksOffThenLeavesAndHoldsTheLastFrame) {
    MakeShip(0, 300, 100);
    RunFrame();
    ASSERT_TRUE(ship->AddOption());
    ship->StartStageClearExit();
    EXPECT_EQ(weapons.Count("FadeOutRotateBarriers"), 1);
    EXPECT_EQ(ship->GetOption(0)->fadeCounter, 30);
    Hold({dik::Right});
    std::vector<int> lit;
    for (int i = 0; i < 200; ++i) {
        target.FillArea(nullptr);
        RunFrame();
        // This pixel is just inside the top-left corner of a ship drawn at x 200, which is 100
        // pixels back from 300.
        lit.push_back(target.GetPixel(300 - 100 + 1, 101) != 0);
    }
    // The exit moves the place where the ship is drawn and leaves x alone, so the pixels tell
    // where she appears.
    EXPECT_EQ(ship->x, 300) << "not steered during the exit";
    // The timer stops at 1 instead of running out, so the ship stays on the exit's last frame, out
    // of sight.
    EXPECT_EQ(ship->exitTimer, 1);
    EXPECT_TRUE(lit[59]) << "100 pixels back after 60 frames";
    EXPECT_FALSE(lit[199]);
    EXPECT_FALSE(ship->drawnPlainly);
}

TEST_F(PlayerMotionTest, DeathExplosionEndsAfterAboutASecond) {
    MakeShip(0, 100, 100);
    // With no shield and one point of life left, the bullet's 5 is enough to kill her.
    ship->hp = 0;
    ship->life = 1;
    RunFrame();
    EXPECT_NE(target.GetPixel(116, 108), 0) << "the ship is drawn";
    MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBullet, 5, 112, 104);
    Hold({dik::Right});
    int overAt = 0;
    int diedAtX = 0;
    for (int i = 1; i <= 120 && !overAt; ++i) {
        target.FillArea(nullptr);
        // The ship draws before the explosion: it sees a new burst a frame later.
        const int burstsBefore = ship->GetDeathBurstCount();
        RunFrame();
        if (i == 1) diedAtX = ship->x;
        ASSERT_TRUE(ship->IsDead());
        if (i == 1) {
            EXPECT_EQ(ship->hurtFaceTimer, 300);
            EXPECT_EQ(ship->GetDeathBurstCount(), 1);
        }
        // From the second burst on, the ship herself is no longer drawn, so her centre must be
        // dark.
        if (burstsBefore >= 2) {
            EXPECT_EQ(target.GetPixel(116, 108), 0) << i;
        }
        if (ship->IsDeathSequenceOver()) overAt = i;
    }
    // Five slots 100 ms apart, seven bursts of 400 ms: the last ends near 950 ms.
    EXPECT_GE(overAt, 55);
    // At 60 frames a second 950 ms is frame 57, inside the accepted range.
    EXPECT_LE(overAt, 62);
    EXPECT_EQ(ship->GetDeathBurstCount(), 7);
    EXPECT_EQ(ship->x, diedAtX) << "the dead ship is not steered";
    EXPECT_FALSE(ship->controllable);
}

TEST_F(PlayerMotionTest, ExplosionSlotsLaunchSevenBurstsInAll) {
    auto* explosion = new CTaviskSTGPlayerExplosion(10, 20);
    // At 50 ms a frame, slots start 2 frames apart and a burst of 400 ms lasts 8 frames.
    frame->FrameMilliseconds = 50;
    explosion->Draw(&target);
    EXPECT_EQ(explosion->burstsLaunched, 1);
    EXPECT_EQ(explosion->slotPositions[0].x, 10) << "the first burst sits at the origin";
    EXPECT_EQ(explosion->slotPositions[0].y, 20);
    int frames = 1;
    // The limit of 100 ends the loop even if the explosion is never over; the frame count below
    // would then fail.
    while (!explosion->IsOver() && frames < 100) {
        explosion->Draw(&target);
        ++frames;
    }
    EXPECT_EQ(explosion->burstsLaunched, 7);
    // Slot 1 starts 100 ms late and plays the seventh burst; its slot is done on the
    // frame after it ends.
    EXPECT_EQ(frames, 21);
    explosion->Kill();
}

} // namespace
