#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"
#include "player/PlayerHooks.h"
#include "player/UpgradeCounters.h"
#include "TestPictureHost.h"
#include "weapons/ShotWeapons.h"

// An enemy of the enemy list with a box at its position; it counts the hits it is given.
class RecordingEnemy : public CTaviskSTGObjectMove {
  public:
    RecordingEnemy(std::int32_t ex, std::int32_t ey, std::int32_t w = 20, std::int32_t h = 20) {
        kind = ObjectKind::Enemy;
        SetPos(ex, ey);
        SetHitRect(RECT{0, 0, w, h});
        AddToList(TypedList::Enemies);
    }
    void OnHit(CTaviskSTGObjectMove* other) override { powers.push_back(other->power); }
    int Hits() const { return static_cast<int>(powers.size()); }
    std::vector<std::int32_t> powers;
};

// A moving object of the enemy-bullet list.
inline CTaviskSTGObjectMove* MakeBullet(std::int32_t kind, std::int32_t x, std::int32_t y) {
    auto* bullet = new CTaviskSTGObjectMove;
    bullet->kind = kind;
    bullet->SetPos(x, y);
    bullet->SetHitRect(RECT{0, 0, 8, 8});
    bullet->AddToList(TypedList::EnemyBullets);
    return bullet;
}

// The live objects of type T made since the probe: serials only grow.
template <class T> std::vector<T*> LiveSince(std::uint64_t probe) {
    std::vector<T*> found;
    for (std::uint64_t s = probe + 1; s < probe + 400; ++s)
        if (auto* t = dynamic_cast<T*>(CGameObjectBase::FindBySerial(s)); t && t->alive) found.push_back(t);
    return found;
}

inline std::uint64_t Probe() {
    CGameObjectBase probe;
    return probe.CreationSerial();
}

// Pictures 16 x 6 from the host shared by the run, the game's weapons installed; frames of
// play as the scene runs them, without the ship's own update.
class WeaponTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        SetEffectHost(&pictures);
        SetPlayerWeapons(&weapons);
        ResetWeaponUpgrades();
        PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
        PlayFieldClip = &PlayFieldRect;
        HudPanelClip = &HudPanelRect;
        SkipDrawFlag = nullptr;
        target.CreateBlank(640, 480);
    }
    void TearDown() override {
        delete ship;
        // A dying shot may leave a blast behind: sweep until nothing is left.
        for (int i = 0; i < 3; ++i)
            KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        SetEffectHost(nullptr);
        SetPlayerWeapons(nullptr);
        ResetWeaponUpgrades();
        PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    }
    // A 32 x 16 ship at (x, y) that takes no part in the frames.
    CTaviskSTGPlayer& MakeShip(std::int32_t heroine, std::int32_t x = 100, std::int32_t y = 200) {
        ship = new CTaviskSTGPlayer(heroine);
        shipPicture.CreateBlank(32, 16);
        ship->SetImage(&shipPicture, nullptr);
        ship->pictureWidth = 32;
        ship->pictureHeight = 16;
        ship->SetPos(x, y);
        ship->RemoveFromLayer(-1);
        return *ship;
    }
    void Frame() {
        for (std::int32_t n = LayerCount - 1; n >= 0; --n)
            CTaviskSTGObjectBase::UpdateLayer(n, nullptr);
        CGameObjectBase::MoveAll();
        CGameObjectBase::DeleteDead();
        target.FillArea(nullptr);
        for (std::int32_t n = LayerCount - 1; n >= 0; --n)
            CTaviskSTGObjectBase::DrawLayer(n, &target);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    CFastPlane* Picture(std::int32_t id) { return pictures.GetImage(id, false); }
    TestPictureHost& pictures = SharedTestPictures();
    // The game's weapons, which the ships made here fire (and hold) through.
    CTaviskSTGShotWeapons weapons;
    CTaviskSTGPlayer* ship = nullptr;
    CFastPlane shipPicture;
    CFastPlane target;
};
