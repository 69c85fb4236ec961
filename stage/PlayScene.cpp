/*
 * Drives play frame by frame and links the stage and the effects to the rest of the game through
 * two host objects owned by the scene. LoadStage builds a new stage and sets FirstFrame; the next
 * Step then starts demo keys and opening pieces before it runs the world. Step returns GoOn until
 * a button, the demo limit or the stage's end gives another result. Player, enemies, score and
 * sprites are reached through the installed play pieces, which must be set before a scene is
 * constructed and stay until it is destroyed. FlashColour holds one colour, which ApplyFlash
 * paints and clears.
 */
#include "stage/PlayScene.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "core/AnimeTable.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "core/ObjectBase.h"
#include "core/ObjectMove.h"
#include "core/PauseFlags.h"
#include "core/RequiredPiece.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "frontend/StageSelectList.h"
#include "input/Input.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"
#include "save/Records.h"
#include "stage/Stage.h"
#include "stage/StageHost.h"

int EnemyClearTarget = 0;
int EnemyKillCounter = 0;

namespace {

// Borrowed, never deleted here; whoever installs the pieces keeps them alive.
CTaviskSTGPlayPieces* installedPieces = nullptr;

// Contact damage by row (0 enemy bullets, 1 enemy bodies, lasers and solid scenery) and stage
// level 0..10.
constexpr int ContactDamageLevels = 11;
// Levels 0 and 1 share a value. Row 1 at level 4 gives 27, row 0 at the same level 18.
constexpr int ContactDamage[2][ContactDamageLevels] = {
    {12, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30},
    {18, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45},
};
static_assert(sizeof ContactDamage / sizeof ContactDamage[0][0] == 2 * ContactDamageLevels);

// Held for the whole stage and given back at its end.
constexpr int StageSoundEffects[] = {13, 14, 29, 33};
constexpr int StageImages[] = {13, 14, 103};
constexpr int DroppedImages[] = {29, 13, 14, 103};

// Virtual buttons of the scene.
constexpr int ShotButton = 5;
constexpr int PowerUpButton = 6;
constexpr int PauseButton = 8;
constexpr int QuitButton = 9;

// The stage that records its keys as a demo.
constexpr int RecordingStage = 89;
// The curtain's counter at which the world stops being stepped and drawn; by then the shutter's
// halves have met and cover it.
constexpr int GameOverWorldFrames = 20;
constexpr int AllObjects = 9999;
constexpr std::uint32_t White = 0xFFFFFF;
// "GameData/Data-" and "GameData/".
constexpr std::size_t DemoFolderPrefix = 14;

// Byte escapes keep the name independent of the source file's encoding. LoadStage uses it for
// stage numbers of 0 and below.
const char* const TestStageFile = "test\xE9\x9D\xA2.txt";

// What the stage asks of the game, answered by the main frame, the stage-select list and
// the scene's own sprite banks.
class PlaySceneStageHost : public CTaviskSTGStageHost {
public:
    explicit PlaySceneStageHost(CTaviskSTGPlayScene& scene) : scene(scene) {}

