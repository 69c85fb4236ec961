#pragma once

#include <string>

class CFastPlane;

// Stand-in, waiting for the front end (the title menu with its demos, the character and
// stage select, the ending; the ranking and config screens open from the title). Until
// they are built there is no title menu (after the start-up logo the loop waits at the
// title state until Escape or the close box), no demo is listed and no ending follows a
// last stage. The game's scenes hand these calls here; each screen that is built takes
// its calls over, and the last one deletes this class.
class CTaviskSTGFrontEndStandIn {
  public:
    void CreateTitleMenu() {}
    int UpdateTitleMenu(CFastPlane&) { return 0; }
    void PlayTitleBgm() {}
    void NextDemo(int& heroine, int&, int&, int&) { heroine = -1; }
    void SetTitleMenuState(int) {}
    void ClearHeroineList() {}
    void BuildHeroineList() {}
    int ChosenHeroine() { return 0; }
    int ChosenStage() { return 0; }
    CFastPlane* TakeHeroinePicture(int) { return nullptr; }
    void UnloadSelectPictures() {}
    bool ManualPowerUp() { return true; }
    void DeleteTitleMenu() {}

    void CreateEnding(const std::string&) {}
    bool HasEnding() const { return false; }
    bool UpdateEnding(CFastPlane&) { return true; }
    void DeleteEnding() {}
};
