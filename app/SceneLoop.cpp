/*
 * Drives the program from the logo through title, play and ending as a state machine: a
 * RunSceneState call does the work of the current MainSceneState and usually picks the next one.
 * MainSceneState keeps the place between calls, while SceneLoop carries what one state leaves for
 * a later one: heroine, stage, demo flag and last play result. The real work goes through
 * `scenes`, so what this code decides is the order of calls. The result is true only when the
 * title menu reports quit; every other path returns false.
 */
#include "app/MainFrame.h"
#include "app/Scenes.h"
#include "core/DrawClips.h"
#include "player/Heroines.h"
#include "platform/gfx/Plane.h"

// The scene states of the main loop. The start-up runs -40 to -34 while the logo shows its
// caution page, loading one thing every third drawn caution frame; 0 and 5 lead from the logo
// to the title (1); 2 and -20 to -15 load a game, 3 plays it, 6 to 8 leave it, 4 is the ending,
// -9 to -7 rebuild the logo after an attract demo. States not listed do nothing.

namespace {

constexpr std::uint32_t Black = 0x000000;
// Lies outside the logo's steps 0 to 5, so it cannot be mistaken for one of them.
constexpr int LogoFinished = 9999;
constexpr int LogoCautionBegun = 1;

// Title menu results and states.
constexpr int MenuStartGame = 1;
constexpr int MenuQuit = 2;
constexpr int MenuAttractDemo = 3;
// LeavePlay reopens the menu at one of these: title after a demo, menu after giving up a game,
// stage select after a finished stage with no ending.
constexpr int MenuStateTitle = 0;
constexpr int MenuStateMenu = 1;
constexpr int MenuStateStageSelect = 10;

// Play scene results.
constexpr int PlayBackToMenu = 1;
constexpr int PlayStageOver = 2;

} // namespace

bool CTaviskSTGMain::IsDrawnFrame() const {
    // Only the pointer is tested, not what it points to: null means this frame is drawn.
    return SkipDrawFlag == nullptr;
}

bool CTaviskSTGMain::RunSceneState(SceneLoop& loop) {
    CFastPlane& back = *GetBackPlane();
    // One loading step per state, each once the logo has drawn enough caution frames.
    auto loadingStep = [&](int cautionFrames, auto step) {
        // The logo moves on before its count is read, and the state steps on right after the work,
        // so a step runs once. If the count is already 10 in state -39, the steps for 3, 6 and 9
        // run in three successive calls, not in one.
        scenes->UpdateLogo(*this);
        if (scenes->LogoCautionFrames() >= cautionFrames) {
            step();
            ++MainSceneState;
        }
    };
    switch (MainSceneState) {
    case -40:
        if (scenes->UpdateLogo(*this) == LogoCautionBegun) MainSceneState = -39;
        return false;
    case -39:
        loadingStep(3, [&] { scenes->PreloadImages(*this); });
        return false;
    case -38:
        loadingStep(6, [&] { scenes->SetUpSoundEffects(*this); });
        return false;
    case -37:
        loadingStep(9, [&] { scenes->PreloadPlayerEffects(); });
        return false;
    case -36:
        loadingStep(12, [&] { scenes->LoadStageSelectList(); });
        return false;
    case -35:
        loadingStep(15, [&] { scenes->CreateTitleMenu(); });
        return false;
    case -34:
        scenes->UpdateLogo(*this);
        if (scenes->LogoCautionFrames() >= 18) {
            // The logo is told only here, after the last loading step, so the caution page cannot
            // end while something is still unloaded.
            scenes->TellLogoLoadingDone();
            MainSceneState = -6;
        }
        return false;
    case -6:
        MainSceneState = 0;
        [[fallthrough]];
    case 0:
        // Cleared on every pass so that the next attract demo can rebuild the logo again.
        loop.logoRebuilt = false;
        // Without a logo the test stops before UpdateLogo, and the title follows at once.
        if (!scenes->HasLogo() || scenes->UpdateLogo(*this) == LogoFinished) {
            loop.logoSeen = true;
            scenes->ReleaseNowLoadingPicture();
            back.SetFillColour(Black);
            scenes->DeleteLogo();
            scenes->PlayTitleBgm();
            MainSceneState = 5;
        }
        return false;
    case 5:
        back.SetFillColour(Black);
        MainSceneState = 1;
        return false;
    case 1:
        return RunTitleMenu(loop);
    case 2:
        back.SetFillColour(Black);
        MainSceneState = -20;
        [[fallthrough]];
    case -20:
    case -19:
    case -18:
    case -17:
    case -16:
    case -15:
        // Frames that are not drawn do not count, so the now-loading picture is really drawn six
        // times, in states -20 to -15. The slow set-up comes with the fourth, at -17, when three
        // drawn frames have already gone by.
        if (!IsDrawnFrame()) return false;
        scenes->DrawNowLoading(back);
        if (MainSceneState == -17) SetUpGame(loop);
        if (MainSceneState == -15) {
            scenes->ReleaseNowLoadingPicture();
            MainSceneState = 3;
        } else {
            ++MainSceneState;
        }
        return false;
    case 3:
        loop.lastResult = scenes->StepPlayScene();
        // lastResult stays as it is through states 6 to 8, where LeavePlay reads it to choose what
        // follows.
        if (loop.lastResult == PlayBackToMenu || loop.lastResult == PlayStageOver) MainSceneState = 6;
        return false;
    case 6:
    case 7:
        if (!IsDrawnFrame()) return false;
        scenes->DrawNowLoading(back);
        ++MainSceneState;
        return false;
    case 8:
        if (!IsDrawnFrame()) return false;
        scenes->DrawNowLoading(back);
        LeavePlay(loop);
        return false;
    case 4:
        RunEnding(loop);
        return false;
    case -9:
    case -8:
    case -7:
        if (!IsDrawnFrame()) return false;
        scenes->DrawNowLoading(back);
        // The flag keeps the logo from being built twice in one round. The wipe-in start comes
        // after CreateLogo because it acts on the new logo.
        if (MainSceneState == -8 && !loop.logoRebuilt) {
            loop.logoRebuilt = true;
            scenes->CreateLogo(*this, loop.logoSeen);
            if (loop.logoSeen) scenes->StartLogoAtWipeIn();
        }
        MainSceneState = MainSceneState == -7 ? -6 : MainSceneState + 1;
        return false;
    default:
        return false;
    }
}

