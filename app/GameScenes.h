#pragma once

#include <memory>

#include "app/Scenes.h"

// The game's own scenes for the main loop: the start-up logo, the loading steps that the image
// cache, the sound-effect table and the stage-select list carry out, the title menu, the
// now-loading screen, the player ship, the play scene, the ending, and the ranking and config
// screens that the title menu opens.
std::unique_ptr<CTaviskSTGScenes> MakeGameScenes();
