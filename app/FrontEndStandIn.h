#pragma once

#include "frontend/TitleScreens.h"

class CFastPlane;

// Stand-in, waiting for the rest of the front end: the ranking and config screens that the
// title menu opens. Until they are built each of those screens closes on the frame it opens
// (the title's ranking and config items lead straight back to the menu). The game's scenes
// hand these calls here; each screen that is built takes its calls over, and the last one
// deletes this class.
class CTaviskSTGFrontEndStandIn : public CTaviskSTGTitleScreens {
  public:
    int UpdateRanking(CTaviskSTGTitleMenu&, CFastPlane*) override { return 1; }
    void UnloadRanking() override {}
    bool HasConfig() const override { return config; }
    void CreateConfig() override { config = true; }
    bool UpdateConfig(CFastPlane*) override { return true; }
    void DeleteConfig() override { config = false; }

  private:
    bool config = false;
};
