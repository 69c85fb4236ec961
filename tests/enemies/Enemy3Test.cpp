#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/PauseFlags.h"
#include "effects/BonusBanner.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyLaser.h"
#include "EnemyTestSupport.h"

namespace {

using namespace BossPart;

// Boss parts with a 40 x 30 picture and its flash copy, on difficulty 1 (hit-point tables
// A 8, C 64, D 3600, E 128, F 4800, G 12000).
class Enemy3Test : public EnemyTest {
  protected:
    CTaviskSTGEnemy3* Make(std::int32_t type, CTaviskSTGEnemy3* partner = nullptr, std::int32_t lane = 0) {
        CFastPlane* planes[2] = {TestPlane(40, 30, 0x4080C0), TestPlane(40, 30, 0xC0C0C0)};
        auto* part = new CTaviskSTGEnemy3(planes, 2);
        part->params[1] = lane; // what a maker leaves there before the set-up
        part->SetType(type, partner);
        return part;
    }
    static std::vector<std::int32_t> Elements(const BossStateArray& s) {
        std::vector<std::int32_t> out;
        for (std::int32_t i = 0; i < s.Size(); ++i) out.push_back(s.Get(i));
        return out;
    }
};

// The set-up of every type: class, hit points, armour, where it waits, and its state
// array (a new one with its start values, or the partner's).
TEST_F(Enemy3Test, SetTypeGivesEachTypeItsStatsPlaceAndStateArray) {
    struct Row {
        std::int32_t type;
        std::int32_t partnerType; // -1: none
        std::int32_t lane;
        std::int32_t enemyClass, hp, armour, x, y;
        std::optional<std::vector<std::int32_t>> array; // none: joins the partner's
    };
    const Row rows[] = {
        {SatelliteCore, -1, 0, 2, 3600, 0, -200, -200, std::vector<std::int32_t>(5, 0)},
        {FirstSatellite, SatelliteCore, 0, 1, 65536, 65536, -200, -200, {}},
        {LastSatellite, SatelliteCore, 0, 1, 65536, 65536, -200, -200, {}},
        {JawCore, -1, 0, 1, 256, 256, 640, 192 - 15, std::vector<std::int32_t>{0, 0, 30, 0, 640, 0, 0}},
        {UpperJaw, JawCore, 0, 0, 256, 65536, -200, -200, {}},
        {LowerJaw, JawCore, 0, 0, 256, 65536, -200, -200, {}},
        {Twin, -1, 0, 1, 256, 256, -200, 0, std::vector<std::int32_t>{-1}},
        {Twin, Twin, 0, 1, 256, 256, -200, 0, {}},
        {TrioFirst, -1, 0, 1, 128, 256, -200, 0, std::vector<std::int32_t>{10, 1}},
        {Drone, -1, 0, 0, 8, 0, 0, 0, std::nullopt},
        {TrioLabel, TrioFirst, 0, 0, 8, 0, -200, 0, std::nullopt},
        {OptionCarrier, -1, 0, 2, 4800, 0, -200, 0, std::vector<std::int32_t>{0, 0, 60}},
        {LowerSideOption, OptionCarrier, 0, 1, 64, 65536, -200, 0, {}},
        {UpperSideOption, OptionCarrier, 0, 1, 64, 65536, -200, 0, {}},
        {Bomber, -1, 0, 2, 4800, 0, -200, 0, std::nullopt},
        {ChargerCore, -1, 0, 2, 3600, 0, -200, -200, std::vector<std::int32_t>{-120, -120, 0, 0, 60}},
        {ChargingOption, ChargerCore, 0, 1, 512, 256, -200, -200, {}},
        {ShieldedCore, -1, 0, 2, 3600, 0, 640, (384 - 30) / 2, std::vector<std::int32_t>{0, -200, -200}},
        {ShieldedCore, -1, 1, 2, 3600, 0, 640, 384 - 30, std::vector<std::int32_t>{0, -200, -200}},
        {ShieldedCore, -1, 2, 2, 3600, 0, 640, 0, std::vector<std::int32_t>{0, -200, -200}},
        {ShieldedCore, -1, 7, 2, 3600, 0, 640, (384 - 30) / 2, std::vector<std::int32_t>{0, -200, -200}},
        {Shield, ShieldedCore, 0, 0, 8, 65536, 0, 0, {}},
        {Fortress, -1, 0, 2, 12000, 0, 650, 0, std::vector<std::int32_t>{0, 12000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << " lane " << row.lane);
        CTaviskSTGEnemy3* partner = row.partnerType >= 0 ? Make(row.partnerType) : nullptr;
        CTaviskSTGEnemy3* part = Make(row.type, partner, row.lane);
        EXPECT_EQ(part->pattern, row.type);
        EXPECT_EQ(part->enemyClass, row.enemyClass);
        EXPECT_EQ(part->scoreValue, row.type == Fortress ? 80000 : row.enemyClass == 2 ? 20000 : row.enemyClass == 1 ? 1000 : 100);
        EXPECT_EQ(part->hp, row.hp);
        EXPECT_EQ(part->armour, row.armour);
        EXPECT_EQ(part->x, row.x);
        EXPECT_EQ(part->y, row.y);
        if (row.array) {
            EXPECT_EQ(Elements(part->stateArray), *row.array);
        } else if (partner && row.type != TrioLabel) {
            EXPECT_TRUE(part->stateArray.IsSharedWith(partner->stateArray));
        } else {
            EXPECT_FALSE(part->stateArray.IsHeld());
        }
        KillObjectsUpTo(9999);
    }
}

TEST_F(Enemy3Test, SetTypeDetailsOfSingleTypes) {
    CTaviskSTGEnemy3* core = Make(SatelliteCore);
    for (std::int32_t type = FirstSatellite; type <= LastSatellite; ++type) {
        CTaviskSTGEnemy3* satellite = Make(type, core);
        EXPECT_EQ(satellite->params[1], type * 128 - 64) << "home angle";
        EXPECT_EQ(satellite->blend, 99999) << "hidden";
        EXPECT_EQ(satellite->Partner(), core);
    }
    CTaviskSTGEnemy3* jaws = Make(JawCore);
    EXPECT_EQ(jaws->params[0], 640 + 20);
    EXPECT_EQ(jaws->params[1], 192);
    EXPECT_EQ(jaws->animationPeriod, 8);
    CTaviskSTGEnemy3* jaw = Make(UpperJaw, jaws);
    EXPECT_GT(jaw->hit.left, jaw->hit.right) << "never hit";
    EXPECT_EQ(jaw->body.left, jaw->hit.left);

    // The trio takes its places and entry delays by the order it is set up in.
    CTaviskSTGEnemy3* first = Make(TrioFirst);
    CTaviskSTGEnemy3* second = Make(TrioSecond, first);
    CTaviskSTGEnemy3* third = Make(TrioThird, first);
    EXPECT_EQ(Elements(first->stateArray), (std::vector<std::int32_t>{10, 3}));
    EXPECT_EQ((std::array{first->params[0], first->params[1], first->params[2]}), (std::array{496, 192, 0}));
    EXPECT_EQ((std::array{second->params[0], second->params[1], second->params[2]}), (std::array{480, 30, 20}));
    EXPECT_EQ((std::array{third->params[0], third->params[1], third->params[2]}), (std::array{512, 354, 40}));
    // A label and an option link both ways.
    CTaviskSTGEnemy3* label = Make(TrioLabel, second);
    EXPECT_EQ(label->Partner(), second);
    EXPECT_EQ(second->Partner(), label);
    CTaviskSTGEnemy3* charger = Make(ChargerCore);
    CTaviskSTGEnemy3* option = Make(ChargingOption, charger);
    EXPECT_EQ(charger->Partner(), option);

    CTaviskSTGEnemy3* twin = Make(Twin);
    EXPECT_EQ(twin->params[3], 256) << "full hit points kept";
    EXPECT_EQ(twin->params[1], 96);
    EXPECT_EQ(Make(Twin, twin)->params[1], 288);
    CTaviskSTGEnemy3* drone = Make(Drone);
    EXPECT_EQ((std::array{drone->params[0], drone->params[1], drone->params[2]}), (std::array{180, 30, 100}));
    EXPECT_EQ(drone->speed, 100);
    EXPECT_LT(drone->stepX, 0) << "leftward";
    CTaviskSTGEnemy3* shield = Make(Shield, Make(ShieldedCore));
    EXPECT_EQ(shield->layer, 7);
    EXPECT_EQ(shield->hit, (RECT{0, 0, 40, 30}));
    EXPECT_EQ(Make(ShieldedCore, nullptr, 1)->params[2], 1) << "the lane";
}

// A type outside the table is set up as nothing, does nothing every frame and draws by its
// blend mode.
TEST_F(Enemy3Test, AnUnknownTypeDoesNothing) {
    for (const std::int32_t type : {5, 6, 24, 9999, -1}) {
        CTaviskSTGEnemy3* part = Make(type);
        part->SetPos(100, 50);
        EXPECT_EQ(part->hp, 8);
        EXPECT_EQ(part->enemyClass, 0);
        EXPECT_FALSE(part->stateArray.IsHeld());
        for (int frame = 0; frame < 10; ++frame) RunFrame();
        EXPECT_EQ(part->x, 100);
        EXPECT_EQ(part->y, 50);
        target.FillArea(nullptr);
        part->Draw(&target);
        EXPECT_NE(target.GetPixel(110, 60), 0) << "keyed by default";
        part->blend = 99;
        target.FillArea(nullptr);
        part->Draw(&target);
        EXPECT_EQ(target.GetPixel(110, 60), 0) << "a blend that draws nothing";
        KillObjectsUpTo(9999);
    }
}

TEST_F(Enemy3Test, JawsAndOptionsDrawWithTheirOpacityLabelsAdditively) {
    target.SetFillColour(0x101010);
    for (const std::int32_t type : {UpperJaw, LowerJaw, LowerSideOption, UpperSideOption, TrioLabel}) {
        SCOPED_TRACE(type);
        CTaviskSTGEnemy3* part = Make(type, Make(SatelliteCore));
        part->SetPos(100, 50);
        target.FillArea(nullptr);
        const auto background = target.GetPixel(110, 60);
        part->Draw(&target);
        EXPECT_EQ(target.GetPixel(110, 60), background) << "opacity 0";
        part->state = 255;
        part->Draw(&target);
        const auto drawn = target.GetPixel(110, 60);
        EXPECT_NE(drawn, background);
        if (type == TrioLabel)
            EXPECT_NE(drawn, part->image->GetPixel(0, 0)) << "added to what lies below";
        else
            EXPECT_EQ(drawn, part->image->GetPixel(0, 0));
        KillObjectsUpTo(9999);
    }
}

// A large core destroyed by a shot marks its phase element with 9999 on every frame of its
// death explosion, also while frozen; z3's and z6's cores write 99 as they go, z4's writes
// nothing (the test clears the mark before each frame). The array stays readable for a
// companion after the core has gone.
TEST_F(Enemy3Test, DyingCoresMarkTheirPhaseAndLeaveTheirFinalValue) {
    struct Row {
        std::int32_t type, element, final;
    };
    for (const Row row : {Row{SatelliteCore, 2, 99}, Row{OptionCarrier, 0, 99}, Row{ChargerCore, 2, 0}}) {
        SCOPED_TRACE(row.type);
        CTaviskSTGEnemy3* core = Make(row.type);
        const std::uint64_t serial = core->CreationSerial();
        const std::int32_t full = core->hp;
        BossStateArray companion;
        companion.Join(core->stateArray);
        ShootWithPower(*core, 100000);
        ASSERT_NE(core->DeathExplosion(), nullptr);
        int frames = 0;
        while (frames < 200) {
            CutInFreezeFlag = frames >= 20 && frames < 30;
            companion.Set(row.element, 0);
            RunFrame();
            ++frames;
            if (!CGameObjectBase::FindBySerial(serial)) break;
            ASSERT_EQ(companion.Get(row.element), 9999) << frames;
        }
        CutInFreezeFlag = 0;
        EXPECT_EQ(frames, 108) << "the explosion ends on its 107th frame, the core goes on the next";
        EXPECT_EQ(companion.Get(row.element), row.final);
        EXPECT_EQ(effects.score, full * 10 + 20000) << "the damage, then the score value once";
        effects.score = 0;
        KillObjectsUpTo(9999);
    }
}

// x3 pays only for the order first, second, third; each of the trio takes its label along.
TEST_F(Enemy3Test, TheTrioPaysForTheRightOrderOnly) {
    using Order = std::array<std::int32_t, 3>;
    struct Row {
        Order order;
        std::int32_t banners;
    };
    for (const Row row : {Row{{10, 11, 12}, 1}, Row{{11, 10, 12}, 0}, Row{{10, 12, 11}, 0}, Row{{12, 11, 10}, 0}}) {
        SCOPED_TRACE(testing::Message() << row.order[0] << row.order[1] << row.order[2]);
        CTaviskSTGEnemy3* first = Make(TrioFirst);
        CTaviskSTGEnemy3* firstLabel = Make(TrioLabel, first);
        CTaviskSTGEnemy3* second = Make(TrioSecond, first);
        Make(TrioLabel, second);
        CTaviskSTGEnemy3* third = Make(TrioThird, first);
        Make(TrioLabel, third);
        const std::uint64_t firstLabelSerial = firstLabel->CreationSerial();
        for (const std::int32_t type : row.order) {
            CTaviskSTGEnemy3* part = type == 10 ? first : type == 11 ? second : third;
            ShootWithPower(*part, 1000); // through the armour of 256
            ASSERT_FALSE(part->alive);
            CGameObjectBase::DeleteDead();
            CGameObjectBase::DeleteDead(); // the label it killed
        }
        EXPECT_EQ(CGameObjectBase::FindBySerial(firstLabelSerial), nullptr) << "labels go with their parts";
        EXPECT_EQ(BannersShown(), row.banners);
        KillObjectsUpTo(9999);
        BonusBannerRows.fill(nullptr);
    }
}

// x2: the first twin down opens the window, the second within it pays, also in the same
// frame; a trio part or a twin gone unharmed pays nothing.
TEST_F(Enemy3Test, TwinsDestroyedTogetherPay) {
    for (const bool both : {true, false}) {
        CTaviskSTGEnemy3* first = Make(Twin);
        CTaviskSTGEnemy3* second = Make(Twin, first);
        ShootWithPower(*first, 1000);
        if (both) ShootWithPower(*second, 1000);
        else second->Kill();
        CGameObjectBase::DeleteDead();
        EXPECT_EQ(BannersShown(), both ? 1 : 0);
        KillObjectsUpTo(9999);
        BonusBannerRows.fill(nullptr);
    }
    CTaviskSTGEnemy3* lone = Make(Twin);
    BossStateArray window;
    window.Join(lone->stateArray);
    ShootWithPower(*lone, 1000);
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(window.Get(0), 20);
}

// z4's core destroys a living option as it goes (no score) and lets go of it; an option
// that falls first unlinks itself.
TEST_F(Enemy3Test, TheChargerCoreTakesItsOptionAlong) {
    CTaviskSTGEnemy3* core = Make(ChargerCore);
    CTaviskSTGEnemy3* option = Make(ChargingOption, core);
    core->Kill();
    CGameObjectBase::DeleteDead();
    EXPECT_FALSE(option->alive);
    EXPECT_EQ(option->hp, 0);
    EXPECT_EQ(effects.score, 0);
    EXPECT_FALSE(option->partner.IsSet());
    KillObjectsUpTo(9999);

    core = Make(ChargerCore);
    option = Make(ChargingOption, core);
    ShootWithPower(*option, 1000);
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(core->Partner(), nullptr);
    EXPECT_FALSE(core->partner.IsSet());
    EXPECT_TRUE(core->alive);
}

// Cores, companions and the lasers they fire may be deleted in any order (the scene's end
// kills them all at once): links read empty, a laser goes with its part, the array with
// its last holder.
TEST_F(Enemy3Test, PartsPartnersAndLasersMayGoInAnyOrder) {
    using Order = std::array<int, 3>; // 0 the core, 1 a companion, 2 the companion's laser
    Order order = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
        CTaviskSTGEnemy3* core = Make(SatelliteCore);
        CTaviskSTGEnemy3* companion = Make(FirstSatellite, core);
        auto* laser = new CTaviskSTGEnemyLaser(100, 100, true);
        companion->child.Set(laser);
        const std::uint64_t serials[3] = {core->CreationSerial(), companion->CreationSerial(), laser->CreationSerial()};
        for (const int n : order) {
            if (CGameObjectBase* object = CGameObjectBase::FindBySerial(serials[n])) object->Kill();
            CGameObjectBase::DeleteDead();
            if (CGameObjectBase::FindBySerial(serials[1])) {
                EXPECT_EQ(companion->Partner() != nullptr, CGameObjectBase::FindBySerial(serials[0]) != nullptr);
                EXPECT_EQ(companion->child.Get() != nullptr, CGameObjectBase::FindBySerial(serials[2]) != nullptr);
            } else {
                const CGameObjectBase* left = CGameObjectBase::FindBySerial(serials[2]);
                EXPECT_TRUE(!left || !left->alive) << "the laser goes with its part";
            }
        }
        KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    } while (std::next_permutation(order.begin(), order.end()));
}

} // namespace
