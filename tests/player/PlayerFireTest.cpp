/*
 * Tests when a ship fires her main, sub and special weapons, one Fire call at a time. A test holds
 * keys, makes a number of calls and counts the matching texts in weapons.calls. The weapon timers
 * count in calls, so expected counts follow from the number of calls made. Input state carries
 * over between ships, so tests that loop over heroines release the keys and poll before the next
 * round.
 */
#include "PlayerTestSupport.h"

#include "effects/ScorePopup.h"
#include "platform/input/KeyCodes.h"
#include "player/UpgradeCounters.h"

namespace {

namespace dik = platform::dik;

class PlayerFireTest : public PlayerTest {
  protected:
    // Calls Fire n times with the keys held.
    void FireCalls(int n, std::vector<int> keys) {
        Hold(std::move(keys));
        for (int i = 0; i < n; ++i)
            FireOnce();
    }
    // Counts the score objects that exist at this moment, found by trying serials. A mark that has
    // already been deleted is not counted.
    int ReadyMarks() const {
        int n = 0;
        for (std::uint64_t s = 0; s < 100000; ++s)
            n += dynamic_cast<CTaviskSTGScore*>(CGameObjectBase::FindBySerial(s)) != nullptr;
        return n;
    }
};

TEST_F(PlayerFireTest, EachHeroineFiresHerMainAndSubWeapons) {
    // Ship at (100, 100), 32 x 16: centre (116, 108), top 100, bottom 116, right edge 132.
    struct Case {
        int heroine;
        std::vector<std::pair<std::string, int>> counts; // over 12 calls with the shot key held
    };
    // The counts give the intervals: 2 in 12 calls is a shot every 6 calls, 6 is every second call
    // and 12 is every call. A count of 1 means the weapon's interval is too long for a second
    // launch.
    const Case cases[] = {
        {0, {{"FireShot1 116 108", 2}, {"DropShot2 0 116 116", 12}}},
        {1,
         {{"FireShot1 116 108", 2},
          {"FireSwingShot 132 108", 2},
          {"FireGunPod", 0},
          {"FireSimpleLaser 116 100 -99999", 12}}},
        {2, {{"FireShotGun 116 108", 2}, {"FireBoundMissiles 116 100", 1}}},
        {3, {{"FireShot1 116 108", 2}, {"FireGlumpoMissiles 116 100", 1}}},
        {4, {{"FireHoming 116 108", 2}, {"FireSearchMissiles 116 108", 1}}},
        {5, {{"FireBladeShot", 6}, {"DropShot2 1 116 116", 12}}},
    };
    weapons.canDrop = true;
    for (const Case& c : cases) {
        MakeShip(c.heroine);
        weapons.calls.clear();
        FireCalls(12, {dik::Z});
        for (const auto& [call, count] : c.counts)
            EXPECT_EQ(weapons.Count(call), count) << c.heroine << " " << call;
        delete ship;
        Hold({});
        // Polling with no keys held lets the input see the release. Otherwise the next heroine
        // would start with the shot key already down.
        frame->Input->Poll();
    }
    ship = nullptr;
}

TEST_F(PlayerFireTest, GunPodIntervalFollowsItsCounter) {
    MakeShip(1);
    Upgrade::GunPod = 1;
    // Shots on calls 1 and 61 are 60 calls apart. With the counter at 2 the gap is halved, so 31
    // calls are enough for two.
    FireCalls(61, {dik::Z});
    EXPECT_EQ(weapons.Count("FireGunPod 116 100"), 2);
    // A timer left over from the first half would delay the first shot and upset the count.
    ship->subTimer = 0;
    weapons.calls.clear();
    Upgrade::GunPod = 2;
    FireCalls(31, {dik::Z});
    EXPECT_EQ(weapons.Count("FireGunPod"), 2);
}

TEST_F(PlayerFireTest, SpecialFiresThenLocksTheShotAndCoolsDown) {
    MakeShip(3);
    FireCalls(1, {dik::Z, dik::LeftShift});
    EXPECT_EQ(weapons.Count("FireRebound 116 108"), 1);
    EXPECT_EQ(weapons.Count("FireShot1"), 0) << "the lockout starts with the special";
    EXPECT_EQ(ship->specialCoolDown, 240);
    // The call that fired the special and these 29 make up the 30 locked calls, so the next one
    // shoots.
    FireCalls(29, {dik::Z});
    EXPECT_EQ(weapons.Count("FireShot1"), 0);
    FireCalls(1, {dik::Z});
    EXPECT_EQ(weapons.Count("FireShot1"), 1) << "after 30 calls";
    // Pressing during the cool-down does nothing and starts no lockout.
    FireCalls(1, {});
    // The last shot was on call 31 and call 32 had no keys. These are calls 33 to 39, so one more
    // shot falls on call 37; a new lockout would have held it back.
    FireCalls(7, {dik::Z, dik::LeftShift});
    EXPECT_EQ(weapons.Count("FireRebound"), 1);
    EXPECT_EQ(weapons.Count("FireShot1"), 2) << "every 6 calls as before";
    EXPECT_EQ(ship->specialLockout, 0);
}

TEST_F(PlayerFireTest, SpecialPressedAsTheCoolDownEndsFiresWithTheReadyMark) {
    MakeShip(3);
    ship->specialCoolDown = 2;
    FireCalls(1, {});
    EXPECT_EQ(ReadyMarks(), 0);
    // This call takes the cool-down from 1 to 0, shows the mark and still accepts the key pressed
    // in it.
    FireCalls(1, {dik::LeftShift});
    EXPECT_EQ(ReadyMarks(), 1);
    EXPECT_EQ(weapons.Count("FireRebound"), 1);
    EXPECT_EQ(ship->specialCoolDown, 240);
    Upgrade::Rebound = 2;
    ship->specialCoolDown = 1;
    // One call without keys ends the cool-down and releases the key, so the next call is a fresh
    // press.
    FireCalls(1, {});
    FireCalls(1, {dik::LeftShift});
    EXPECT_EQ(ship->specialCoolDown, 120) << "an upgraded special cools down in half the time";
}

TEST_F(PlayerFireTest, DoubleTapOfTheShotKeyFiresTheSpecial) {
    MakeShip(5);
    // Two presses start heldCalls + releasedCalls apart, which is the distance the double-tap
    // window measures.
    auto tap = [&](int heldCalls, int releasedCalls) {
        FireCalls(heldCalls, {dik::Z});
        FireCalls(releasedCalls, {});
    };
    FireCalls(1, {}); // a key held from the start counts once released
    tap(3, 3);
    EXPECT_EQ(weapons.Count("FireSonicWave"), 0);
    tap(1, 1); // the second press starts 6 calls after the first
    EXPECT_EQ(weapons.Count("FireSonicWave 116 108"), 1);
    tap(1, 1); // the third press opens a new window
    // The window of 15 has lost the two calls of this tap. The third press opened it instead of
    // pairing with the second.
    EXPECT_EQ(ship->doubleTapWindow, 13);
    EXPECT_EQ(weapons.Count("FireSonicWave"), 1);
    // Too slow: more than 15 calls between the starts.
    ship->specialCoolDown = 0;
    FireCalls(20, {});
    // The cool-down was cleared and the old window has run out, so only the timing can stop the
    // special: these presses start 1 + 15 = 16 calls apart.
    tap(1, 15);
    tap(1, 1);
    EXPECT_EQ(weapons.Count("FireSonicWave"), 1);
}

TEST_F(PlayerFireTest, DoublePressDuringTheCoolDownIsLostButTheShotFires) {
    MakeShip(0);
    ship->specialCoolDown = 100;
    FireCalls(1, {});
    FireCalls(1, {dik::Z});
    FireCalls(1, {});
    // The first shot came on call 2. These are calls 4 to 8, and the fifth of them is 6 calls
    // later, when the main weapon is due again.
    FireCalls(5, {dik::Z});
    EXPECT_EQ(weapons.Count("FireShot3Wings"), 0);
    EXPECT_EQ(ship->specialLockout, 0);
    EXPECT_EQ(weapons.Count("FireShot1"), 2) << "the main weapon keeps its 6 calls";
}

TEST_F(PlayerFireTest, SpecialsByHeroine) {
    const std::pair<int, std::string> cases[] = {
        {0, "FireShot3Wings 116"},  {1, "FireSimpleLaser 116 100 0"}, {2, "FireTibbetRocket 116 108 32"},
        {3, "FireRebound 116 108"}, {4, "FireResidualLaser"},         {5, "FireSonicWave 116 108"},
    };
    for (const auto& [heroine, call] : cases) {
        MakeShip(heroine);
        weapons.calls.clear();
        FireCalls(1, {dik::LeftShift});
        EXPECT_EQ(weapons.Count(call), 1) << heroine;
        delete ship;
        // Zero calls only change the held keys. The ship is already deleted, so Fire must not run
        // here.
        FireCalls(0, {});
        frame->Input->Poll();
    }
    ship = nullptr;
}

TEST_F(PlayerFireTest, LumiFiresNothingWhileHerBeamExists) {
    MakeShip(0);
    weapons.shot3 = true;
    weapons.canDrop = true;
    FireCalls(10, {dik::Z, dik::LeftShift});
    EXPECT_TRUE(weapons.calls.empty());
    // The blocked special has not been spent: no cool-down was started.
    EXPECT_EQ(ship->specialCoolDown, 0);
}

TEST_F(PlayerFireTest, HoldFireCountsDuringTheEntryAndFireDoesNot) {
    MakeShip(0);
    ship->entryTimer = 30;
    ship->mainTimer = 5;
    ship->subTimer = 5;
    FireCalls(1, {dik::Z});
    EXPECT_EQ(ship->mainTimer, 5);
    // HoldFire takes one from both timers and launches nothing, while Fire left them at 5 during
    // the entry.
    ship->HoldFire();
    EXPECT_EQ(ship->mainTimer, 4);
    EXPECT_EQ(ship->subTimer, 4);
    EXPECT_TRUE(weapons.calls.empty());
}

} // namespace
