#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "core/AnimeTable.h"
#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"
#include "core/PauseFlags.h"
#include "input/Input.h"
#include "platform/display/FastDraw.h"
#include "platform/gfx/Plane.h"
#include "platform/input/KeyScript.h"
#include "resources/ImageCache.h"
#include "resources/SoundTable.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

// Stands in for the pieces of play that are built elsewhere (enemy factory, player, HUD,
// scenery objects, progress machine) and records what the scene and the stage ask of them.
// The enemies it makes are plain moving objects in the enemy list, killed like any object.
struct RecordingPieces : CTaviskSTGPlayPieces {
    struct Spawn {
        int frame, measure, slot;
        char c1, c2;
        bool counts;
        int lane, x, y;
        bool operator==(const Spawn&) const = default;
    };
    CTaviskSTGStage* stage = nullptr;
    int frame = 0;
    std::vector<Spawn> spawns;
    std::vector<std::string> calls;
    std::vector<CTaviskSTGObjectMove*> scenery; // owned by the registry
    int dressed = 0;
    bool makeEnemies = false;
    bool makeScenery = false;
    bool deathOver = false;
    int exitTimer = 0;
    int score = 0;
    std::string heroineFolder = "GameData/Data-Lumi/";
    bool hasPlayer = false;
    int playerX = 0, playerY = 0;

    CTaviskSTGEnemyBase* SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y) override {
        const int measure = stage ? stage->CurrentMeasure + 1 : -1;
        const int slot = stage ? stage->LastBeatSlot + 1 : -1;
        spawns.push_back({frame, measure, slot, c1, c2, counts, lane, x, y});
        if (!makeEnemies) return nullptr;
        auto* enemy = new CTaviskSTGObjectMove();
        enemy->AddToList(TypedList::Enemies);
        // Never dereferenced: the scene only hands it back to DressPictureEnemy.
        return reinterpret_cast<CTaviskSTGEnemyBase*>(enemy);
    }
    void DressPictureEnemy(CTaviskSTGEnemyBase*, const FlashPlaneSet*, CFastPlane*, const RECT&) override { ++dressed; }
    void PlayerStartEntry(int x, int y) override { calls.push_back("entry " + std::to_string(x) + "," + std::to_string(y)); }
    bool PlayerPosition(int& x, int& y) override {
        x = playerX;
        y = playerY;
        return hasPlayer;
    }
    int PlayerExitTimer() override { return exitTimer; }
    bool PlayerDeathSequenceOver() override { return deathOver; }
    int PlayerScore() override { return score; }
    std::string PlayerHeroineFolder() override { return heroineFolder; }
    void CreateTimeAndScoreFacet(CTaviskSTGStage&) override { calls.push_back("facet"); }
    void CreateDemoLogo() override { calls.push_back("demo logo"); }
    void CreateStageIntro(int stageNumber) override { calls.push_back("intro " + std::to_string(stageNumber)); }
    void ShowHurryUp(CTaviskSTGStage&) override { calls.push_back("hurry up"); }
    void ShowBonus(int points) override { calls.push_back("bonus " + std::to_string(points)); }
    void CreateDangerBeacon(int cell) override { calls.push_back("beacon " + std::to_string(cell)); }
    void CreateBossWarning() override { calls.push_back("warning"); }
    CTaviskSTGObjectMove* MakeSceneryObject(CTaviskSTGStage&, const StageSceneryRecord&) override {
        if (!makeScenery) return nullptr;
        scenery.push_back(new CTaviskSTGObjectMove());
        return scenery.back();
    }
};

// A main frame as the game has it in play (display, image cache, sound table, input), without
// its loop, and the pieces installed.
struct PlayWorld {
    PlayWorld() {
        platform::input::ClearKeyScript();
        main.Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, false);
        main.ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main.SoundTable = std::make_unique<CTaviskSTGSoundTable>();
        SetPlayPieces(&pieces);
    }
    ~PlayWorld() {
        SetPlayPieces(nullptr);
        KillObjectsUpTo(9999);
        platform::input::ClearKeyScript();
        PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
        MainFrame = nullptr;
    }
    // One frame as the main loop runs it in play: poll, then the scene's step.
    int Frame(CTaviskSTGPlayScene& scene) {
        main.Input->Poll();
        const int result = scene.Step();
        ++pieces.frame;
        return result;
    }

    RecordingPieces pieces;
    CTaviskSTGMain main;
};
