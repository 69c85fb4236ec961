/*
 * Checks the concrete weapons: where their shots start, how they fly, what the upgrade counters
 * change, and how shots, blades, wings and the muzzle flash end. The fixture installs a picture
 * host that gives out 16 by 6 pictures remembered by id, so positions can be computed by hand and
 * a shot's picture can be compared by pointer. Upgrade counters, the pause flag and several static
 * members are shared by the tests, so they are reset around a test or set explicitly within it.
 * Objects are driven by direct calls to Move, Update and Draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/GamePieces.h"
#include "core/GameObjectBase.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"
#include "player/UpgradeCounters.h"
#include "weapons/BladeShot.h"
#include "weapons/Shot1.h"
#include "weapons/Shot3Wing.h"
#include "weapons/ShotGun.h"
#include "weapons/ShotWeapons.h"
#include "TestPictureHost.h"
#include "weapons/SonicWave.h"
#include "weapons/SwingShot.h"
#include "weapons/VulcanFire.h"

namespace {

// A target with a free choice of list and kind. The two are separate because one list can hold
// several kinds that a weapon treats differently, as the sonic wave does with bullets and lasers.
class Toucher : public CTaviskSTGObjectMove {
  public:
    Toucher(std::int32_t list, std::int32_t k, std::int32_t tx, std::int32_t ty) {
        kind = k;
        SetPos(tx, ty);
        SetHitRect(RECT{0, 0, 40, 40});
        AddToList(list);
    }
    void OnHit(CTaviskSTGObjectMove*) override { ++hits; }
    int hits = 0;
};

// Copies the list so that a test can index the shots and kill them afterwards. The static_cast
// relies on the list holding nothing but objects derived from the shot base.
std::vector<CTaviskSTGShotBase*> PlayerShots() {
    std::vector<CTaviskSTGShotBase*> shots;
    for (CTaviskSTGObjectMove* o : ObjectLists[TypedList::PlayerShots])
        shots.push_back(static_cast<CTaviskSTGShotBase*>(o));
    return shots;
}

class ShotsTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        SetEffectHost(&pictures);
        ResetWeaponUpgrades();
        PauseFlag = 0;
    }
    void TearDown() override {
        // The ship goes first, then the remaining objects are killed and deleted. The picture host
        // is taken away only when the registry is empty, so no object outlives it.
        delete ship;
        KillObjectsUpTo(9999);
        CGameObjectBase::DeleteDead();
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        SetEffectHost(nullptr);
        ResetWeaponUpgrades();
        PauseFlag = 0;
    }
    CTaviskSTGPlayer* MakeShip(std::int32_t heroine) {
        ship = new CTaviskSTGPlayer(heroine);
        // The size is set by hand and fixes the numbers used below: a ship at y 200 and 16 high
        // has its centre at 208.
        ship->pictureWidth = 32;
        ship->pictureHeight = 16;
        ship->SetPos(100, 200);
        return ship;
    }
    TestPictureHost& pictures = SharedTestPictures();
    CTaviskSTGPlayer* ship = nullptr;
};

struct FlightCase {
    const char* name;
    // A factory instead of an object, so that a shot is created only when its case runs and the
    // constructors can take different arguments.
    std::function<CTaviskSTGShotBase*()> make;
    std::int32_t picture;
    std::int32_t power;
    std::int32_t layer;
    std::int32_t list;
    std::int32_t dxPerFrame; // whole pixels, rounded
    std::int32_t dyPerFrame;
};

TEST_F(ShotsTest, EachShotStartsCentredAndFliesItsLine) {
    // Angles are in degrees with y growing downward, so 345 climbs and 45 falls. The pellet's (24,
    // -6) is a step about 25 pixels long, 15 degrees above the horizontal.
    const std::vector<FlightCase> cases = {
        {"vulcan straight", [] { return new CTaviskSTGShot1(320, 192, 0, 0, false); }, 270, 4, 7, 0, 30, 0},
        {"vulcan side up", [] { return new CTaviskSTGShot1(320, 192, 3, 1, false); }, 202, 2, 7, 0, 28, -11},
        {"vulcan option", [] { return new CTaviskSTGShot1(320, 192, 0, 5, true); }, 315, 4, 7, 0, 30, 0},
        {"pellet up", [] { return new CTaviskSTGShotShotGun(320, 192, 345); }, 161, 4, 7, 0, 24, -6},
        {"pellet down", [] { return new CTaviskSTGShotShotGun(320, 192, 45); }, 179, 4, 7, 0, 18, 18},
        {"swing", [] { return new CTaviskSTGShotSwingShot(320, 192, 300); }, 41, 2, 7, 0, 10, -17},
        {"sonic wave", [] { return new CTaviskSTGShotSonicWave(320, 192); }, 329, 8, 5, -1, 32, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTaviskSTGShotBase* shot = c.make();
        EXPECT_EQ(shot->image, pictures.Picture(c.picture));
        EXPECT_EQ(shot->power, c.power);
        EXPECT_EQ(shot->layer, c.layer);
        EXPECT_EQ(shot->list, c.list);
        EXPECT_EQ(shot->blend, BlendMode::Add);
        // Centred on (320, 192) with a 16 by 6 picture: 320 - 8 = 312 and 192 - 3 = 189.
        EXPECT_EQ(shot->x, 312);
        EXPECT_EQ(shot->y, 189);
        EXPECT_EQ(shot->hit.right - shot->hit.left, 16);
        for (int i = 0; i < 4; ++i)
            shot->Move();
        // The table holds rounded steps, so four frames may drift from four times the table value;
        // two pixels of slack cover that.
        EXPECT_NEAR(shot->x - 312, 4 * c.dxPerFrame, 2);
        EXPECT_NEAR(shot->y - 189, 4 * c.dyPerFrame, 2);
        shot->Kill();
    }
}

TEST_F(ShotsTest, VulcanShotsShareOneTwoByTwoSceneryBox) {
    auto* first = new CTaviskSTGShot1(320, 192, 0, 0, false);
    auto* second = new CTaviskSTGShot1(320, 192, 4, 3, false);
    const RECT& box = CTaviskSTGShot1::SharedSceneryBox();
    EXPECT_EQ(first->sceneryBox, &box);
    EXPECT_EQ(second->sceneryBox, &box);
    // A 2 pixel box in the middle of a 16 pixel picture starts at (16 - 2) / 2 = 7.
    EXPECT_EQ(box.left, 7);
    EXPECT_EQ(box.right - box.left, 2);
    EXPECT_EQ(box.bottom - box.top, 2);
    EXPECT_EQ(second->hit.right, 16);
    EXPECT_EQ(second->hit.bottom, 6);
}

struct VulcanVolley {
    std::int32_t counter;
    std::size_t shots;
    // Left at 0 for the two-shot volley, where the side shots are not checked.
    std::int32_t sidePower;
    std::int32_t sidePicture; // heroine 0, index 3
};

TEST_F(ShotsTest, Shot1CounterAddsSideShotsThenStrengthensThem) {
    for (const VulcanVolley& v : {VulcanVolley{0, 2, 0, 0}, VulcanVolley{1, 4, 2, 273}, VulcanVolley{2, 4, 4, 281}}) {
        SCOPED_TRACE(v.counter);
        Upgrade::Shot1 = v.counter;
        FireShot1(300, 200, 0, false);
        const auto shots = PlayerShots();
        ASSERT_EQ(shots.size(), v.shots);
        // The straight pair lies above and below the point.
        EXPECT_EQ(shots[0]->y, 200 - 6);
        // Pictures are 6 high, so the upper shot covers rows 194 to 199 and this one starts right
        // below it.
        EXPECT_EQ(shots[1]->y, 200);
        EXPECT_EQ(shots[0]->x, 300);
        if (v.shots == 4) {
            EXPECT_EQ(shots[2]->power, v.sidePower);
            EXPECT_EQ(shots[2]->image, pictures.Picture(v.sidePicture));
            EXPECT_LT(shots[2]->stepY, 0);
            EXPECT_GT(shots[3]->stepY, 0);
        }
        // The next volley is counted through the same list, so this one has to be gone first.
        KillObjectsUpTo(9999);
        CGameObjectBase::DeleteDead();
    }
}

TEST_F(ShotsTest, ShotGunCounterWidensTheFan) {
    for (std::int32_t counter : {0, 1, 2}) {
        Upgrade::ShotGun = counter;
        FireShotGun(300, 200);
        EXPECT_EQ(PlayerShots().size(), static_cast<std::size_t>(4 + 2 * counter)) << counter;
        KillObjectsUpTo(9999);
        CGameObjectBase::DeleteDead();
    }
}

TEST_F(ShotsTest, SwingShotsWaitForTheirCounterThenSweep) {
    FireSwingShot(300, 200);
    EXPECT_TRUE(PlayerShots().empty());
    Upgrade::SwingShot = 1;
    // The last step of the sweep: firing from here must bring the index back to 0, which the end
    // of the test checks.
    CTaviskSTGShotSwingShot::SwingIndex = 15;
    FireSwingShot(300, 200);
    auto shots = PlayerShots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_LT(shots[0]->stepY, 0); // 300 degrees: up
    EXPECT_GT(shots[1]->stepY, 0); // 60 degrees: down
    EXPECT_EQ(shots[0]->power, 2);
    EXPECT_EQ(shots[0]->image, pictures.Picture(42));
    EXPECT_EQ(CTaviskSTGShotSwingShot::SwingIndex, 0);
}

TEST_F(ShotsTest, DyingShotHitsOneEnemyOnceThroughTheBase) {
    auto* enemy = new Toucher(TypedList::Enemies, ObjectKind::Enemy, 300, 180);
    auto* other = new Toucher(TypedList::Enemies, ObjectKind::Enemy, 300, 180);
    auto* shot = new CTaviskSTGShot1(320, 192, 0, 0, false);
    shot->Update(nullptr);
    shot->Update(nullptr);
    // Both enemies stand in the same place, so the sum is checked and the test does not depend on
    // which one is scanned first.
    EXPECT_EQ(enemy->hits + other->hits, 1);
    EXPECT_FALSE(shot->alive);
    EXPECT_TRUE(shot->killedByHit);
}

TEST_F(ShotsTest, PausedPelletNeitherAgesNorHitsAndEndsAfterTwelveFrames) {
    auto* enemy = new Toucher(TypedList::Enemies, ObjectKind::Enemy, 600, 0);
    auto* pellet = new CTaviskSTGShotShotGun(300, 200, 0);
    PauseFlag = 1;
    // The enemy is moved onto the pellet only while the game is paused. It leaves again before the
    // countdown, so that the pellet ends by age and not by a hit.
    enemy->SetPos(300, 180);
    pellet->Update(nullptr);
    EXPECT_EQ(pellet->age, 0);
    EXPECT_EQ(enemy->hits, 0);
    PauseFlag = 0;
    enemy->SetPos(600, 0);
    for (int i = 0; i < 11; ++i)
        pellet->Update(nullptr);
    EXPECT_TRUE(pellet->alive);
    pellet->Update(nullptr);
    EXPECT_FALSE(pellet->alive);
    EXPECT_FALSE(pellet->killedByHit);
}

TEST_F(ShotsTest, BladesCycleFollowTheShipAndPierceForTwoFrames) {
    MakeShip(5);
    Upgrade::BladeShot = 1;
    // Static and shared by all blades, so the count below needs a known start.
    CTaviskSTGShotBladeShot::Position = 0;
    auto* enemy = new Toucher(TypedList::Enemies, ObjectKind::Enemy, 90, 190);
    for (int i = 0; i < 3; ++i)
        FireBladeShot(*ship);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(CTaviskSTGShotBladeShot::BladeLayer), 3u);
    EXPECT_EQ(CTaviskSTGShotBladeShot::Position, 3);
    std::vector<CTaviskSTGShotBladeShot*> blades;
    for (std::int32_t v : {CTaviskSTGShotBladeShot::Bottom, CTaviskSTGShotBladeShot::Middle, CTaviskSTGShotBladeShot::Top})
        blades.push_back(new CTaviskSTGShotBladeShot(*ship, v));
    // Bottom, middle, top of the 16-pixel ship; pictures 304 + 3 x counter + variant.
    const std::int32_t tops[] = {210, 205, 200};
    for (std::size_t i = 0; i < 3; ++i) {
        // The ship spans rows 200 to 215 and a blade is 6 high: 200 + 16 - 6 = 210 at the bottom,
        // 200 + 5 = 205 in the middle, 200 at the top.
        EXPECT_EQ(blades[i]->y, tops[i]) << i;
        EXPECT_EQ(blades[i]->image, pictures.Picture(307 + static_cast<std::int32_t>(i))) << i;
        EXPECT_EQ(blades[i]->power, 3);
        EXPECT_EQ(blades[i]->list, -1);
    }
    auto* blade = blades[0];
    blade->Update(nullptr);
    // The ship moves between Update and Draw, and the blade must take the new x when it is drawn.
    // The first two updates hit the enemy once each; after the third the blade is dead and the
    // count is still 2.
    ship->SetPos(120, 200);
    blade->Draw(nullptr);
    EXPECT_EQ(blade->x, 120);
    blade->Update(nullptr);
    blade->Draw(nullptr);
    blade->Update(nullptr);
    EXPECT_EQ(enemy->hits, 2);
    EXPECT_FALSE(blade->alive);
}

TEST_F(ShotsTest, SonicWavePiercesAndWipesBulletsButNotLasers) {
    Upgrade::SonicWave = 1;
    auto* enemy = new Toucher(TypedList::Enemies, ObjectKind::Enemy, 300, 180);
    auto* small = new Toucher(TypedList::EnemyBullets, ObjectKind::EnemyBullet, 300, 180);
    auto* large = new Toucher(TypedList::EnemyBullets, ObjectKind::EnemyBulletLarge, 300, 180);
    // It shares the list and the place with the two bullets, so only its kind can save it.
    auto* laser = new Toucher(TypedList::EnemyBullets, ObjectKind::EnemyLaser, 300, 180);
    auto* wave = new CTaviskSTGShotSonicWave(320, 192);
    EXPECT_EQ(wave->power, 12);
    EXPECT_EQ(wave->image, pictures.Picture(330));
    wave->Update(nullptr);
    wave->Update(nullptr);
    EXPECT_EQ(enemy->hits, 2);
    EXPECT_TRUE(wave->alive);
    EXPECT_FALSE(small->alive);
    EXPECT_FALSE(large->alive);
    EXPECT_TRUE(laser->alive);
}

TEST_F(ShotsTest, WingsMirrorEachOtherAroundTheShip) {
    MakeShip(0);
    const std::int32_t layer = CTaviskSTGShot3Wing::WingLayer;
    FireShot3Wings(*ship, 116);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(layer), 2u);
    Upgrade::Shot3Wing = 1;
    FireShot3Wings(*ship, 116);
    // The first volley left 2 wings and the upgraded one adds 4.
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(layer), 6u);
    auto* even = new CTaviskSTGShot3Wing(*ship, 116, 0);
    auto* odd = new CTaviskSTGShot3Wing(*ship, 116, 1);
    EXPECT_EQ(even->power, 8);
    for (int i = 0; i < 10; ++i) {
        for (auto* w : {even, odd}) {
            w->Move();
            w->Update(nullptr);
        }
    }
    // 10 frames at 12.5 px: 125 of 800 px, the sine about 0.83; the ship's centre is 208.
    EXPECT_EQ(even->x - 116, 125);
    // The 3 is half the picture height, so the wing's centre is compared. A rise of 41 at sine
    // 0.83 means a swing of about 50 pixels.
    EXPECT_NEAR(208 - (even->y + 3), 41, 1);
    // The shift rounds down, so the mirror may be a pixel off.
    EXPECT_NEAR((even->y + 3) + (odd->y + 3), 2 * 208, 1);
    // The picture steps every 8 frames.
    EXPECT_EQ(even->frame, 1);
    EXPECT_EQ(even->image, pictures.Picture(52));
}

TEST_F(ShotsTest, OneMuzzleFlashAtATimeClearedHoweverItEnds) {
    FireShot1(300, 200, 1, false);
    // The second volley must not add a flash while the first one lives.
    FireShot1(300, 200, 1, false);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(CTaviskSTGParticleVulcanFire::FlashLayer), 1u);
    CTaviskSTGParticleVulcanFire* flash = CTaviskSTGParticleVulcanFire::Current;
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->firstPicture, 197);
    // Two frames shown, then it ends by itself.
    flash->Draw(nullptr);
    EXPECT_EQ(CTaviskSTGParticleVulcanFire::Current, flash);
    flash->Draw(nullptr);
    EXPECT_EQ(CTaviskSTGParticleVulcanFire::Current, nullptr);
    EXPECT_FALSE(flash->alive);
    // Killed by a teardown before its end: the next volley still gets a flash.
    CGameObjectBase::DeleteDead();
    new CTaviskSTGParticleVulcanFire(0);
    // The flash has not been drawn to its end here, so Current has to be cleared by its removal.
    KillObjectsUpTo(9999);
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(CTaviskSTGParticleVulcanFire::Current, nullptr);
}

TEST_F(ShotsTest, InstalledWeaponsFireTheShipsShots) {
    MakeShip(2);
    CTaviskSTGShotWeapons weapons;
    weapons.FireShotGun(*ship, 300, 200);
    EXPECT_EQ(PlayerShots().size(), 4u);
}

} // namespace

namespace {

// A scene set that wraps another makes a second pieces object and drops one of them first.
TEST(ShotWeaponsInstall, StayInstalledWhileAnyGamePiecesLive) {
    auto first = std::make_unique<CTaviskSTGGamePieces>();
    auto second = std::make_unique<CTaviskSTGGamePieces>();
    // Dropping one of two holders must leave the weapons installed; the last one to go takes them
    // away.
    first.reset();
    EXPECT_NE(dynamic_cast<CTaviskSTGShotWeapons*>(InstalledPlayerWeapons()), nullptr);
    second.reset();
    EXPECT_EQ(InstalledPlayerWeapons(), nullptr);
}

} // namespace
