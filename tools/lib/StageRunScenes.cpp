/*
 * Plays one stage, or one demo, from a StageRun by standing between the main loop and the game's
 * own scenes. Most calls pass straight to the wrapped scenes, while the logo, the title menu's
 * answers and the choice of heroine, stage and difficulty are supplied here, so no key press is
 * needed to get through them. The logo holds until loading is reported done, then the title
 * answers once with a start or a demo and after that with quit. Flags kept between calls make the
 * title's start and the jump to a later measure happen only once per object.
 */
#include "tools/lib/StageRunScenes.h"

#include "app/GameScenes.h"
#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

// Title menu answers.
constexpr int TitleStart = 1;
constexpr int TitleQuit = 2;
constexpr int TitleDemo = 3;
// Logo steps.
constexpr int LogoCautionBegun = 1;
constexpr int LogoFinished = 9999;

class StageRunScenes : public CTaviskSTGScenes {
public:
    // The run is copied, so the caller's StageRun need not outlive these scenes.
    explicit StageRunScenes(const StageRun& run) : run(run), game(MakeGameScenes()) {}

    // With logoSeen true the first UpdateLogo already reports the end, and the caution count stays
    // 0.
    void CreateLogo(CTaviskSTGMain&, bool logoSeen) override {
        logo = true;
        loadingDone = logoSeen;
        cautionFrames = 0;
    }
    bool HasLogo() const override { return logo; }
    int UpdateLogo(CTaviskSTGMain&) override {
        if (loadingDone) return LogoFinished;
        // Only drawn frames count: ten updates of which four skip drawing give a count of 6.
        if (!SkipDrawFlag) ++cautionFrames;
        return LogoCautionBegun;
    }
    int LogoCautionFrames() const override { return cautionFrames; }
    void TellLogoLoadingDone() override { loadingDone = true; }
    void StartLogoAtWipeIn() override {}
    void DeleteLogo() override { logo = false; }

    void PreloadImages(CTaviskSTGMain& main) override { game->PreloadImages(main); }
    void SetUpSoundEffects(CTaviskSTGMain& main) override { game->SetUpSoundEffects(main); }
    void PreloadPlayerEffects() override { game->PreloadPlayerEffects(); }
    void LoadStageSelectList() override { game->LoadStageSelectList(); }

    void CreateTitleMenu() override { game->CreateTitleMenu(); }
    int UpdateTitleMenu(CFastPlane&) override {
        // The second visit to the title means the run is over. CreateTitleMenu leaves the flag
        // alone, so making the menu anew does not start another run.
        if (started) return TitleQuit;
        started = true;
        // A stage chosen from the select screens is played on the difficulty chosen there.
        if (!run.demo) CurrentDifficulty = run.difficulty;
        return run.demo ? TitleDemo : TitleStart;
    }
    void PlayTitleBgm() override {}
    // Each call hands out the same settings; a demo gets its difficulty and level here, not from
    // UpdateTitleMenu or CreatePlayer.
    void NextDemo(int& heroine, int& stage, int& difficulty, int& level) override {
        heroine = run.heroine;
        stage = run.stage;
        difficulty = run.difficulty;
        level = run.level;
    }
    void SetTitleMenuState(int state) override { game->SetTitleMenuState(state); }
    void ClearHeroineList() override { game->ClearHeroineList(); }
    void BuildHeroineList() override { game->BuildHeroineList(); }
    int ChosenHeroine() override { return run.heroine; }
    int ChosenStage() override { return run.stage; }
    CFastPlane* TakeHeroinePicture(int) override { return nullptr; }
    void UnloadSelectPictures() override { game->UnloadSelectPictures(); }
    bool ManualPowerUp() override { return !run.automaticPowerUp; }
    void DeleteTitleMenu() override { game->DeleteTitleMenu(); }

    void DrawNowLoading(CFastPlane& target) override { game->DrawNowLoading(target); }
    void ReleaseNowLoadingPicture() override { game->ReleaseNowLoadingPicture(); }

    void CreatePlayer(CTaviskSTGMain& main, int heroine) override {
        game->CreatePlayer(main, heroine);
        // The level is forced only after the wrapped scenes have made the player it applies to.
        if (run.demo || !run.forceLevel) return;
        game->SetPlayerForcedLevel(run.level);
        game->RefillPlayer();
    }
    void DeletePlayer(CTaviskSTGMain& main) override { game->DeletePlayer(main); }
    void SetPlayerPowerUpSequence(int index) override { game->SetPlayerPowerUpSequence(index); }
    void CreateShootingStar() override { game->CreateShootingStar(); }
    void SetPlayerForcedLevel(int level) override { game->SetPlayerForcedLevel(level); }
    void SetPlayerFixedLevel() override { game->SetPlayerFixedLevel(); }
    void RefillPlayer() override { game->RefillPlayer(); }
    int PlayerHeroine() override { return game->PlayerHeroine(); }

    void CreatePlayScene(CTaviskSTGMain& main, int stage) override { game->CreatePlayScene(main, stage); }
    void GiveHeroinePicture(CFastPlane* picture) override { game->GiveHeroinePicture(picture); }
    void StartDemoPlayback() override { game->StartDemoPlayback(); }
    bool IsScoreAttackStage() override { return game->IsScoreAttackStage(); }
    int StepPlayScene() override {
        const int result = game->StepPlayScene();
        // Checked after the step and retried on later steps until the stage exists. A measure of 0
        // or less plays from the beginning.
        if (run.measure > 0 && !skipped && MainFrame && MainFrame->PlayScene && MainFrame->PlayScene->Stage) {
            skipped = true;
            CTaviskSTGStage& stage = *MainFrame->PlayScene->Stage;
            // Both measures move together, to one less than asked: a run.measure of 9 sets them to
            // 8, and 1 sets them to 0.
            stage.CurrentMeasure = stage.LastSceneryMeasure = run.measure - 1;
            stage.MeasureX = 0;
            stage.LastBeatSlot = -1;
        }
        return result;
    }
    bool IsEndingNext() override { return game->IsEndingNext(); }
    void DeletePlayScene(CTaviskSTGMain& main) override { game->DeletePlayScene(main); }

    void CreateEnding(const std::string& heroineName) override { game->CreateEnding(heroineName); }
    bool HasEnding() const override { return game->HasEnding(); }
    bool UpdateEnding(CFastPlane& backPlane) override { return game->UpdateEnding(backPlane); }
    void DeleteEnding() override { game->DeleteEnding(); }


private:
    StageRun run;
    std::unique_ptr<CTaviskSTGScenes> game;
    // The loop has made its logo before the runner puts these scenes in.
    bool logo = true;
    // Set by CreateLogo or by TellLogoLoadingDone, whichever comes first with the news.
    bool loadingDone = false;
    bool started = false;
    bool skipped = false;
    int cautionFrames = 0;
};

} // namespace

// Another run needs a new object, since the started and skipped flags are never cleared.
std::unique_ptr<CTaviskSTGScenes> MakeStageRunScenes(const StageRun& run) { return std::make_unique<StageRunScenes>(run); }