    bool FindStageListEntry(int stage, int levels[3], int& timeLimitSeconds, bool& scoreAttack) override {
        // The leading :: reaches the free function; the plain name would find this member instead.
        return ::FindStageListEntry(stage, levels[0], levels[1], levels[2], timeLimitSeconds, scoreAttack);
    }
    void ReloadStageSprites(int stage) override { scene.LoadSpriteBank(stage); }
    int LoadMusic(const std::string& name, bool loop, bool stream) override {
        // Without a main frame the slot is -1, the same value PlayMusic is given elsewhere to ask
        // for silence.
        return MainFrame ? MainFrame->LoadMusic(name, loop, stream) : -1;
    }
    std::string GetMusicName(int slot) override { return MainFrame ? MainFrame->GetMusicName(slot) : std::string(); }
    void ReleaseMusic(int slot) override {
        if (MainFrame) MainFrame->ReleaseMusic(slot);
    }
    void PlayMusic(int slot, bool startNextAtOnce) override {
        if (MainFrame) MainFrame->PlayMusic(slot, startNextAtOnce);
    }
    void PlaySoundEffect(int id) override {
        if (MainFrame) MainFrame->PlaySoundEffect(id);
    }
    void GetSoundEffect(int id) override {
        if (MainFrame) MainFrame->GetSoundEffect(id);
    }
    void ReleaseSoundEffect(int id) override {
        if (MainFrame) MainFrame->ReleaseSoundEffect(id);
    }
    int CurrentDifficulty() override { return ::CurrentDifficulty; }
    void PreloadStageClearImages() override { PlayPieces().PreloadStageClearImages(); }

private:
    CTaviskSTGPlayScene& scene;
};

// The effects' host during play: pictures and sounds from the main frame, the scroll speed of
// the scene's stage, the revenge volley and the score through the pieces of play.
class PlaySceneEffectHost : public CTaviskSTGMainFrameEffectHost {
public:
    explicit PlaySceneEffectHost(CTaviskSTGPlayScene& scene) : scene(scene) {}
    std::int32_t StageScrollSpeed() override { return scene.Stage ? scene.Stage->ScrollSpeed : 0; }
    void FireRevengeBullets(std::int32_t x, std::int32_t y) override { PlayPieces().FireRevengeBullets(x, y); }
    void AddPlayerScore(std::int32_t points) override { PlayPieces().AddPlayerScore(points); }
    // Stores the colour without drawing. A later call in the same frame replaces it, and so does
    // the whitening of the player's exit in Step.
    void FlashPlayField(std::int32_t colour) override { scene.FlashColour = colour; }
    void HoldPlayerForCutIn(bool hold) override { PlayPieces().PlayerHoldForCutIn(hold); }

private:
    CTaviskSTGPlayScene& scene;
};

CTaviskSTGInput* Input() { return MainFrame ? MainFrame->Input.get() : nullptr; }
CFastPlane* BackPlane() { return MainFrame ? MainFrame->GetBackPlane() : nullptr; }

// Returns an empty string when the text is no longer than the count, so substr never starts past
// the end.
std::string DropFront(const std::string& text, std::size_t count) {
    return text.size() > count ? text.substr(count) : std::string();
}

} // namespace

CTaviskSTGPlayPieces& PlayPieces() { return RequiredPiece(installedPieces, "the play pieces"); }
// May return null, for callers that can do without the pieces; PlayPieces is for those that
// cannot.
CTaviskSTGPlayPieces* InstalledPlayPieces() { return installedPieces; }
void SetPlayPieces(CTaviskSTGPlayPieces* pieces) { installedPieces = pieces; }

// The hosts are created before SetEffectHost publishes one of them, and the animation table before
// any stage can be built on it.
CTaviskSTGPlayScene::CTaviskSTGPlayScene() {
    GameRand.Reseed(100);
    EnemyClearTarget = 0;
    EnemyKillCounter = 0;
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    ResetCounters();
    StageHost = std::make_unique<PlaySceneStageHost>(*this);
    EffectsHost = std::make_unique<PlaySceneEffectHost>(*this);
    SetEffectHost(EffectsHost.get());
    AnimeTable = std::make_unique<CTaviskSTGAnimeTable>(static_cast<CTaviskSTGAnimeTable::PlaneRelease>(&ReleasePlane));
    if (MainFrame) {
        for (int id : StageSoundEffects) MainFrame->GetSoundEffect(id);
        if (MainFrame->ImageCache)
            for (int id : StageImages) MainFrame->ImageCache->GetImage(id, false);
    }
    LoadSpriteBank(-1);
    LoadPlaneImage(&PausePicture, "GameData/basic/pause.bmp", false);
    LoadPlaneImage(&ShutterPicture, "GameData/basic/Shutter.bmp", true);
}

