#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "core/ObjectMove.h"
#include "effects/EffectHost.h"
#include "input/Input.h"
#include "player/Player.h"
#include "player/PlayerHooks.h"
#include "player/UpgradeCounters.h"
#include "support/RecordingEffectHost.h"

// Pictures of the heroine folders, served from memory through the game's file reader.
// Act1 of every heroine is 32 x 16 in one colour; tests add or remove files per heroine.
class TestFiles {
  public:
    static constexpr std::int32_t ShipWidth = 32;
    static constexpr std::int32_t ShipHeight = 16;
    static void Reset();
    static void AddPicture(const std::string& name, int width, int height, std::uint32_t rgb);
    static void Remove(const std::string& name);
};

// The recording host with pictures when servePictures is set: each id gets a plane of its
// own, of the size given in sizes (else 16 x 8), filled with a colour of its own.
class PlayerEffectHost : public RecordingEffectHost {
  public:
    CFastPlane* GetImage(std::int32_t id, bool green) override;
    bool servePictures = false;
    std::map<std::int32_t, std::pair<int, int>> sizes;
    std::map<std::int32_t, std::unique_ptr<CFastPlane>> planes;
};

// The game's host, with the demo flags, the enemies' body boxes and the eye-catch banner the
// test sets.
class RecordingPlayerHost : public CTaviskSTGMainFramePlayerHost {
  public:
    bool IsDemoPlayback() override { return playback; }
    bool IsDemoRecording() override { return recording; }
    void MarkHitInStage() override { ++hitMarks; }
    const RECT* EnemyBodyBox(const CTaviskSTGObjectMove* enemy) override {
        auto it = bodyBoxes.find(enemy);
        return it == bodyBoxes.end() ? CTaviskSTGMainFramePlayerHost::EnemyBodyBox(enemy) : &it->second;
    }
    void ShowEyeCatch(CFastPlane* picture) override {
        eyeCatches.push_back(picture);
        eyeCatchShown = true;
    }
    bool NoEyeCatchShown() override { return !eyeCatchShown; }
    bool playback = false;
    bool recording = false;
    int hitMarks = 0;
    std::vector<CFastPlane*> eyeCatches;
    bool eyeCatchShown = false;
    std::map<const CTaviskSTGObjectMove*, RECT> bodyBoxes;
};

// Every weapon call as "Name x y" (the arguments the call has).
class RecordingWeapons : public CTaviskSTGPlayerWeapons {
  public:
    void FireShot1(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override { Log("FireShot1", x, y); }
    void FireOptionShot(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override {
        Log("FireOptionShot", x, y);
    }
    void FireSwingShot(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override {
        Log("FireSwingShot", x, y);
    }
    void FireShotGun(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override { Log("FireShotGun", x, y); }
    void FireBladeShot(CTaviskSTGPlayer&) override { Log("FireBladeShot"); }
    void FireSonicWave(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override {
        Log("FireSonicWave", x, y);
    }
    void FireShot3Wings(CTaviskSTGPlayer&, std::int32_t x) override { Log("FireShot3Wings", x); }
    bool Shot3Exists() override { return shot3; }
    void TickShot2DropTimer() override { ++dropTicks; }
    bool CanDropShot2() override { return canDrop; }
    void DropShot2(CTaviskSTGPlayer&, std::int32_t v, std::int32_t x, std::int32_t y) override {
        Log("DropShot2", v, x, y);
    }
    void FireTibbetRocket(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y, std::int32_t w) override {
        Log("FireTibbetRocket", x, y, w);
    }
    void FireGunPod(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override { Log("FireGunPod", x, y); }
    void FireHoming(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override { Log("FireHoming", x, y); }
    void FireSearchMissiles(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override {
        Log("FireSearchMissiles", x, y);
    }
    void FireSimpleLaser(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y, std::int32_t mode) override {
        Log("FireSimpleLaser", x, y, mode);
    }
    void FireResidualLaser(CTaviskSTGPlayer&) override { Log("FireResidualLaser"); }
    void FireBoundMissiles(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override {
        Log("FireBoundMissiles", x, y);
    }
    void FireGlumpoMissiles(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override {
        Log("FireGlumpoMissiles", x, y);
    }
    void FireRebound(CTaviskSTGPlayer&, std::int32_t x, std::int32_t y) override { Log("FireRebound", x, y); }
    void FadeOutRotateBarriers() override { Log("FadeOutRotateBarriers"); }
    void FireShot3(CTaviskSTGPlayer&) override { Log("FireShot3"); }
    // Keeps the level as the barriers do.
    void SetRotateBarrierLevel(CTaviskSTGPlayer&, std::int32_t level) override {
        Log("SetRotateBarrierLevel", level);
        Upgrade::BarrierLevel = level;
    }
    bool GetFullScreenBomb(CTaviskSTGPlayer&) override {
        Log("GetFullScreenBomb");
        return bombMade;
    }
    void ResetStageWeapons() override { Log("ResetStageWeapons"); }

    // How many logged calls start with the name.
    int Count(const std::string& name) const;
    std::vector<std::string> calls;
    bool shot3 = false;
    bool canDrop = false;
    bool bombMade = true;
    int dropTicks = 0;

  private:
    template <class... Args> void Log(const std::string& name, Args... args) {
        std::string line = name;
        ((line += " " + std::to_string(args)), ...);
        calls.push_back(line);
    }
};


// A moving object in a typed list with a box at its position: an enemy or a bullet.
CTaviskSTGObjectMove* MakeToucher(std::int32_t list, std::int32_t kind, std::int32_t power, std::int32_t x,
                                  std::int32_t y, std::int32_t w = 8, std::int32_t h = 8);

// A main frame with an image cache, the recording pieces installed, levels at 1, an empty
// registry and a black target. Keys are held through the headless key script.
class PlayerTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the ship of a heroine as the main frame does and places it at (x, y).
    CTaviskSTGPlayer* MakeShip(std::int32_t heroine, std::int32_t x = 100, std::int32_t y = 100);
    // Holds these keyboard codes from the next poll on (none: nothing held).
    void Hold(std::vector<int> codes);
    // One frame of play as the main frame runs it: poll, update, move, delete, draw.
    void RunFrame();
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            RunFrame();
    }
    // One call of Fire with the keys polled first.
    void FireOnce(bool suppress = false);

    std::unique_ptr<CTaviskSTGMain> frame;
    CTaviskSTGPlayer* ship = nullptr;
    PlayerEffectHost effects;
    RecordingPlayerHost host;
    RecordingWeapons weapons;
    CFastPlane target;
};
