#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/Plane.h"
#include "platform/gfx/Rect.h"

class CTaviskSTGAnimeTable;
class CTaviskSTGEffectHost;
class CTaviskSTGEnemyBase;
class CTaviskSTGImageCache;
class CTaviskSTGObjectMove;
class CTaviskSTGPlayScene;
class CTaviskSTGStage;
class CTaviskSTGStageHost;
struct FlashPlaneSet;
struct StageSceneryRecord;

// 36 kinds x 10 variants x 8 frames of enemy sprite planes; the planes belong to the image cache.
constexpr int EnemySpriteSlotCount = 36 * 10 * 8;
using EnemySpriteTable = std::array<CFastPlane*, EnemySpriteSlotCount>;

// Counted enemies the factory made this stage, and counted enemies that have ended.
extern int EnemyClearTarget;
extern int EnemyKillCounter;

// What the play scene and its stage hand to the pieces of play that live above them: the
// player ship, the enemy factory with its sprite banks, the HUD facets and overlays, the
// scenery objects and the stage's progress machine. Each call is one operation of that piece.
//
// This base answers as a game in which those pieces are not there: nothing is created,
// nothing moves, no player (no entry, no position, no score). The pieces install their own
// answers as they come; tests install one that records the calls.
class CTaviskSTGPlayPieces {
public:
    virtual ~CTaviskSTGPlayPieces() = default;

    // The enemy factory: the new enemy or null. `counts` is the stage's boss flag.
    virtual CTaviskSTGEnemyBase* SpawnEnemy(char, char, bool /*counts*/, int /*lane*/, int /*x*/, int /*y*/) {
        return nullptr;
    }
    // A picture enemy of the scenery takes its picture: the flash set's two frames when
    // there is one, else the plane and rectangle of its animation's first frame; then its hit
    // box becomes the whole picture.
    virtual void DressPictureEnemy(CTaviskSTGEnemyBase*, const FlashPlaneSet*, CFastPlane*, const RECT&) {}
    // The sprite bank of a stage into the scene's tables (-1: the base bank).
    virtual void LoadSpriteBank(int /*stage*/) {}
    // The enemy base's revenge volley of a dying enemy at (x, y).
    virtual void FireRevengeBullets(int /*x*/, int /*y*/) {}

    // The player ship (MainFrame->Player).
    virtual void PlayerStartEntry(int /*x*/, int /*y*/) {}
    // False without a player.
    virtual bool PlayerPosition(int& /*x*/, int& /*y*/) { return false; }
    virtual int PlayerExitTimer() { return 0; }
    virtual bool PlayerDeathSequenceOver() { return false; }
    virtual int PlayerHeroine() { return 0; }
    virtual int PlayerScore() { return 0; }
    virtual void AddPlayerScore(int /*points*/) {}
    // The heroine's name ("Lumi"); empty without a player.
    virtual std::string PlayerHeroineName() { return std::string(); }
    // The face picture the HUD panel shows now, or null.
    virtual CFastPlane* PlayerPanelPicture() { return nullptr; }
    virtual void PlayerFadeOutOptionsAndBarriers() {}
    // False without a player: nothing holds a clear back.
    virtual bool PlayerIsDead() { return false; }
    virtual void PlayerSetInvincible(int /*frames*/) {}
    // The no-fire flag set, and the weapons held once (HoldFire).
    virtual void PlayerStopFiring() {}
    virtual void PlayerStartStageClearExit() {}
    // Weapon upgrade counters and the rotating-barrier level to 0.
    virtual void ResetWeaponCounters() {}

    // HUD facets and overlays.
    virtual void CreateTimeAndScoreFacet(CTaviskSTGStage&) {}
    virtual void CreateDemoLogo() {}
    virtual void CreateStageIntro(int /*stage*/) {}
    virtual void ShowExpBar(CTaviskSTGStage&, bool /*remove*/) {}
    virtual void ShowHurryUp(CTaviskSTGStage&) {}
    virtual void ShowHalfwayBest(CTaviskSTGStage&, int /*kind*/, int /*value*/, int /*duration*/, int /*delay*/) {}
    virtual void SetHalfwayBestDuration(CTaviskSTGStage&, int /*duration*/) {}
    virtual int GetHalfwayBestValue(CTaviskSTGStage&) { return 0; }
    virtual void ShowBonus(int /*points*/) {}
    virtual void CreateDangerBeacon(int /*cell*/) {}
    virtual void CreateDangerBeaconAt(int /*x*/, int /*y*/) {}
    virtual void CreateBossWarning() {}
    virtual void PreloadStageClearImages() {}
    // The stage-clear result panel (hide: remove it), the experience award with its bar, the
    // level-up effect and the score-attack time-up result. Without them nothing is shown and
    // nothing is waited for.
    virtual void ShowStageClearResult(CTaviskSTGStage&, bool /*hide*/) {}
    virtual bool IsStageClearResultDone(CTaviskSTGStage&) { return true; }
    virtual void AwardStageExp(CTaviskSTGStage&) {}
    virtual bool IsExpBarDone(CTaviskSTGStage&) { return true; }
    virtual void ShowLevelUpEffect(CTaviskSTGStage&, bool /*hide*/) {}
    virtual bool IsLevelUpEffectDone(CTaviskSTGStage&) { return true; }
    virtual void ShowTimeUpResult(CTaviskSTGStage&, bool /*hide*/) {}
    virtual bool IsTimeUpResultDone(CTaviskSTGStage&) { return true; }

