#pragma once

#include <memory>
#include <string>

#include "app/Scenes.h"

// The game's own scenes with the start-up logo and the title menu stood in for, so that the
// frame runner and the frame benchmark go from the main loop's set-up straight into one stage: the logo stand-in
// shows its caution page for as many drawn frames as the staged loading needs and then
// finishes; the title stand-in starts the chosen stage (or, for a demo, hands it out as the
// next attract demo) once, and quits the next time it is asked. Everything else is the game's.
struct StageRun {
    int stage = 1;
    int heroine = 0;
    bool demo = false;
    int difficulty = 1;
    // A demo's level; a stage played without --demo takes it only when forceLevel is set
    // (else the stored level).
    int level = 1;
    bool forceLevel = false;
    // The power-up mode chosen on the character select; the title records in manual mode.
    bool automaticPowerUp = false;
    // Above 0: after the play's first frame the timeline skips to this measure, whose events
    // come on the next frame.
    int measure = 0;
};

std::unique_ptr<CTaviskSTGScenes> MakeStageRunScenes(const StageRun& run);
