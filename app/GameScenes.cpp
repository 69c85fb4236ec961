/*
 * Turns the main loop's scene calls into making, stepping and deleting the game's screens. The
 * logo, the title menu, the ending and the config screen are owned here, while the play scene and
 * the ship hang on the main frame and are reached through its pointers. Steps and queries on a
 * screen that does not exist get a fixed answer, such as finished, stay or back to menu, so the
 * loop need not test first. Making the scenes also installs their pieces of play, which must
 * outlast any play scene that uses them.
 */
#include "app/GameScenes.h"

#include "app/GamePieces.h"
#include "app/MainFrame.h"
#include "app/ProgramEntry.h"
#include "frontend/Config.h"
#include "frontend/Ending.h"
#include "frontend/LogoScreen.h"
#include "frontend/RankingScreen.h"
#include "frontend/StageSelectList.h"
#include "frontend/TitleMenu.h"
#include "frontend/TitleScreens.h"
#include "player/Heroines.h"
#include "player/Player.h"
#include "player/PlayerPieces.h"
#include "resources/NowLoading.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

// The screens the title menu opens beside its own: the ranking, on the menu's page, and the
// config screen while the menu shows it.
class TitleScreens : public CTaviskSTGTitleScreens {
  public:
    // The frame count, state and page belong to the menu, so the ranking screen works on the
    // menu's progress and not on its own.
    int UpdateRanking(CTaviskSTGTitleMenu& menu, CFastPlane* target) override {
        return ranking.Update(menu.RankingFrames, menu.RankingState, menu.RankingPage, target);
    }
    void UnloadRanking() override { ranking.Unload(); }
    bool HasConfig() const override { return config != nullptr; }
    void CreateConfig() override { config = std::make_unique<CTaviskSTGConfig>(); }
    // True means the screen is over; with no config screen the answer is true at once, so a caller
    // waiting for it to close is not held up.
    bool UpdateConfig(CFastPlane* target) override { return !config || config->Update(target); }
    void DeleteConfig() override { config.reset(); }

  private:
    CTaviskSTGRankingScreen ranking;
    std::unique_ptr<CTaviskSTGConfig> config;
};

class GameScenes : public CTaviskSTGScenes {
  public:
    // The main frame makes its scenes in its initialiser list, before it sets MainFrame, so
    // nothing run from here may use that pointer.
    GameScenes() { SetPlayPieces(&pieces); }
    ~GameScenes() override {
        // When SetScenes swaps scenes, the new ones exist before the old ones are deleted; if they
        // installed their own pieces, this test leaves those in place.
        if (InstalledPlayPieces() == &pieces) SetPlayPieces(nullptr);
    }

    void CreateLogo(CTaviskSTGMain&, bool logoSeen) override {
        // The new logo is made before an old one is deleted, unlike the menu and the ending, which
        // are emptied first.
        logo = std::make_unique<CTaviskSTGLogoScreen>(logoSeen ? CTaviskSTGLogoScreen::NoCautionFlag : 0);
    }
    bool HasLogo() const override { return logo != nullptr; }
    int UpdateLogo(CTaviskSTGMain& main) override {
        return logo ? logo->Update(main) : CTaviskSTGLogoScreen::Finished;
    }
    int LogoCautionFrames() const override { return logo ? logo->CautionFrameCount : 0; }
    void TellLogoLoadingDone() override {
        if (logo) logo->LoadingDone = true;
    }
    void StartLogoAtWipeIn() override {
        if (!logo) return;
        logo->LogoState = 3;
        // Zeroed with the jump so that state 3 does not start with the time an earlier state has
        // counted.
        logo->LogoElapsedMs = 0;
    }
    void DeleteLogo() override { logo.reset(); }

    void PreloadImages(CTaviskSTGMain& main) override { main.PreloadImages(); }
    void SetUpSoundEffects(CTaviskSTGMain& main) override { main.SetUpSoundEffects(); }
    void PreloadPlayerEffects() override { pieces.PreloadPlayerEffects(); }
    void LoadStageSelectList() override { ::LoadStageSelectList(); }

    void CreateTitleMenu() override {
        // Deletes the old menu before the new one is built; assignment alone would have both alive
        // for a moment, sharing titleScreens.
        menu.reset();
        TitleVersion version;
        GetVersionNumbers(version.first, version.second, version.third);
        menu = std::make_unique<CTaviskSTGTitleMenu>(titleScreens, version);
    }
    int UpdateTitleMenu(CFastPlane& back) override { return menu ? menu->Update(&back) : CTaviskSTGTitleMenu::Stay; }
    void PlayTitleBgm() override {
        if (menu) menu->PlayTitleBgm();
    }
    // Without a menu only heroine is written, as -1; stage, difficulty and level keep the caller's
    // values, so test heroine first.
    void NextDemo(int& heroine, int& stage, int& difficulty, int& level) override {
        if (menu)
            menu->NextDemo(heroine, stage, difficulty, level);
        else
            heroine = -1;
    }
    void SetTitleMenuState(int state) override {
        if (menu) menu->SetState(state);
    }
    void ClearHeroineList() override {
        if (menu) menu->ClearHeroineList();
    }
    void BuildHeroineList() override {
        if (menu) menu->BuildHeroineList();
    }
    int ChosenHeroine() override { return menu ? menu->ChosenHeroine() : -1; }
    // Falls back to 0, not to the -1 of ChosenHeroine, so the heroine is the one to test for a
    // missing menu.
    int ChosenStage() override { return menu ? menu->ChosenStage() : 0; }
    CFastPlane* TakeHeroinePicture(int heroine) override { return menu ? menu->TakeHeroinePicture(heroine) : nullptr; }
    void UnloadSelectPictures() override {
        if (!menu) return;
        menu->UnloadCharacterPictures();
        menu->UnloadStageSelect();
        menu->UnloadSelectWindows();
    }
    // A missing menu counts as manual; the test on the left also keeps the null pointer from being
    // read.
    bool ManualPowerUp() override { return !menu || menu->ManualPowerUp; }
    // The config screen goes with the menu that opened it: a sound test cut short by the end
    // of the game puts the player's sound setting back before the main frame saves it.
    void DeleteTitleMenu() override {
        menu.reset();
        titleScreens.DeleteConfig();
    }

