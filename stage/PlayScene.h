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
// bonus banners, the scenery objects and the stage's progress machine. Each call is one
// operation of that piece, and every piece answers each of them: the game's pieces
// (app/GamePieces.h) give each call to the piece that carries it out, tests install pieces
// that record the calls.
class CTaviskSTGPlayPieces {
public:
    virtual ~CTaviskSTGPlayPieces() = default;

    // The enemy factory: the new enemy or null. `counts` is the stage's boss flag.
    virtual CTaviskSTGEnemyBase* SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y) = 0;
    // A picture enemy of the scenery takes its picture: the flash set's two frames when
    // there is one, else the plane and rectangle of its animation's first frame; then its hit
    // box becomes the whole picture.
    virtual void DressPictureEnemy(CTaviskSTGEnemyBase* enemy, const FlashPlaneSet* set, CFastPlane* plane,
                                   const RECT& rect) = 0;
    // The sprite bank of a stage into the scene's tables (-1: the base bank).
    virtual void LoadSpriteBank(int stage) = 0;
    // At the scene's end: its stage sprites go back to the image cache and its merged table
    // back to the base sprites.
    virtual void ReleaseSpriteBank(CTaviskSTGPlayScene& scene) = 0;
    // The enemy base's revenge volley of a dying enemy at (x, y).
    virtual void FireRevengeBullets(int x, int y) = 0;

    // The player ship (MainFrame->Player); each answers as "no player" without one.
    virtual void PlayerStartEntry(int x, int y) = 0;
    // False without a player.
    virtual bool PlayerPosition(int& x, int& y) = 0;
    virtual int PlayerExitTimer() = 0;
    virtual bool PlayerDeathSequenceOver() = 0;
    virtual int PlayerHeroine() = 0;
    virtual int PlayerScore() = 0;
    virtual void AddPlayerScore(int points) = 0;
    // The heroine's name ("Lumi"); empty without a player.
    virtual std::string PlayerHeroineName() = 0;
    // The face picture the HUD panel shows now, or null.
    virtual CFastPlane* PlayerPanelPicture() = 0;
    virtual void PlayerFadeOutOptionsAndBarriers() = 0;
    // False without a player: nothing holds a clear back.
    virtual bool PlayerIsDead() = 0;
    virtual void PlayerSetInvincible(int frames) = 0;
    // The no-fire flag set, and the weapons held once (HoldFire).
    virtual void PlayerStopFiring() = 0;
    // A cut-in holds the ship still without firing (the weapons held once), or lets her go.
    virtual void PlayerHoldForCutIn(bool hold) = 0;
    virtual void PlayerStartStageClearExit() = 0;
    // Weapon upgrade counters and the rotating-barrier level to 0.
    virtual void ResetWeaponCounters() = 0;

    // HUD facets and overlays.
    virtual void CreateTimeAndScoreFacet(CTaviskSTGStage& stage) = 0;
    virtual void CreateDemoLogo() = 0;
    // The start banners and the stage's name.
    virtual void CreateStageIntro(CTaviskSTGStage& stage) = 0;
    virtual void ShowExpBar(CTaviskSTGStage& stage, bool remove) = 0;
    virtual void ShowHurryUp(CTaviskSTGStage& stage) = 0;
    virtual void ShowHalfwayBest(CTaviskSTGStage& stage, int kind, int value, int duration, int delay) = 0;
    virtual void SetHalfwayBestDuration(CTaviskSTGStage& stage, int duration) = 0;
    virtual int GetHalfwayBestValue(CTaviskSTGStage& stage) = 0;
    virtual void CreateDangerBeacon(int cell) = 0;
    virtual void CreateDangerBeaconAt(int x, int y) = 0;
    virtual void CreateBossWarning() = 0;
    // The eye-catch banner of the heroine's cut-in, replacing one still shown; the ship waits
    // until none is shown.
    virtual void ShowEyeCatch(CFastPlane* picture) = 0;
    virtual bool NoEyeCatchShown() = 0;
    virtual void PreloadStageClearImages() = 0;
    // The stage-clear result panel (hide: remove it), the experience award with its bar, the
    // level-up effect and the score-attack time-up result; the Is...Done answers say when the
    // progress machine may go on.
    virtual void ShowStageClearResult(CTaviskSTGStage& stage, bool hide) = 0;
    virtual bool IsStageClearResultDone(CTaviskSTGStage& stage) = 0;
    virtual void AwardStageExp(CTaviskSTGStage& stage) = 0;
    virtual bool IsExpBarDone(CTaviskSTGStage& stage) = 0;
    virtual void ShowLevelUpEffect(CTaviskSTGStage& stage, bool hide) = 0;
    virtual bool IsLevelUpEffectDone(CTaviskSTGStage& stage) = 0;
    virtual void ShowTimeUpResult(CTaviskSTGStage& stage, bool hide) = 0;
    virtual bool IsTimeUpResultDone(CTaviskSTGStage& stage) = 0;

    // The stage's no-miss bonus: its banner, which pays the points.
    virtual void ShowBonus(int points) = 0;

    // A scenery object for a record, made but not yet set up (the stage step places it);
    // null makes none.
    virtual CTaviskSTGObjectMove* MakeSceneryObject(CTaviskSTGStage& stage, const StageSceneryRecord& record) = 0;
};

// The installed pieces. Play needs them: without any, the call ends the program with a
// message, since a game that silently lacks its pieces would play on wrongly.
CTaviskSTGPlayPieces& PlayPieces();
// The installed pieces, or null.
CTaviskSTGPlayPieces* InstalledPlayPieces();
// Installs pieces that outlive their use; null uninstalls them.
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
