#include "PlayerTestSupport.h"

#include <functional>

#include "core/PauseFlags.h"
#include "platform/input/KeyCodes.h"
#include "player/PlayerOption.h"

namespace {

namespace dik = platform::dik;

// Option pictures are missing in these tests, so an option's position is the ring entry.
class OptionsTest : public PlayerTest {
  protected:
    // The ship's centre: its picture is 32 x 16.
    static CTaviskSTGPlayer::RingPoint Centre(std::int32_t x, std::int32_t y) { return {x + 16, y + 8}; }
};

TEST_F(OptionsTest, RingHoldsTheLastCentresNewestAtTheIndex) {
    MakeShip(0);
    for (std::int32_t i = 1; i <= 60; ++i)
        ship->PushPosition(i, -i);
    EXPECT_EQ(ship->GetPastPosition(0).x, 60);
    EXPECT_EQ(ship->GetPastPosition(-12).x, 48);
    EXPECT_EQ(ship->GetPastPosition(-30).y, -30);
    EXPECT_EQ(ship->GetPastPosition(1).x, 7) << "the oldest of 54";
}

// The ring fills once a frame at first, then only when the ship moves: options bunch up
// behind a ship that stands still and string out behind one that flies.
TEST_F(OptionsTest, OptionsFollowTheRingBehindTheShip) {
    MakeShip(0, 100, 100);
    RunFrames(CTaviskSTGPlayer::RingSize);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ship->AddOption());
    EXPECT_FALSE(ship->AddOption()) << "three at most";
    RunFrame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ship->GetOption(i)->x, 116) << "all on the standing ship";
        EXPECT_EQ(ship->GetOption(i)->layer, 7);
        EXPECT_EQ(ship->GetOption(i)->kind, ObjectKind::PlayerOption);
    }
    const std::int32_t index = ship->ringIndex;
    RunFrames(20);
    EXPECT_EQ(ship->ringIndex, index) << "no push while she stands";

    Hold({dik::Right});
    RunFrames(40);
    // 4.5 pixels a frame to the right; each option sits its delay of pushes back, read
    // before the ship's push of the frame.
    const std::int32_t shipX = ship->CentreX();
    const CTaviskSTGPlayerOption* options[] = {ship->GetOption(0), ship->GetOption(1), ship->GetOption(2)};
    EXPECT_EQ(options[0]->x, ship->GetPastPosition(-13).x);
    EXPECT_LT(options[0]->x, shipX);
    EXPECT_LT(options[1]->x, options[0]->x);
    EXPECT_LT(options[2]->x, options[1]->x);
    EXPECT_EQ(options[2]->x, ship->GetPastPosition(-31).x);
}

TEST_F(OptionsTest, AnOptionAddedLateStartsOnItsRingEntryAtOnce) {
    MakeShip(0, 100, 100);
    Hold({dik::Down});
    RunFrames(80);
    ASSERT_TRUE(ship->AddOption());
    ASSERT_TRUE(ship->AddOption());
    CTaviskSTGPlayerOption* second = ship->GetOption(1);
    EXPECT_EQ(second->x, -100) << "until its first update";
    RunFrame();
    EXPECT_EQ(second->y, ship->GetPastPosition(-22).y) << "the entry before this frame's push";
    EXPECT_LT(second->y, ship->CentreY());
}

// Every 6 frames while the shot key is held and the ship may fire, from the option's centre.
TEST_F(OptionsTest, OptionsFireWhileTheShipMay) {
    struct Case {
        const char* what;
        std::function<void(CTaviskSTGPlayer&)> set;
        int shots;
    };
    const Case cases[] = {
        {"free", [](CTaviskSTGPlayer&) {}, 3},
        {"cut-in hold", [](CTaviskSTGPlayer& s) { s.cutInHold = true; }, 0},
        {"no fire", [](CTaviskSTGPlayer& s) { s.noFire = true; }, 0},
        {"flying in", [](CTaviskSTGPlayer& s) { s.entryTimer = 60; }, 0},
        {"beam", [this](CTaviskSTGPlayer&) { weapons.shot3 = true; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeShip(0, 100, 100);
        RunFrames(CTaviskSTGPlayer::RingSize);
        ship->AddOption();
        c.set(*ship);
        RunFrame(); // the option reads the ship as her last update left her
        weapons.calls.clear();
        Hold({dik::Z});
        RunFrames(18);
        EXPECT_EQ(weapons.Count("FireOptionShot 116 108"), c.shots);
        Hold({});
        weapons.shot3 = false;
        delete ship;
        KillObjectsUpTo(9999);
    }
    ship = nullptr;
}

TEST_F(OptionsTest, LumisOptionsResumeWhenHerBeamEnds) {
    MakeShip(0, 100, 100);
    RunFrames(CTaviskSTGPlayer::RingSize);
    ship->AddOption();
    Hold({dik::Z});
    weapons.shot3 = true;
    RunFrames(12);
    EXPECT_EQ(weapons.Count("FireOptionShot"), 0);
    weapons.shot3 = false;
    RunFrames(12);
    EXPECT_EQ(weapons.Count("FireOptionShot"), 2);
}

TEST_F(OptionsTest, FadeOutTakes30FramesAndTheOptionStillFollows) {
    MakeShip(0, 100, 100);
    RunFrames(CTaviskSTGPlayer::RingSize);
    ship->AddOption();
    RunFrame();
    ship->FadeOutOptions();
    CTaviskSTGPlayerOption* option = ship->GetOption(0);
    RunFrame();
    EXPECT_EQ(option->opacity, 255);
    RunFrame();
    EXPECT_EQ(option->opacity, 29 * 255 / 30);
    RunFrames(30);
    EXPECT_EQ(option->opacity, 0);
    EXPECT_TRUE(option->alive);
    Hold({dik::Up});
    RunFrames(20);
    EXPECT_EQ(option->y, ship->GetPastPosition(-13).y);
}

TEST_F(OptionsTest, RemovedOptionsGoAndTheSlotCanFillAgain) {
    MakeShip(0, 100, 100);
    RunFrames(CTaviskSTGPlayer::RingSize);
    ship->AddOption();
    ship->AddOption();
    CTaviskSTGPlayerOption* first = ship->GetOption(0);
    const std::uint64_t serial = first->CreationSerial();
    ship->RemoveOptions();
    EXPECT_FALSE(first->alive);
    EXPECT_EQ(ship->optionCount, 0);
    RunFrame();
    EXPECT_EQ(CGameObjectBase::FindBySerial(serial), nullptr);
    EXPECT_TRUE(ship->AddOption());
    EXPECT_EQ(ship->GetOption(0)->index, 0);
}

TEST_F(OptionsTest, OptionsDoNotOutliveTheShip) {
    MakeShip(3, 100, 100);
    RunFrames(CTaviskSTGPlayer::RingSize);
    ship->AddOption();
    const std::uint64_t option = ship->GetOption(0)->CreationSerial();
    delete ship;
    ship = nullptr;
    RunFrame();
    EXPECT_EQ(CGameObjectBase::FindBySerial(option), nullptr);
}

} // namespace