// Demo keys are stopped before they are saved, and sounds and images are given back while the main
// frame is still reachable. The play pieces are still used here, for the counters and the sprite
// bank.
CTaviskSTGPlayScene::~CTaviskSTGPlayScene() {
    PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
    if (CTaviskSTGInput* input = Input()) {
        input->StopDemo();
        if (Recording) input->SaveDemo(DemoKeyFileName.c_str());
    }
    // A finished demo leaves the global difficulty at 1, whatever it was before.
    if (DemoMode) CurrentDifficulty = 1;
    if (MainFrame) MainFrame->PlayMusic(-1);
    ResetCounters();
    if (MainFrame) {
        if (MainFrame->ImageCache)
            for (int id : DroppedImages) MainFrame->ImageCache->DropImage(id);
        for (int id : StageSoundEffects) MainFrame->ReleaseSoundEffect(id);
        MainFrame->ReleaseMusic(GameOverMusic);
    }
    if (HeroinePicture) ReleasePlane(&HeroinePicture);
    // Every object goes while the stage, the tables and the pictures they may reach are
    // still here; the members go afterwards.
    KillObjectsUpTo(AllObjects);
    // The stage's own pictures include copies made at every load (mirrored ones), which
    // would pile up in the cache over many plays.
    PlayPieces().ReleaseSpriteBank(*this);
    // Comes after the objects are killed, so the host stays installed while they go, and before
    // the members are destroyed, so the global pointer does not outlive EffectsHost.
    SetEffectHost(nullptr);
}

// Reseeding with a fixed number starts each load from the same random sequence, whatever was
// played before.
void CTaviskSTGPlayScene::LoadStage(int stage) {
    GameRand.Reseed(100);
    EnemyClearTarget = 0;
    EnemyKillCounter = 0;
    // Destroys the old stage first. Assigning the new one alone would construct it while the old
    // one still existed, with both using the same animation table.
    Stage.reset();
    CTaviskSTGImageCache* cache = MainImageCache();
    if (!cache) {
        // The fallback cache is made once and kept for later loads, since the stage holds on to
        // the scene's choice of cache while it loads.
        if (!OwnImageCache) OwnImageCache = std::make_unique<CTaviskSTGImageCache>();
        cache = OwnImageCache.get();
    }
    Stage = std::make_unique<CTaviskSTGStage>(*StageHost, *AnimeTable, *cache);
    // Set before loading, so the stage already knows its scene while its file is read.
    Stage->Scene = this;
    if (stage > 0)
        Stage->LoadStage(stage);
    else
        Stage->LoadStageFile(TestStageFile);
    FirstFrame = true;
}

// Call before the first Step: Playing is what makes RunFirstFrame start playback instead of
// considering a recording.
void CTaviskSTGPlayScene::StartDemoPlayback() {
    DemoMode = true;
    Playing = true;
    if (CTaviskSTGInput* input = Input()) input->LoadDemo(GetDemoKeyFileName());
    DemoFramesLeft = DemoFrames;
}

std::string CTaviskSTGPlayScene::GetDemoKeyFileName() const {
    return "GameData/demo/Key" + PlayPieces().PlayerHeroineName() + ".dat";
}

bool CTaviskSTGPlayScene::IsEndingNext() const { return Stage && Stage->EndingNext; }

// An unknown row counts as row 0 and the level is clamped to 0..10, so row 1 at level 12 gives 45.
// Without a stage level 0 applies. The object may be null; the damage is still returned.
int CTaviskSTGPlayScene::SetContactDamage(int row, CTaviskSTGObjectMove* object) {
    if (row < 0 || row > 1) row = 0;
    const int level = std::clamp(Stage ? Stage->GetStageLevel() : 0, 0, ContactDamageLevels - 1);
    const int damage = ContactDamage[row][level];
    if (object) object->power = damage;
    return damage;
}

void CTaviskSTGPlayScene::ResetCounters() { PlayPieces().ResetWeaponCounters(); }

CTaviskSTGEnemyBase* CTaviskSTGPlayScene::SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y) {
    return PlayPieces().SpawnEnemy(c1, c2, counts, lane, x, y);
}

void CTaviskSTGPlayScene::LoadSpriteBank(int stage) { PlayPieces().LoadSpriteBank(stage); }

