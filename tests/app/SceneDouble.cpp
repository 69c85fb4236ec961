/*
 * Keeps just enough state to pace a scene loop without real scenes: counters move the logo on,
 * while the title menu and the play scene pop their results from queues. The player and the play
 * scene are heap ints whose addresses are cast to the game's pointer types and put into the main
 * frame, so they may be compared or tested for null but never dereferenced. Title and play results
 * of 0 stay out of the log.
 */
#include "SceneDouble.h"

#include "core/DrawClips.h"

namespace {
// A null SkipDrawFlag means the current frame is drawn; skipped frames must not advance the
// caution count.
bool Drawn() {
    return SkipDrawFlag == nullptr;
}
} // namespace

void SceneDouble::CreateLogo(CTaviskSTGMain&, bool logoSeen) {
    Log("CreateLogo", logoSeen ? 1 : 0);
    hasLogo = true;
    logoWithoutCaution = logoSeen;
    loadingDone = false;
    caution = 0;
    logoFrames = 0;
}

int SceneDouble::UpdateLogo(CTaviskSTGMain& main) {
    if (onUpdate) onUpdate(main);
    if (logoWithoutCaution) return ++logoFrames >= logoFramesWithoutCaution ? 9999 : 3;
    // The caution page begins with the first update and counts its drawn frames.
    if (Drawn()) ++caution;
    // The limit counts from the page's first drawn frame, not from the LoadingDone call: with the
    // default 2 it is 20, and loading that ends later finishes the page at the next update.
    if (loadingDone && caution >= cautionFramesAfterLoading + 18) return 9999;
    return 1;
}

void SceneDouble::TellLogoLoadingDone() {
    Log("LoadingDone", caution);
    loadingDone = true;
}

void SceneDouble::DeleteLogo() {
    if (!hasLogo) return;
    Log("DeleteLogo");
    hasLogo = false;
}

int SceneDouble::UpdateTitleMenu(CFastPlane&) {
    if (onUpdate) onUpdate(*MainFrame);
    int result = 2;
    if (!titleResults.empty()) {
        result = titleResults.front();
        titleResults.pop_front();
    }
    if (result != 0) Log("Title", result);
    return result;
}

void SceneDouble::NextDemo(int& heroine, int& stage, int& difficulty, int& level) {
    // Set first, so an empty queue still answers -1 and leaves the other three values untouched.
    heroine = -1;
    if (demos.empty()) return;
    Demo demo = demos.front();
    demos.pop_front();
    heroine = demo.heroine, stage = demo.stage, difficulty = demo.difficulty, level = demo.level;
}

CFastPlane* SceneDouble::TakeHeroinePicture(int heroine) {
    Log("TakeHeroinePicture", heroine);
    return heroinePicture;
}

void SceneDouble::CreatePlayer(CTaviskSTGMain& main, int heroine) {
    Log("CreatePlayer", heroine);
    player = std::make_unique<int>(heroine);
    playerHeroine = heroine;
    main.Player = reinterpret_cast<CTaviskSTGPlayer*>(player.get());
}

void SceneDouble::DeletePlayer(CTaviskSTGMain& main) {
    Log("DeletePlayer");
    main.Player = nullptr;
    player.reset();
}

void SceneDouble::CreatePlayScene(CTaviskSTGMain& main, int stage) {
    Log("CreatePlayScene", stage);
    playScene = std::make_unique<int>(stage);
    main.PlayScene = reinterpret_cast<CTaviskSTGPlayScene*>(playScene.get());
}

void SceneDouble::GiveHeroinePicture(CFastPlane* picture) {
    Log(picture == heroinePicture ? "HeroinePicture" : picture ? "OtherPicture" : "NoPicture");
}

int SceneDouble::StepPlayScene() {
    if (onUpdate) onUpdate(*MainFrame);
    int result = 1;
    if (!playResults.empty()) {
        result = playResults.front();
        playResults.pop_front();
    }
    if (result != 0) Log("Play", result);
    return result;
}

void SceneDouble::DeletePlayScene(CTaviskSTGMain& main) {
    Log(MainFrame && MainFrame->Player ? "DeletePlaySceneWithPlayer" : "DeletePlayScene");
    main.PlayScene = nullptr;
    // The callback sees the main frame's pointer already null while the int is still allocated.
    if (onDeletePlayScene) onDeletePlayScene();
    playScene.reset();
}

void SceneDouble::CreateEnding(const std::string& heroineName) {
    log->push_back("CreateEnding(" + heroineName + ")");
    endingLeft = endingFrames;
}

void SceneDouble::DeleteEnding() {
    if (endingLeft < 0) return;
    Log("DeleteEnding");
    endingLeft = -1;
}
