#pragma once

#include <memory>

#include "app/Scenes.h"

// The game's own scenes for the main loop: the start-up logo, the loading steps that the image
// cache, the sound-effect table and the stage-select list carry out, the title menu, the
// now-loading screen, the player ship and the play scene. The ranking and config screens and
// the ending are still to come: their calls go to the front end's stand-in
// (app/FrontEndStandIn.h).
std::unique_ptr<CTaviskSTGScenes> MakeGameScenes();