// Order matters for the picture: world, game-over curtain, flash, pause picture, demo wipe, each
// drawn over the one before. The demo limit is checked ahead of the stage's end, so a demo that
// runs out goes back to the menu.
int CTaviskSTGPlayScene::Step() {
    CTaviskSTGInput* input = Input();
    CFastPlane* back = BackPlane();
    if (FirstFrame) RunFirstFrame();
    if (GameOverCounter < GameOverWorldFrames) RunWorld();

    int playerX = 0, playerY = 0;
    const bool hasPlayer = PlayPieces().PlayerPosition(playerX, playerY);
    // Taken after RunWorld, so the recorded position is the one reached in this frame.
    if (Recording && input && hasPlayer) input->SetDemoPosition(playerX, playerY);

    // The heroine's exit brightens the field to white over its last frames.
    const int exitTimer = PlayPieces().PlayerExitTimer();
    // Timer 14 gives 1 * 255 / 12 = 21 and timer 4 gives 233. From 3 down to 1 the minimum holds
    // it at 255, which multiplies out to full white.
    if (exitTimer >= 1 && exitTimer <= 14) {
        const int level = std::min(255, (15 - exitTimer) * 255 / 12);
        FlashColour = level * 0x010101;
    }

    if (GameOverCounter > 0) {
        DrawGameOverCurtain(back);
        // Works from the first curtain frame on, so the player need not wait for the sequence to
        // finish.
        if (input && (input->IsPush(ShotButton) || input->IsPush(PowerUpButton))) return BackToMenu;
    } else if (Stage && !Stage->ScoreAttack && (PlayPieces().PlayerDeathSequenceOver() || Stage->TimeOver)) {
        Stage->MusicLocked = true;
        if (MainFrame) MainFrame->PlayMusic(-1, false);
        // The curtain is first drawn in the next Step, since the branch above has already been
        // passed. A counter above 0 also keeps this branch from running again.
        GameOverCounter = 1;
        GameOverState = 0;
    }

    ApplyFlash();

    // Ignored during the game over. Pausing does not skip RunWorld, so objects that must hold
    // still test for the freeze themselves, as the solid scenery does with IsGameFrozen.
    if (GameOverCounter <= 0 && input && input->IsPush(PauseButton)) PauseFlag = PauseFlag ? 0 : 1;
    if (PauseFlag) {
        if (back && !PausePicture.IsEmpty()) {
            int w = 0, h = 0;
            PausePicture.QuerySize(w, h);
            back->AddBlit(&PausePicture, (PlayFieldWidth - w) / 2, (PlayFieldHeight - h) / 2, nullptr, nullptr,
                          PlayFieldClip);
        }
        // The quit button counts only while the game is paused.
        if (input && input->IsPush(QuitButton)) return BackToMenu;
    }

    if (DemoMode && RunDemoLimit() != GoOn) return BackToMenu;

    if (Stage && Stage->StageOver) {
        // A demo's stage over is just the end of the demo: it clears nothing and records
        // nothing, and no ending follows it.
        if (DemoMode) return BackToMenu;
        EndStage();
        return StageOverResult;
    }
    return GoOn;
}

// Playback takes precedence over recording, so a demo played on the recording stage does not
// overwrite its own keys. Pieces that need a stage are skipped without one; the player's entry
// starts at the middle of the field either way.
void CTaviskSTGPlayScene::RunFirstFrame() {
    FirstFrame = false;
    CTaviskSTGInput* input = Input();
    const int stage = Stage ? Stage->StageNumber : 0;
    if (Playing) {
        if (input) input->StartPlayback();
    } else if (stage == RecordingStage) {
        if (input) input->StartRecording();
        Recording = true;
        // The dropped front is "GameData/demo/", also 14 characters, which leaves "Key", the
        // heroine's name and ".dat". The destructor passes this name to SaveDemo.
        DemoKeyFileName = DropFront(GetDemoKeyFileName(), DemoFolderPrefix);
    }
    if (DemoMode) PlayPieces().CreateDemoLogo();
    if (Stage) PlayPieces().CreateTimeAndScoreFacet(*Stage);
    if (Stage) PlayPieces().CreateStageIntro(*Stage);
    PlayPieces().PlayerStartEntry(PlayFieldWidth / 2, PlayFieldHeight / 2);
}

// Animations and the stage advance before the objects, so these see the current frame's scroll and
// offset when they update. Layers are drawn from the highest number down, which puts layer 0 on
// top.
void CTaviskSTGPlayScene::RunWorld() {
    CTaviskSTGMain* main = MainFrame;
    CFastPlane* back = BackPlane();
    AnimeTable->Update();
    if (Stage) Stage->Step();
    for (int layer = LayerCount - 1; layer >= 0; --layer) CTaviskSTGObjectBase::UpdateLayer(layer, main);
    CGameObjectBase::MoveAll();
    // Dead objects are removed before drawing, so one killed during this frame's update is no
    // longer shown.
    CGameObjectBase::DeleteDead();
    if (back)
        for (int layer = LayerCount - 1; layer >= 0; --layer) CTaviskSTGObjectBase::DrawLayer(layer, back);
}

