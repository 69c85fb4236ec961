#pragma once

#include <memory>

#include "app/Scenes.h"

// The game's own scenes for the main loop. Of them, this build has the start-up logo, the loading
// steps that the image cache, the sound-effect table and the stage-select list carry out, the
// now-loading screen, the player ship and the play scene. The title menu and the ending are
// still to come: until they do there is none of them (after the logo the loop waits at the
// title state until Escape or the close box).
std::unique_ptr<CTaviskSTGScenes> MakeGameScenes();
