#pragma once

#include <filesystem>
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
#include "support/TempFolder.h"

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
    std::string heroineName = "Lumi";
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
    std::string PlayerHeroineName() override { return heroineName; }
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
// its loop, and the pieces installed. The main frame writes system.dat and the ranking text
// into the working folder as it goes; that happens in a scratch folder, so the folder a test
// works in (the sample data, say) is left as it was.
struct PlayWorld {
    struct ScratchExit {
        void Enter() {
            previous = std::filesystem::current_path();
            std::filesystem::current_path(scratch.Path());
        }
        ~ScratchExit() {
            if (!previous.empty()) std::filesystem::current_path(previous);
        }
        TempFolder scratch;
        std::filesystem::path previous;
    };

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
        exit.Enter(); // the main frame goes after this body, before `exit`
    }
    // One frame as the main loop runs it in play: poll, then the scene's step.
    int Frame(CTaviskSTGPlayScene& scene) {
        main.Input->Poll();
        const int result = scene.Step();
        ++pieces.frame;
        return result;
    }

    ScratchExit exit;
    RecordingPieces pieces;
    CTaviskSTGMain main;
};

// The main frame writes system.dat and the ranking text into the working folder when it goes:
// tests that play the sample data work in a folder of their own that links to it.
inline void LinkSampleData(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
        if (entry.path().filename().string()[0] != '.')
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
}
