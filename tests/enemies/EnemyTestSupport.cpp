/*
 * Gives the enemy tests a fixed world: recording hosts, seeded random numbers, shared pictures and
 * a frame step run by hand. EnemyTest installs the hosts and resets the globals before a test, and
 * afterwards kills what is left and checks that the object registry is empty. The free functions
 * measure what a test cannot read directly, such as the number of random draws made.
 */
#include "EnemyTestSupport.h"

#include <algorithm>
#include <map>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/ObjectBase.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/BonusBanner.h"
#include "enemies/EnemyBase.h"

CFastPlane* RecordingEnemyEffectHost::GetImage(std::int32_t id, bool) {
    if (const auto given = pictures.find(id); given != pictures.end()) return given->second;
    // Image id 2 is the enemy's stand-in picture; the rest are the effects' own.
    return id == 2 ? TestPlane(16, 16, 0x123456) : TestPlane(8, 8, 0x202020);
}

CFastPlane* TestPlane(std::int32_t w, std::int32_t h, std::uint32_t colour) {
    // Equal size and colour give the same plane again, so tests can compare pointers; pictures
    // that must differ need different colours.
    static std::map<std::tuple<std::int32_t, std::int32_t, std::uint32_t>, std::unique_ptr<CFastPlane>> planes;
    auto& plane = planes[{w, h, colour}];
    if (!plane) {
        plane = std::make_unique<CFastPlane>();
        plane->CreateBlank(w, h);
        plane->SetFillColour(colour);
        plane->FillArea(nullptr);
    }
    return plane.get();
}

int DrawsSince(CRand before) {
    // Copies are advanced here, so GameRand itself stays where it was. After two draws its next
    // word equals the third word after `before`, and n is 2 when they match.
    CRand probe = GameRand;
    const std::uint32_t next = probe.NextWord();
    for (int n = 0; n < 1000; ++n) {
        CRand candidate = before;
        if (candidate.NextWord() == next) {
            // Confirm on a second word, so that one chance match does not count.
            CRand confirm = GameRand;
            confirm.NextWord();
            if (candidate.NextWord() == confirm.NextWord()) return n;
        }
        before.NextWord();
    }
    return -1;
}

void ShootWithPower(CTaviskSTGEnemyBase& enemy, std::int32_t power) {
    CTaviskSTGObjectMove shot;
    shot.kind = ObjectKind::PlayerShot;
    shot.power = power;
    enemy.OnHit(&shot);
}

std::pair<std::int32_t, std::int32_t> Heading(std::int32_t degrees) {
    CTaviskSTGObjectMove probe;
    probe.SetDirection(degrees);
    return {probe.directionX, probe.directionY};
}

std::int32_t BannersShown() {
    return static_cast<std::int32_t>(
        std::count_if(BonusBannerRows.begin(), BonusBannerRows.end(), [](auto* b) { return b != nullptr; }));
}

CTaviskSTGObjectMove* EnemyTest::MakeShip(std::int32_t x, std::int32_t y) {
    auto* ship = new CTaviskSTGObjectMove;
    ship->SetImage(TestPlane(16, 16, 0x010101), nullptr);
    ship->SetHitSize(-1, -1);
    ship->SetPos(x, y);
    host.player = ship;
    return ship;
}

void EnemyTest::SetUp() {
    // An object left over from an earlier test would be updated and drawn in this one, so setup
    // stops here.
    ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    SetEnemyHost(&host);
    SetEffectHost(&effects);
    CurrentDifficulty = 1;
    EnemyKillCounter = EnemyClearTarget = 0;
    GameRand.Reseed(100);
    SystemRand.Reseed(7);
    BonusBannerRows.fill(nullptr);
    PlayFieldClip = &PlayFieldRect;
    HudPanelClip = &HudPanelRect;
    SkipDrawFlag = nullptr;
    target.CreateBlank(640, 480);
}

void EnemyTest::TearDown() {
    // Objects go while the hosts are still installed, since an enemy with a life bar leaves its
    // bar as it dies.
    KillObjectsUpTo(9999);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    BonusBannerRows.fill(nullptr);
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    SetEnemyHost(nullptr);
    SetEffectHost(nullptr);
    CurrentDifficulty = 1;
}

void EnemyTest::RunFrame() {
    for (int n = LayerCount - 1; n >= 0; --n)
        CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
    CGameObjectBase::MoveAll();
    // Dead objects go before the draws, so they are not drawn.
    CGameObjectBase::DeleteDead();
    for (int n = LayerCount - 1; n >= 0; --n)
        CTaviskSTGObjectBase::DrawLayer(n, &target);
}

std::size_t EnemyTest::Count(std::int32_t list) const {
    std::size_t n = 0;
    for (CTaviskSTGObjectMove* object : ObjectLists[list])
        n += object->alive;
    return n;
}
