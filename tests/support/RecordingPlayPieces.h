/*
 * Test double for the interface through which the scene and the stage reach enemies, the player,
 * the HUD and scenery. Calls worth checking as a sequence go as short text lines into one log,
 * spawns go into a list of their own, and the rest are counted, answered from plain fields or
 * ignored. Nothing here advances by itself: a test sets the fields, runs the scene or stage, then
 * reads back what was collected. The stage pointer is optional and serves only to stamp each spawn
 * with its measure and slot.
 */
#pragma once

#include <string>
#include <vector>

#include "core/ObjectMove.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

// Stands in for the pieces of play that are built elsewhere (enemy factory, player, HUD,
// bonus banners, scenery objects) and records what the scene and the stage ask of them.
// Tests steer it through its fields or override what they look at closely. The enemies it
// makes are plain moving objects in the enemy list, killed like any object. The HUD's
// results report done at once, as if nothing held the progress machine.
struct RecordingPieces : CTaviskSTGPlayPieces {
    // One SpawnEnemy call together with the moment it came at. The comparison covers every field,
    // so a test can hold a whole list against the expected one; SpawnEnemy fills the fields by
    // position, so their order matters.
    struct Spawn {
        int frame, measure, slot;
        char c1, c2;
        bool counts;
        int lane, x, y;
        bool operator==(const Spawn&) const = default;
    };
    // Not owned. While it is null, spawns carry -1 as measure and slot.
    CTaviskSTGStage* stage = nullptr;
    // Copied into each spawn. Nothing here counts it up, so the test has to set it as its frames
    // pass.
    int frame = 0;
    std::vector<Spawn> spawns;
    std::vector<std::string> calls;
    std::vector<CTaviskSTGObjectMove*> scenery; // owned by the registry
    int dressed = 0;
    // While false, SpawnEnemy still records the call but returns null.
    bool makeEnemies = false;
    bool makeScenery = false;
    bool deathOver = false;
    int exitTimer = 0;
    // Both the answer of PlayerScore and the sum AddPlayerScore adds to, so a test can preset it
    // and read the total back.
    int score = 0;
    std::string heroineName = "Lumi";
    // The return value of PlayerPosition, which writes the coordinates whether this is true or
    // not.
    bool hasPlayer = false;
    int playerX = 0, playerY = 0;
    std::vector<int> spriteBanks;
    int spriteBankReleases = 0;
    int revengeVolleys = 0;

    CTaviskSTGEnemyBase* SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y) override {
        // One past the stage's own values: a CurrentMeasure of 3 and a LastBeatSlot of 7 are
        // recorded as 4 and 8.
        const int measure = stage ? stage->CurrentMeasure + 1 : -1;
        const int slot = stage ? stage->LastBeatSlot + 1 : -1;
        // Recorded before makeEnemies is looked at, so calls that get no enemy are in the list
        // too.
        spawns.push_back({frame, measure, slot, c1, c2, counts, lane, x, y});
        if (!makeEnemies) return nullptr;
        auto* enemy = new CTaviskSTGObjectMove();
        enemy->AddToList(TypedList::Enemies);
        // Never dereferenced: the scene only hands it back to DressPictureEnemy.
        return reinterpret_cast<CTaviskSTGEnemyBase*>(enemy);
    }
    void DressPictureEnemy(CTaviskSTGEnemyBase*, const FlashPlaneSet*, CFastPlane*, const RECT&) override { ++dressed; }
    void LoadSpriteBank(int stageNumber) override { spriteBanks.push_back(stageNumber); }
    void ReleaseSpriteBank(CTaviskSTGPlayScene&) override { ++spriteBankReleases; }
    void FireRevengeBullets(int, int) override { ++revengeVolleys; }

    void PlayerStartEntry(int x, int y) override { Record("entry " + std::to_string(x) + "," + std::to_string(y)); }
    bool PlayerPosition(int& x, int& y) override {
        x = playerX;
        y = playerY;
        return hasPlayer;
    }
    int PlayerExitTimer() override { return exitTimer; }
    bool PlayerDeathSequenceOver() override { return deathOver; }
    int PlayerHeroine() override { return 0; }
    int PlayerScore() override { return score; }
    void AddPlayerScore(int points) override { score += points; }
    std::string PlayerHeroineName() override { return heroineName; }
    CFastPlane* PlayerPanelPicture() override { return nullptr; }
    void PlayerFadeOutOptionsAndBarriers() override {}
    bool PlayerIsDead() override { return false; }
    void PlayerSetInvincible(int) override {}
    void PlayerStopFiring() override {}
    void PlayerHoldForCutIn(bool hold) override { Record(hold ? "cut-in hold" : "cut-in release"); }
    void PlayerStartStageClearExit() override {}
    void ResetWeaponCounters() override {}

    void CreateTimeAndScoreFacet(CTaviskSTGStage&) override { Record("facet"); }
    void CreateDemoLogo() override { Record("demo logo"); }
    void CreateStageIntro(CTaviskSTGStage& intro) override { Record("intro " + std::to_string(intro.StageNumber)); }
    void ShowExpBar(CTaviskSTGStage&, bool) override {}
    void ShowHurryUp(CTaviskSTGStage&) override { Record("hurry up"); }
    void ShowHalfwayBest(CTaviskSTGStage&, int, int, int, int) override {}
    void SetHalfwayBestDuration(CTaviskSTGStage&, int) override {}
    int GetHalfwayBestValue(CTaviskSTGStage&) override { return 0; }
    void CreateDangerBeacon(int cell) override { Record("beacon " + std::to_string(cell)); }
    void CreateDangerBeaconAt(int, int) override {}
    void CreateBossWarning() override { Record("warning"); }
    void ShowEyeCatch(CFastPlane*) override { Record("eye-catch"); }
    bool NoEyeCatchShown() override { return true; }
    void PreloadStageClearImages() override {}
    void ShowStageClearResult(CTaviskSTGStage&, bool) override {}
    bool IsStageClearResultDone(CTaviskSTGStage&) override { return true; }
    void AwardStageExp(CTaviskSTGStage&) override {}
    bool IsExpBarDone(CTaviskSTGStage&) override { return true; }
    void ShowLevelUpEffect(CTaviskSTGStage&, bool) override {}
    bool IsLevelUpEffectDone(CTaviskSTGStage&) override { return true; }
    void ShowTimeUpResult(CTaviskSTGStage&, bool) override {}
    bool IsTimeUpResultDone(CTaviskSTGStage&) override { return true; }

    void ShowBonus(int points) override { Record("bonus " + std::to_string(points)); }
    // Unlike SpawnEnemy, a call that makes nothing leaves no trace here.
    CTaviskSTGObjectMove* MakeSceneryObject(CTaviskSTGStage&, const StageSceneryRecord&) override {
        if (!makeScenery) return nullptr;
        // The list is not told when the registry deletes an object, so an entry must not be
        // followed past that object's life.
        scenery.push_back(new CTaviskSTGObjectMove());
        return scenery.back();
    }

  private:
    // Appends in call order, so the log also shows which of two events came first.
    void Record(const std::string& what) { calls.push_back(what); }
};
