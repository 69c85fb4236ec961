#pragma once

#include <string>

class CFastPlane;
class CTaviskSTGMain;

// Everything the scene loop of the main frame asks of its scenes: the start-up logo and the
// loading steps run during its caution page, the title menu, the now-loading screen, the
// player and the play scene of a game, and the ending. The scene loop decides when; these
// operations are what it calls, one for one. The game's own set (app/GameScenes.h) hands them
// to the scene classes; tests hand them to doubles that record the calls.
class CTaviskSTGScenes {
  public:
    virtual ~CTaviskSTGScenes() = default;

    // The start-up logo. `logoSeen`: the logo has been seen once, so no caution page.
    virtual void CreateLogo(CTaviskSTGMain& main, bool logoSeen) = 0;
    virtual bool HasLogo() const = 0;
    // Its current step 0..5 (1 once the caution page has begun), 9999 when finished.
    virtual int UpdateLogo(CTaviskSTGMain& main) = 0;
    // Drawn frames of the caution page so far.
    virtual int LogoCautionFrames() const = 0;
    // Loading is done: the caution page may end.
    virtual void TellLogoLoadingDone() = 0;
    // The logo starts at its wipe-in step with its elapsed time 0 (after an attract demo).
    virtual void StartLogoAtWipeIn() = 0;
    virtual void DeleteLogo() = 0;

    // The loading steps of the start-up, in the order the loop calls them.
    virtual void PreloadImages(CTaviskSTGMain& main) = 0;
    virtual void SetUpSoundEffects(CTaviskSTGMain& main) = 0;
    virtual void PreloadPlayerEffects() = 0;
    virtual void LoadStageSelectList() = 0;

    // The title menu; CreateTitleMenu deletes an older one.
    virtual void CreateTitleMenu() = 0;
    // 0 stay, 1 start a game, 2 quit, 3 attract demo.
    virtual int UpdateTitleMenu(CFastPlane& backPlane) = 0;
    virtual void PlayTitleBgm() = 0;
    // The next attract demo; a negative heroine when none is listed.
    virtual void NextDemo(int& heroine, int& stage, int& difficulty, int& level) = 0;
    virtual void SetTitleMenuState(int state) = 0;
    virtual void ClearHeroineList() = 0;
    virtual void BuildHeroineList() = 0;
    // The heroine under the character cursor; the stage of the list entry under the stage
    // cursor (0 when the cursor is outside the list).
    virtual int ChosenHeroine() = 0;
    virtual int ChosenStage() = 0;
    virtual CFastPlane* TakeHeroinePicture(int heroine) = 0;
    // Character pictures, stage select and select windows.
    virtual void UnloadSelectPictures() = 0;
    // The menu's power-up mode byte is set: the player powers up by hand.
    virtual bool ManualPowerUp() = 0;
    virtual void DeleteTitleMenu() = 0;

    virtual void DrawNowLoading(CFastPlane& target) = 0;
    virtual void ReleaseNowLoadingPicture() = 0;

    // The player of a game (main.Player), replacing an old one; DeletePlayer sets main.Player to
    // null before the player's teardown runs.
    virtual void CreatePlayer(CTaviskSTGMain& main, int heroine) = 0;
    virtual void DeletePlayer(CTaviskSTGMain& main) = 0;
    // -1 powers up by hand, 0 follows the automatic sequence.
    virtual void SetPlayerPowerUpSequence(int index) = 0;
    virtual void CreateShootingStar() = 0;
    virtual void SetPlayerForcedLevel(int level) = 0;
    virtual void SetPlayerFixedLevel() = 0;
    // Life and shield to their maxima, the status window's gauge snapped to them.
    virtual void RefillPlayer() = 0;
    virtual int PlayerHeroine() = 0;

    // The play scene (main.PlayScene), replacing and deleting an older one, with the stage loaded.
    virtual void CreatePlayScene(CTaviskSTGMain& main, int stage) = 0;
    virtual void GiveHeroinePicture(CFastPlane* picture) = 0;
    virtual void StartDemoPlayback() = 0;
    virtual bool IsScoreAttackStage() = 0;
    // 0 go on, 1 back to the menu, 2 stage over.
    virtual int StepPlayScene() = 0;
    virtual bool IsEndingNext() = 0;
    // Deletes the scene, then sets main.PlayScene to null: the objects its teardown kills may
    // still reach it.
    virtual void DeletePlayScene(CTaviskSTGMain& main) = 0;

    // The ending for a heroine's name ("Lumi").
    virtual void CreateEnding(const std::string& heroineName) = 0;
    virtual bool HasEnding() const = 0;
    // True when finished.
    virtual bool UpdateEnding(CFastPlane& backPlane) = 0;
    virtual void DeleteEnding() = 0;
};
