#include "PlayerTestSupport.h"

#include <algorithm>
#include <functional>

#include "core/PauseFlags.h"
#include "platform/input/KeyCodes.h"
#include "player/PlayerOption.h"
#include "player/PlayerPowerUpEffect.h"
#include "player/PlayerWindow.h"
#include "player/UpgradeCounters.h"

namespace {

namespace dik = platform::dik;

constexpr std::int32_t PowerUpSound = 3;

class PowerUpMeterTest : public PlayerTest {
  protected:
    CTaviskSTGPlayerWindow& Window() { return *ship->GetStatusWindow(); }
    // A frame with the power-up key newly pressed, then the key let go (polled once).
    void PressPowerUp() {
        Hold({dik::X});
        RunFrame();
        Hold({});
        frame->Input->Poll();
    }
    // Puts the cursor on n and presses the key.
    void Take(std::int32_t n) {
        Window().SetCursor(n);
        PressPowerUp();
    }
    int PowerUpSounds() const { return static_cast<int>(std::count(effects.sounds.begin(), effects.sounds.end(), PowerUpSound)); }
    static int LiveEffects() {
        int n = 0;
        for (std::uint64_t s = 0; s < 100000; ++s)
            if (auto* e = dynamic_cast<CTaviskSTGPlayerPowerUpEffect*>(CGameObjectBase::FindBySerial(s)))
                n += e->alive;
        return n;
    }
};

TEST_F(PowerUpMeterTest, EachCapsuleIsOneCursorStepAFrameRoundFromSixToOne) {
    MakeShip(0);
    ship->TakePowerCapsule();
    ship->TakePowerCapsule();
    ship->TakePowerCapsule();
    EXPECT_EQ(effects.sounds, (std::vector<std::int32_t>{2, 2, 2}));
    for (std::int32_t expected : {1, 2, 3, 3}) {
        RunFrame();
        EXPECT_EQ(Window().cursor, expected);
    }
    Window().SetCursor(6);
    ship->TakePowerCapsule();
    RunFrame();
    EXPECT_EQ(Window().cursor, 1) << "never 0";
}

// Slots 1 to 5 of every heroine: what each raises, and that a slot stops at its limit.
TEST_F(PowerUpMeterTest, ManualSlotsRaiseTheirUpgradeUntilSpent) {
    using namespace Upgrade;
    struct Case {
        std::int32_t heroine;
        std::array<std::int32_t*, 3> weapons; // slots 2, 3, 4
    };
    const Case cases[] = {
        {0, {&Shot2, &Shot1, &Shot3Wing}},          {1, {&GunPod, &SwingShot, &SimpleLaser}},
        {2, {&BoundMissile, &ShotGun, &TibbetRocket}}, {3, {&GlumpoMissile, &Shot1, &Rebound}},
        {4, {&SearchMissile, &Homing, &ResidualLaser}}, {5, {&Shot2, &BladeShot, &SonicWave}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroine);
        ResetWeaponUpgrades();
        MakeShip(c.heroine);
        RunFrames(CTaviskSTGPlayer::RingSize); // the ring the options follow fills
        struct Slot {
            std::int32_t n;
            std::function<std::int32_t()> level;
            std::int32_t limit;
        };
        const std::vector<Slot> slots = {
            {1, [&] { return ship->speedLevel; }, 3},
            {2, [&] { return *c.weapons[0]; }, 2},
            {3, [&] { return *c.weapons[1]; }, 2},
            {4, [&] { return *c.weapons[2]; }, 2},
            {5, [&] { return c.heroine == 1 ? BarrierLevel : ship->optionCount; }, 3},
        };
        for (const Slot& slot : slots) {
            SCOPED_TRACE(slot.n);
            for (std::int32_t level = 1; level <= slot.limit; ++level) {
                effects.sounds.clear();
                ship->invincibilityTimer = 0;
                Take(slot.n);
                EXPECT_EQ(slot.level(), level);
                EXPECT_EQ(PowerUpSounds(), 1);
                EXPECT_EQ(Window().cursor, 0);
                EXPECT_EQ(ship->invincibilityTimer, 59) << "60 frames, one counted";
                EXPECT_EQ(Window().slotAvailable[slot.n - 1], level < slot.limit);
            }
            // A spent slot takes nothing and keeps the cursor.
            effects.sounds.clear();
            Take(slot.n);
            EXPECT_EQ(slot.level(), slot.limit);
            EXPECT_EQ(PowerUpSounds(), 0);
            EXPECT_EQ(Window().cursor, slot.n);
        }
        EXPECT_TRUE(ship->afterImages) << "the speed slot starts the ghost trail";
        EXPECT_EQ(weapons.Count("SetRotateBarrierLevel"), c.heroine == 1 ? 3 : 0);
        delete ship;
        KillObjectsUpTo(9999);
        weapons.calls.clear();
    }
    ship = nullptr;
}

TEST_F(PowerUpMeterTest, TakenSlotsFlashOverTheShipForTwelveFrames) {
    MakeShip(0);
    Take(2);
    EXPECT_EQ(LiveEffects(), 1);
    RunFrames(11);
    EXPECT_EQ(LiveEffects(), 1);
    RunFrame();
    EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(PowerUpMeterTest, WithoutTheKeyOrTheCursorNothingIsTaken) {
    MakeShip(0);
    PressPowerUp();
    EXPECT_EQ(PowerUpSounds(), 0) << "no cursor";
    Window().SetCursor(3);
    RunFrames(3);
    EXPECT_EQ(Upgrade::Shot1, 0) << "no key";
    EXPECT_EQ(Window().cursor, 3);
}

// The automatic sequence takes 1, 2, 3, 2, 3, 5, 5, 5, 4, 4 as the cursor reaches them, and
// moves past an entry whose slot is spent without taking anything.
TEST_F(PowerUpMeterTest, AutomaticModeFollowsItsSequence) {
    MakeShip(2);
    ship->autoSequenceIndex = 0;
    Upgrade::BoundMissile = 2; // slot 2 already spent
    Window().SetSlotAvailable(1, false);
    std::vector<std::int32_t> taken;
    for (int capsule = 0; capsule < 60 && ship->autoSequenceIndex < 10; ++capsule) {
        ship->TakePowerCapsule();
        const std::int32_t before = PowerUpSounds();
        RunFrame(); // the cursor steps at the end of the frame
        const std::int32_t cursor = Window().cursor;
        RunFrame(); // and the slot is taken the next
        if (PowerUpSounds() > before) taken.push_back(cursor);
    }
    EXPECT_EQ(taken, (std::vector<std::int32_t>{1, 3, 3, 5, 5, 5, 4, 4}));
    EXPECT_EQ(ship->autoSequenceIndex, 10);
    EXPECT_EQ(ship->speedLevel, 1);
    EXPECT_EQ(Upgrade::ShotGun, 2);
    EXPECT_EQ(Upgrade::TibbetRocket, 2);
    EXPECT_EQ(ship->optionCount, 3);
    // Done: the cursor now waits for the key.
    ship->TakePowerCapsule();
    RunFrames(2);
    EXPECT_EQ(Window().cursor, 1);
    EXPECT_EQ(ship->speedLevel, 1);
}

// The demo's power-up flag says whether a slot was taken, by the key or automatically.
TEST_F(PowerUpMeterTest, DemoRecordsWhetherASlotWasTaken) {
    MakeShip(0);
    host.recording = true;
    frame->Input->StartRecording();
    Window().SetCursor(2);
    Hold({dik::X});
    RunFrame();
    Hold({});
    RunFrame();
    ship->autoSequenceIndex = 0;
    Window().SetCursor(1);
    RunFrames(2); // the flags of a frame are stored with the next poll
    const auto& frames = frame->Input->GetDemoFrames();
    ASSERT_EQ(frames.size(), 4u);
    const int expected[] = {0, 2, 0, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frames[i].flags, expected[i]) << i;
    frame->Input->StopDemo();
}

// Slot 6: heroine 0's beam and heroine 1's time stop follow their eye-catch banner; the
// others ask for the full-screen bomb, and a bomb that is not made leaves the slot untaken.
TEST_F(PowerUpMeterTest, SlotSixStartsTheHeroinesCutIn) {
    {
        MakeShip(0);
        Take(6);
        EXPECT_EQ(host.eyeCatches, std::vector<CFastPlane*>{ship->eyeCatch});
        EXPECT_TRUE(ship->cutInPending);
        EXPECT_GE(ship->invincibilityTimer, 119);
        EXPECT_EQ(LiveEffects(), 0) << "no flash for the cut-in";
        RunFrames(3);
        EXPECT_EQ(weapons.Count("FireShot3"), 0) << "the banner still shows";
        host.eyeCatchShown = false;
        RunFrame();
        EXPECT_EQ(weapons.Count("FireShot3"), 1);
        EXPECT_FALSE(ship->cutInPending);
        EXPECT_TRUE(Window().slotAvailable[5]) << "slot 6 is never spent";
        delete ship;
    }
    {
        host.eyeCatches.clear();
        host.eyeCatchShown = false;
        MakeShip(1);
        const std::uint64_t small =
            MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBullet, 10, 400, 300)->CreationSerial();
        const std::uint64_t large =
            MakeToucher(TypedList::EnemyBullets, ObjectKind::EnemyBulletLarge, 10, 420, 300)->CreationSerial();
        Take(6);
        EXPECT_EQ(host.eyeCatches.size(), 1u);
        EXPECT_EQ(ship->timeStopTimer, 180);
        EXPECT_EQ(CutInFreezeFlag, 1);
        EXPECT_EQ(CGameObjectBase::FindBySerial(small), nullptr) << "small bullets break";
        EXPECT_NE(CGameObjectBase::FindBySerial(large), nullptr);
        host.eyeCatchShown = false;
        RunFrame();
        EXPECT_FALSE(ship->cutInPending);
        EXPECT_EQ(ship->timeStopTimer, 180) << "the time stop starts again once the banner is gone";
        EXPECT_GE(ship->invincibilityTimer, 239);
        delete ship;
        KillObjectsUpTo(9999);
    }
    for (std::int32_t heroine = 2; heroine <= 5; ++heroine) {
        SCOPED_TRACE(heroine);
        MakeShip(heroine);
        weapons.calls.clear();
        effects.sounds.clear();
        weapons.bombMade = false;
        Take(6);
        EXPECT_EQ(weapons.Count("GetFullScreenBomb"), 1);
        EXPECT_EQ(Window().cursor, 6) << "a bomb that was not made was not taken";
        EXPECT_EQ(PowerUpSounds(), 0);
        weapons.bombMade = true;
        PressPowerUp();
        EXPECT_EQ(Window().cursor, 0);
        EXPECT_EQ(PowerUpSounds(), 1);
        delete ship;
    }
    ship = nullptr;
}

} // namespace
