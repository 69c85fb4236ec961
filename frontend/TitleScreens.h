#pragma once

#include "platform/gfx/Plane.h"

class CTaviskSTGTitleMenu;

// The screens the title menu opens beside its own: the ranking and the config screen. The
// menu runs them from its states through this; the game's scenes give the screens.
class CTaviskSTGTitleScreens {
  public:
    virtual ~CTaviskSTGTitleScreens() = default;

    // The ranking screen, one frame; the menu has reset its page before the first. 1 once
    // the player leaves it with cancel, else 0.
    virtual int UpdateRanking(CTaviskSTGTitleMenu& menu, CFastPlane* target) = 0;
    // Releases the ranking's background once the menu has left it.
    virtual void UnloadRanking() = 0;

    // The config screen: made when the menu enters its config state, updated once a frame
    // until it answers true, then deleted.
    virtual bool HasConfig() const = 0;
    virtual void CreateConfig() = 0;
    virtual bool UpdateConfig(CFastPlane* target) = 0;
    virtual void DeleteConfig() = 0;
};