bool CTaviskSTGMain::RunTitleMenu(SceneLoop& loop) {
    int result = scenes->UpdateTitleMenu(*GetBackPlane());
    if (result == MenuAttractDemo) {
        // The heroine starts at -1, so a NextDemo that fills in nothing also counts as no demo and
        // leads back to the logo.
        int heroine = -1, stage = 0, difficulty = 1, level = 1;
        scenes->NextDemo(heroine, stage, difficulty, level);
        if (heroine < 0) {
            scenes->SetTitleMenuState(MenuStateTitle);
            MainSceneState = -9;
            return false;
        }
        loop.demoGame = true;
        loop.heroine = heroine;
        loop.stage = stage;
        loop.demoLevel = level;
        CurrentDifficulty = difficulty;
        loop.heroinePicture = nullptr;
        scenes->ClearHeroineList();
        MainSceneState = 2;
        return false;
    }
    if (result != MenuStartGame && result != MenuQuit) return false;
    loop.demoGame = false;
    scenes->ReleaseNowLoadingPicture();
    // The choices and the picture are fetched before the heroine list is cleared. Quitting runs
    // through the same clearing and returns true only afterwards.
    loop.heroine = scenes->ChosenHeroine();
    loop.stage = scenes->ChosenStage();
    loop.heroinePicture = scenes->TakeHeroinePicture(loop.heroine);
    scenes->ClearHeroineList();
    if (result == MenuQuit) return true;
    MainSceneState = 2;
    return false;
}

void CTaviskSTGMain::SetUpGame(SceneLoop& loop) {
    // The player must exist before its power-up sequence, level and refill are set, and the play
    // scene before it gets the picture or is asked about its stage.
    scenes->CreatePlayer(*this, loop.heroine);
    scenes->UnloadSelectPictures();
    scenes->SetPlayerPowerUpSequence(scenes->ManualPowerUp() ? -1 : 0);
    scenes->CreateShootingStar();
    scenes->CreatePlayScene(*this, loop.stage);
    scenes->GiveHeroinePicture(loop.heroinePicture);
    if (loop.demoGame) {
        scenes->SetPlayerForcedLevel(loop.demoLevel);
        // Refilled after the level is set, so life and shield reach the maxima that hold from then
        // on.
        scenes->RefillPlayer();
        scenes->StartDemoPlayback();
    }
    if (scenes->IsScoreAttackStage()) {
        scenes->SetPlayerFixedLevel();
        scenes->RefillPlayer();
    }
    GetBackPlane()->SetFillColour(Black);
}

void CTaviskSTGMain::LeavePlay(SceneLoop& loop) {
    // An attract demo never leads to the ending, whatever its stage's script says.
    bool endingNext = scenes->IsEndingNext() && !loop.demoGame;
    // The ending flag above and the heroine are read before the deletions, since both come from
    // objects about to go. RunEnding needs the heroine later for the name.
    loop.heroine = scenes->PlayerHeroine();
    scenes->DeletePlayer(*this);
    scenes->DeletePlayScene(*this);
    // Giving up a game never shows the ending, even when the stage would lead to one. The heroine
    // list is not rebuilt on this path; RunEnding does that when it finishes.
    if (loop.lastResult == PlayStageOver && endingNext) {
        scenes->ReleaseNowLoadingPicture();
        MainSceneState = 4;
        return;
    }
    MainSceneState = 1;
    scenes->BuildHeroineList();
    if (loop.demoGame) {
        // The now-loading picture stays for the logo's rebuild frames.
        scenes->SetTitleMenuState(MenuStateTitle);
        MainSceneState = -9;
        return;
    }
    scenes->SetTitleMenuState(loop.lastResult == PlayStageOver ? MenuStateStageSelect : MenuStateMenu);
    scenes->ReleaseNowLoadingPicture();
}

void CTaviskSTGMain::RunEnding(SceneLoop& loop) {
    // Created on the first call in state 4 and updated in that same call; later calls only update
    // it until it reports its end.
    if (!scenes->HasEnding())
        scenes->CreateEnding(GetHeroineName(loop.heroine));
    if (!scenes->UpdateEnding(*GetBackPlane())) return;
    scenes->DeleteEnding();
    scenes->BuildHeroineList();
    scenes->SetTitleMenuState(MenuStateMenu);
    MainSceneState = 1;
}