// A colour of 0 means no flash. Full white is filled in, other colours are added to the picture.
// The plane's fill colour is put back because others share it, and the flash is cleared even
// without a back plane.
void CTaviskSTGPlayScene::ApplyFlash() {
    if (FlashColour == 0) return;
    if (CFastPlane* back = BackPlane()) {
        if (static_cast<std::uint32_t>(FlashColour) == White) {
            const std::uint32_t old = back->GetFillColour();
            back->SetFillColour(White);
            back->FillArea(PlayFieldClip);
            back->SetFillColour(old);
        } else {
            back->AddColourToArea(static_cast<std::uint32_t>(FlashColour), PlayFieldClip);
        }
    }
    FlashColour = 0;
}

int CTaviskSTGPlayScene::RunDemoLimit() {
    CTaviskSTGInput* input = Input();
    // Shortens the rest of the demo to its closing wipe. The comparison with DemoCutFrames keeps
    // repeated presses from setting the count back up and delaying the end.
    if (input && (input->IsPressLive(ShotButton) || input->IsPressLive(PowerUpButton)) &&
        DemoFramesLeft > DemoCutFrames)
        DemoFramesLeft = DemoCutFrames;
    --DemoFramesLeft;
    if (DemoFramesLeft < DemoCutFrames) {
        // The phase grows over 24 frames and then stays at 128: one frame past the cut gives 5,
        // twelve give 64.
        const int phase = std::min(128, (DemoCutFrames - DemoFramesLeft) * 128 / 24);
        const int level = static_cast<int>(static_cast<long long>(SineOfStep(phase)) * 256 / 65536);
        if (CFastPlane* back = BackPlane()) DrawBoxWipe(back, level);
        if (MainFrame) MainFrame->PlayMusic(-1);
    }
    return DemoFramesLeft <= 0 ? BackToMenu : GoOn;
}

// The caller must have checked Stage. With no time left, nothing is marked or recorded, though
// Step still reports the stage as over.
void CTaviskSTGPlayScene::EndStage() {
    if (Stage->TimeLeft <= 0) return;
    MarkStageCleared(Stage->StageNumber);
    InsertStageRecord(Stage->StageNumber, PlayPieces().PlayerHeroine(), PlayPieces().PlayerScore());
}

// Builds one line of text from the state of play without changing it. The stage and player parts
// are left out when there is none, so a line may begin with " over".
std::string DescribePlayFrame(const CTaviskSTGPlayScene& scene) {
    std::string line;
    if (const CTaviskSTGStage* stage = scene.Stage.get()) {
        line = "measure " + std::to_string(stage->CurrentMeasure) + " x " + std::to_string(stage->MeasureX) +
               " speed " + std::to_string(stage->ScrollSpeed) + " clock " + std::to_string(stage->TimeLeft) +
               " state " + std::to_string(stage->RunState);
    }
    line += " over " + std::to_string(scene.GameOverCounter);
    // The three flags are written without spaces between them: "100" means paused with no cut-in
    // flag set.
    line += " freeze " + std::to_string(PauseFlag) + std::to_string(CutInFreezeFlag) + std::to_string(CutInShownFlag);
    line += " lists";
    for (const auto& list : ObjectLists) line += " " + std::to_string(list.size());
    line += " objects " + std::to_string(CGameObjectBase::RegisteredCount());
    int x = 0, y = 0;
    if (PlayPieces().PlayerPosition(x, y))
        line += " player " + std::to_string(x) + "," + std::to_string(y) + " score " +
                std::to_string(PlayPieces().PlayerScore());
    return line;
}

// 32-bit FNV-1a: XOR the byte, then multiply, with unsigned wrap-around. Reading the text as
// unsigned char gives bytes above 127 the same hash whether plain char is signed or not. Empty
// text returns the starting value.
std::uint32_t HashText(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}
