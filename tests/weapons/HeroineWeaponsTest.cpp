#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "WeaponTest.h"
#include "app/MainFrame.h"
#include "input/Input.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "player/PlayerHooks.h"
#include "player/PlayerWindow.h"
#include "resources/ImageCache.h"
#include "support/TempFolder.h"
#include "weapons/BladeShot.h"
#include "weapons/BoundMissile.h"
#include "weapons/FullScreenBomb3.h"
#include "weapons/GlumpoMissile.h"
#include "weapons/GunPod.h"
#include "weapons/Homing.h"
#include "weapons/Rebound.h"
#include "weapons/ResidualLaser.h"
#include "weapons/SearchMissile.h"
#include "weapons/Shot1.h"
#include "weapons/Shot2.h"
#include "weapons/Shot3.h"
#include "weapons/Shot3Wing.h"
#include "weapons/ShotGun.h"
#include "weapons/ShotWeapons.h"
#include "weapons/SimpleLaser.h"
#include "weapons/SonicWave.h"
#include "weapons/TibbetRocket.h"

namespace {

namespace dik = platform::dik;

// The game's own weapons, as the main frame's scenes install them, fired by each heroine's
// ship through her firing table and her power-up meter.
class HeroineWeaponsTest : public WeaponTest {
  protected:
    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path()); // the main frame saves as it goes
        WeaponTest::SetUp();
        // Its scenes install the game's pieces, and with them the weapons.
        frame = std::make_unique<CTaviskSTGMain>();
        frame->ImageCache = std::make_unique<CTaviskSTGImageCache>();
        Shot2DropTimer = 0;
        LaserBurstTimer = 0;
    }
    void TearDown() override {
        platform::input::ClearKeyScript();
        frame->Player = nullptr;
        WeaponTest::TearDown();
        Shot2DropTimer = 0;
        LaserBurstTimer = 0;
        frame.reset();
        std::filesystem::current_path(previousFolder);
    }
    void Hold(std::vector<int> codes) {
        platform::input::SetKeyScript(
            {platform::input::KeyScriptRange{0, platform::input::KeyScriptRange::Forever, std::move(codes), {}}});
    }
    CTaviskSTGPlayer& Ship(std::int32_t heroine) {
        MakeShip(heroine);
        frame->Player = ship;
        return *ship;
    }
    void Fire(int calls, std::vector<int> keys) {
        Hold(std::move(keys));
        for (int i = 0; i < calls; ++i) {
            frame->Input->Poll();
            ship->Fire(frame.get(), false);
        }
    }
    void EndShip() {
        Hold({});
        frame->Input->Poll(); // every key let go before the next ship
        frame->Player = nullptr;
        delete ship;
        ship = nullptr;
        for (int i = 0; i < 3; ++i)
            KillObjectsUpTo(9999);
        Shot2DropTimer = 0;
        LaserBurstTimer = 0;
    }

    TempFolder folder;
    std::filesystem::path previousFolder;
    std::unique_ptr<CTaviskSTGMain> frame;
};

template <class T> std::function<int(std::uint64_t)> Made() {
    return [](std::uint64_t probe) { return static_cast<int>(LiveSince<T>(probe).size()); };
}

// Every weapon of every heroine fires something once its upgrade allows it (the sub weapons
// wait for their first upgrade).
TEST_F(HeroineWeaponsTest, EveryHeroinesMainSubAndSpecialFire) {
    struct Case {
        std::int32_t heroine;
        std::function<int(std::uint64_t)> main, sub, special;
    };
    const Case cases[] = {
        {0, Made<CTaviskSTGShot1>(), Made<CTaviskSTGShot2>(), Made<CTaviskSTGShot3Wing>()},
        {1, Made<CTaviskSTGShot1>(), Made<CTaviskSTGShotGunPod>(), Made<CTaviskSTGShotSimpleLaser>()},
        {2, Made<CTaviskSTGShotShotGun>(), Made<CTaviskSTGShotBoundMissile>(), Made<CTaviskSTGShotTibbetRocket>()},
        {3, Made<CTaviskSTGShot1>(), Made<CTaviskSTGShotGlumpoMissile>(), Made<CTaviskSTGShotRebound>()},
        {4, Made<CTaviskSTGShotHoming>(), Made<CTaviskSTGShotSearchMissile>(), Made<CTaviskSTGShotResidualLaser>()},
        {5, Made<CTaviskSTGShotBladeShot>(), Made<CTaviskSTGShot2>(), Made<CTaviskSTGShotSonicWave>()},
    };
    ASSERT_NE(dynamic_cast<CTaviskSTGShotWeapons*>(&PlayerWeapons()), nullptr);
    ASSERT_NE(&PlayerWeapons(), &weapons) << "the ones the game's pieces installed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroine);
        for (std::int32_t* counter : {&Upgrade::Shot2, &Upgrade::GunPod, &Upgrade::BoundMissile,
                                      &Upgrade::GlumpoMissile, &Upgrade::SearchMissile})
            *counter = 1;
        Ship(c.heroine);
        std::uint64_t probe = Probe();
        Fire(1, {dik::Z});
        EXPECT_GT(c.main(probe), 0) << "main";
        EXPECT_GT(c.sub(probe), 0) << "sub";
        EndShip();
        Ship(c.heroine);
        probe = Probe();
        Fire(1, {dik::LeftShift});
        Fire(1, {}); // the laser burst's first volley comes with the press
        EXPECT_GT(c.special(probe), 0) << "special";
        EndShip();
        ResetWeaponUpgrades();
    }
}

// Slot 6: heroines 2 to 5 get the full-screen bomb and its freeze, heroine 0 her beam once
// the (stood-in) eye-catch banner has gone, heroine 1 her time stop.
TEST_F(HeroineWeaponsTest, SlotSixBringsEachHeroinesCutIn) {
    for (std::int32_t heroine = 0; heroine < 6; ++heroine) {
        SCOPED_TRACE(heroine);
        Ship(heroine);
        ship->GetStatusWindow()->SetCursor(6);
        Hold({dik::X});
        frame->Input->Poll();
        ship->ApplyPowerUp(frame.get());
        if (heroine < 2) {
            // Heroines 0 and 1 show their eye-catch banner first; the cut-in that waits for it
            // follows once it has gone.
            EXPECT_FALSE(PlayerHost().NoEyeCatchShown());
            Frames(21 + 31 + 13 + 1);
            EXPECT_TRUE(PlayerHost().NoEyeCatchShown());
        }
        ship->ApplyPowerUp(frame.get());
        if (heroine >= 2) {
            ASSERT_NE(CTaviskSTGFullScreenBomb3::Current, nullptr);
            EXPECT_EQ(CutInFreezeFlag, 1);
            EXPECT_TRUE(ship->cutInHold);
        } else if (heroine == 0) {
            EXPECT_NE(CTaviskSTGShot3::Current, nullptr);
        } else {
            EXPECT_EQ(ship->timeStopTimer, 180);
        }
        EXPECT_EQ(ship->GetStatusWindow()->cursor, 0) << "taken";
        EndShip();
        PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    }
}

} // namespace
