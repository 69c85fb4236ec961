#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/GameObjectBase.h"
#include "support/NewObjects.h"
#include "hud/HudHost.h"
#include "platform/gfx/Plane.h"

// Stands in for the main frame, the input and the ship: pictures of chosen sizes (each a
// distinct grey), a record of sounds and dropped pictures, and a ship whose score, shield,
// level and experience follow the ship's rules (a level costs 2 x the level, 1 at level 0).
class RecordingHudHost : public CTaviskSTGHudHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool green) override;
    void DropImage(std::int32_t id) override { dropped.push_back(id); }
    void PlaySoundEffect(std::int32_t id) override { sounds.push_back(id); }
    bool IsSkipPushed() override { return skipFrames.count(frame) > 0; }
    bool IsDemo() override { return demo; }
    void OpenLongScoreAttack() override { longModeOpened = true; }
    std::int32_t PlayerScore() override { return score; }
    void AddPlayerScore(std::int32_t points) override { score += points; }
    std::int32_t PlayerShield() override { return shield; }
    std::int32_t PlayerMaxShield() override { return maxShield; }
    std::int32_t PlayerLevel() override { return level; }
    std::int32_t PlayerExp() override { return exp; }
    std::int32_t PlayerExpToNextLevel() override { return level > 0 ? 2 * level : 1; }
    void AddPlayerExp(std::int32_t n) override { exp += n; }
    void SetPlayerExp(std::int32_t n) override { exp = n; }
    bool TryPlayerLevelUp() override;
    CFastPlane* PlayerEyeCatchPicture() override { return nullptr; }

    // The sizes pictures are made with; ids without one have no picture.
    std::map<std::int32_t, SIZE> sizes;
    std::map<std::int32_t, std::unique_ptr<CFastPlane>> pictures;
    std::vector<std::int32_t> sounds;
    std::vector<std::int32_t> dropped;
    std::set<std::int32_t> greenKeyed;
    std::set<int> skipFrames; // frames (from 0) on which decide or cancel is pushed
    int frame = 0;
    bool demo = false;
    bool longModeOpened = false;
    std::int32_t score = 0;
    std::int32_t shield = 50;
    std::int32_t maxShield = 50;
    std::int32_t level = 1;
    std::int32_t exp = 0;
};

// The pictures the HUD uses, at sizes that make their layout easy to check.
std::map<std::int32_t, SIZE> HudPictureSizes();

// Every test starts with an empty registry, the recording host installed, cleared records
// and a black 640 x 480 target; Frame runs one play frame of the world, drawn or skipped.
class HudTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void Frame(bool drawn = true);
    void Frames(int n, bool drawn = true) {
        for (int i = 0; i < n; ++i) Frame(drawn);
    }
    void ClearTarget() { target.FillArea(nullptr); }
    // The live objects of type T made since the test began, oldest first.
    template <class T> std::vector<T*> Objects() const { return ObjectsSince<T>(firstSerial); }
    // Pixels that are not black.
    int LitCount() const;

    RecordingHudHost host;
    CFastPlane target;
    std::uint64_t firstSerial = 0;
};
