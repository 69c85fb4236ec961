#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/Scenes.h"

// A stand-in for the game's scenes: it records the calls the scene loop makes (the per-frame
// updates only by their results) and answers from scripts.
class SceneDouble : public CTaviskSTGScenes {
  public:
    // Shared, so the record outlives the double (the main frame deletes its scenes).
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    // The caution page ends this many drawn caution frames after loading is done.
    int cautionFramesAfterLoading = 2;
    // Logo rebuilt without caution page: updates until it finishes.
    int logoFramesWithoutCaution = 3;
    // Results of successive title menu updates; once they run out the menu quits.
    std::deque<int> titleResults;
    // Results of successive play scene steps; once they run out the scene goes back to the menu.
    std::deque<int> playResults;
    // Attract demos handed out by NextDemo; once they run out, heroine -1.
    struct Demo {
        int heroine, stage, difficulty, level;
    };
    std::deque<Demo> demos;
    bool endingNext = false;
    bool scoreAttack = false;
    bool manualPowerUp = true;
    int chosenHeroine = 2;
    int chosenStage = 5;
    int endingFrames = 2;
    // Called at every logo, title and play update (a test may stall the clock there).
    std::function<void(CTaviskSTGMain&)> onUpdate;
    // Called when the play scene is deleted.
    std::function<void()> onDeletePlayScene;

    CFastPlane* const heroinePicture = reinterpret_cast<CFastPlane*>(0x1000);

    void CreateLogo(CTaviskSTGMain&, bool logoSeen) override;
    bool HasLogo() const override { return hasLogo; }
    int UpdateLogo(CTaviskSTGMain& main) override;
    int LogoCautionFrames() const override { return caution; }
    void TellLogoLoadingDone() override;
    void StartLogoAtWipeIn() override { Log("StartLogoAtWipeIn"); }
    void DeleteLogo() override;

    void PreloadImages(CTaviskSTGMain&) override { Log("PreloadImages", caution); }
    void SetUpSoundEffects(CTaviskSTGMain&) override { Log("SetUpSoundEffects", caution); }
    void PreloadPlayerEffects() override { Log("PreloadPlayerEffects", caution); }
    void LoadStageSelectList() override { Log("LoadStageSelectList", caution); }

    void CreateTitleMenu() override { Log("CreateTitleMenu", caution); }
    int UpdateTitleMenu(CFastPlane& backPlane) override;
    void PlayTitleBgm() override { Log("PlayTitleBgm"); }
    void NextDemo(int& heroine, int& stage, int& difficulty, int& level) override;
    void SetTitleMenuState(int state) override { Log("MenuState", state); }
    void ClearHeroineList() override { Log("ClearHeroineList"); }
    void BuildHeroineList() override { Log("BuildHeroineList"); }
    int ChosenHeroine() override { return chosenHeroine; }
    int ChosenStage() override { return chosenStage; }
    CFastPlane* TakeHeroinePicture(int heroine) override;
    void UnloadSelectPictures() override { Log("UnloadSelectPictures"); }
    bool ManualPowerUp() override { return manualPowerUp; }
    void DeleteTitleMenu() override { Log("DeleteTitleMenu"); }

    void DrawNowLoading(CFastPlane&) override { Log("NowLoading"); }
    void ReleaseNowLoadingPicture() override { Log("ReleaseNowLoading"); }

    void CreatePlayer(CTaviskSTGMain& main, int heroine) override;
    void DeletePlayer(CTaviskSTGMain& main) override;
    void SetPlayerPowerUpSequence(int index) override { Log("PowerUpSequence", index); }
    void CreateShootingStar() override { Log("CreateShootingStar"); }
    void SetPlayerForcedLevel(int level) override { Log("ForcedLevel", level); }
    void SetPlayerFixedLevel() override { Log("FixedLevel"); }
    void RefillPlayer() override { Log("Refill"); }
    int PlayerHeroine() override { return playerHeroine; }

    void CreatePlayScene(CTaviskSTGMain& main, int stage) override;
    void GiveHeroinePicture(CFastPlane* picture) override;
    void StartDemoPlayback() override { Log("StartDemoPlayback"); }
    bool IsScoreAttackStage() override { return scoreAttack; }
    int StepPlayScene() override;
    bool IsEndingNext() override { return endingNext; }
    void DeletePlayScene(CTaviskSTGMain& main) override;

    void CreateEnding(const std::string& heroineName) override;
    bool HasEnding() const override { return endingLeft >= 0; }
    bool UpdateEnding(CFastPlane&) override { return --endingLeft <= 0; }
    void DeleteEnding() override;


  private:
    void Log(const std::string& what) { log->push_back(what); }
    void Log(const std::string& what, int value) { log->push_back(what + "(" + std::to_string(value) + ")"); }

    bool hasLogo = false;
    bool logoWithoutCaution = false;
    bool loadingDone = false;
    int caution = 0;
    int logoFrames = 0;
    int playerHeroine = -1;
    int endingLeft = -1;
    // Stand-ins for the owned objects, so that the owners' pointers are real and checked.
    std::unique_ptr<int> player;
    std::unique_ptr<int> playScene;
};