    // A scenery object for a record, made but not yet set up (the stage step places it);
    // null makes none.
    virtual CTaviskSTGObjectMove* MakeSceneryObject(CTaviskSTGStage&, const StageSceneryRecord&) { return nullptr; }
};

// The installed pieces, else the base's answers.
CTaviskSTGPlayPieces& PlayPieces();
// Installs pieces that outlive their use; null goes back to the base's answers.
void SetPlayPieces(CTaviskSTGPlayPieces* pieces);

// One line of what a play frame left behind: the stage's measure, scroll and clock, the
// game-over counter, the freeze bytes (pause, cut-in freeze, cut-in shown), the counts of the three typed lists and, once there is a player, her position and score. Runs
// that play alike give equal lines frame by frame, drawn or not.
std::string DescribePlayFrame(const CTaviskSTGPlayScene& scene);
// FNV-1a of a text, to compare runs by short numbers.
std::uint32_t HashText(const std::string& text);

// The scene of one played stage. The main frame makes it, loads the stage, hands it the
// heroine picture, steps it once per frame until it answers 1 or 2, and deletes it (the
// player first: the teardown kills every object left in the registry).
class CTaviskSTGPlayScene {
public:
    // Step's answers.
    static constexpr int GoOn = 0;
    static constexpr int BackToMenu = 1;
    static constexpr int StageOverResult = 2;
    static constexpr int DemoFrames = 3600;
    // The frames a live shot or power-up press leaves a demo, over which the box wipe closes.
    static constexpr int DemoCutFrames = 34;

    CTaviskSTGPlayScene();
    ~CTaviskSTGPlayScene();
    CTaviskSTGPlayScene(const CTaviskSTGPlayScene&) = delete;
    CTaviskSTGPlayScene& operator=(const CTaviskSTGPlayScene&) = delete;

    // That stage, or the test stage file in the working folder for numbers 0 or less.
    void LoadStage(int stage);
    void StartDemoPlayback();
    // One frame: 0 go on, 1 back to the menu, 2 stage over.
    int Step();
    bool IsEndingNext() const;
    // Sets the object's contact power from the table by row (0 bullets, 1 bodies; any other
    // row means 0) and the stage level; returns it.
    int SetContactDamage(int row, CTaviskSTGObjectMove* object);
    std::string GetDemoKeyFileName() const;
    void ResetCounters();
    // Made by the enemy factory; no enemy while the factory is not there.
    CTaviskSTGEnemyBase* SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y);
    // The stage's sprite bank over the base sprites (-1: the base bank).
    void LoadSpriteBank(int stage);
    // One frame of the game-over curtain on the target (stage/GameOver.cpp); from its 80th
    // frame also one frame of the game-over states (RunGameOver).
    void DrawGameOverCurtain(CFastPlane* target);
    void RunGameOver(CFastPlane* target);

    EnemySpriteTable SpriteTable{};
    EnemySpriteTable StageSpriteTable{};
    // The stage's pictures come from the main frame's image cache; a scene made without one
    // (tools, tests of the stage alone) keeps its own. Declared before the stage, which
    // holds it.
    std::unique_ptr<CTaviskSTGImageCache> OwnImageCache;
    // Declared before the stage: the stage's teardown hands its music and sounds back
    // through the host, and the objects the scene kills read the table.
    std::unique_ptr<CTaviskSTGStageHost> StageHost;
    std::unique_ptr<CTaviskSTGAnimeTable> AnimeTable;
    std::unique_ptr<CTaviskSTGStage> Stage;
    // Installed for the scene's life: effects drift with this stage and pay the player.
    std::unique_ptr<CTaviskSTGEffectHost> EffectsHost;
    CFastPlane PausePicture;
    CFastPlane ShutterPicture;
    std::array<CFastPlane, 2> GameOverPictures;
    // The play-field flash of this frame: 0 none, 0xFFFFFF white fill, any other grey added.
    int FlashColour = 0;
    CFastPlane* HeroinePicture = nullptr; // held by the image cache
    int GameOverCounter = 0;
    int GameOverStep = -1;
    int GameOverState = 0;
    int GameOverMusic = -1;
    bool FirstFrame = true;
    bool KillTargetReached = false;
    bool SpawningStopped = false;
    std::string DemoKeyFileName;
    bool Recording = false;
    bool Playing = false;
    bool DemoMode = false;
    int DemoFramesLeft = 0;

private:
    void RunFirstFrame();
    void RunWorld();
    // True when the game over waits for its confirming press and got it.
    bool RunGameOverTrigger();
    void ApplyFlash();
    int RunDemoLimit();
    void EndStage();
};