    void DrawNowLoading(CFastPlane& target) override { ::DrawNowLoading(&target); }
    void ReleaseNowLoadingPicture() override { ::ReleaseNowLoadingPicture(); }

    void CreatePlayer(CTaviskSTGMain& main, int heroine) override { CreatePlayerShip(main, heroine); }
    void DeletePlayer(CTaviskSTGMain& main) override { DeletePlayerShip(main); }
    // Only the sign of the index gets through: -1 passes true, while 0 and 5 both pass false.
    void SetPlayerPowerUpSequence(int index) override { ::SetPlayerPowerUpSequence(*MainFrame, index < 0); }
    void CreateShootingStar() override { CreatePlayerShootingStar(*MainFrame); }
    void SetPlayerForcedLevel(int level) override { ::SetPlayerForcedLevel(*MainFrame, level); }
    void SetPlayerFixedLevel() override { ::SetPlayerFixedLevel(*MainFrame); }
    void RefillPlayer() override { RefillPlayerForLevel(*MainFrame); }
    // 0 is also a real heroine's number, so this answer cannot tell whether a ship exists.
    int PlayerHeroine() override { return MainFrame->Player ? MainFrame->Player->heroine : 0; }

    void CreatePlayScene(CTaviskSTGMain& main, int stage) override {
        // Any earlier scene goes first; overwriting the pointer would leak it.
        DeletePlayScene(main);
        // Stored before LoadStage runs, so code that the load calls can already find the new scene
        // through the main frame.
        main.PlayScene = new CTaviskSTGPlayScene();
        main.PlayScene->LoadStage(stage);
    }
    void GiveHeroinePicture(CFastPlane* picture) override {
        // Call this after CreatePlayScene: with no scene the picture is dropped, and a new scene
        // does not take over what the last one was given.
        if (MainFrame->PlayScene) MainFrame->PlayScene->HeroinePicture = picture;
    }
    void StartDemoPlayback() override {
        if (MainFrame->PlayScene) MainFrame->PlayScene->StartDemoPlayback();
    }
    bool IsScoreAttackStage() override {
        // The scene and its stage are each tested, since a scene may have no stage; either one
        // missing gives false.
        return MainFrame->PlayScene && MainFrame->PlayScene->Stage &&
               MainFrame->PlayScene->Stage->ScoreAttack;
    }
    int StepPlayScene() override {
        // With no scene to step, the loop is sent back to the menu rather than left waiting for a
        // result.
        return MainFrame->PlayScene ? MainFrame->PlayScene->Step() : CTaviskSTGPlayScene::BackToMenu;
    }
    bool IsEndingNext() override { return MainFrame->PlayScene && MainFrame->PlayScene->IsEndingNext(); }
    // The objects the scene kills at its teardown may still reach it through the main frame.
    void DeletePlayScene(CTaviskSTGMain& main) override {
        // The destructor of this class does not do this, so the main frame calls it before it lets
        // its scenes go. Deleting null does nothing, which lets CreatePlayScene call it every
        // time.
        delete main.PlayScene;
        main.PlayScene = nullptr;
    }

    void CreateEnding(const std::string& heroineName) override {
        ending.reset();
        ending = std::make_unique<CTaviskSTGEnding>(heroineName);
    }
    bool HasEnding() const override { return ending != nullptr; }
    // As with the config screen, a missing ending reports itself over at once.
    bool UpdateEnding(CFastPlane& back) override { return !ending || ending->Update(back); }
    void DeleteEnding() override { ending.reset(); }

  private:
    // First member, so the last to be destroyed: the menu, the logo and the ending go while the
    // pieces still stand.
    CTaviskSTGGamePieces pieces;
    TitleScreens titleScreens;
    // Made after the screens it opens, and gone before them.
    std::unique_ptr<CTaviskSTGTitleMenu> menu;
    std::unique_ptr<CTaviskSTGLogoScreen> logo;
    std::unique_ptr<CTaviskSTGEnding> ending;
};

} // namespace

std::unique_ptr<CTaviskSTGScenes> MakeGameScenes() {
    return std::make_unique<GameScenes>();
}
