#pragma once

#include <string>

// What the stage asks of the rest of the game while it loads and tears down: the stage-select
// list, the play scene's sprite banks, the main frame's music slots and sound-effect table, and
// the difficulty chosen in the menus. The play scene hands the stage its host; tests hand it a
// recording one.
class CTaviskSTGStageHost {
public:
    virtual ~CTaviskSTGStageHost() = default;

    // The stage-select list's entry of that stage number: levels for difficulties 1..3, time
    // limit in seconds, score-attack flag. False when the list has no such stage.
    virtual bool FindStageListEntry(int stage, int levels[3], int& timeLimitSeconds, bool& scoreAttack) = 0;
    // Reloads the stage's own enemy sprites and merges them over the base sprites.
    virtual void ReloadStageSprites(int stage) = 0;

    // Music slots: a slot index or -1; the name is the one given to LoadMusic, "" for no slot.
    virtual int LoadMusic(const std::string& name, bool loop, bool stream) = 0;
    virtual std::string GetMusicName(int slot) = 0;
    virtual void ReleaseMusic(int slot) = 0;
    virtual void PlayMusic(int slot, bool startNextAtOnce) = 0;

    // Sound effects loaded ahead of their first use, and released when the stage goes.
    virtual void PlaySoundEffect(int id) = 0;
    virtual void GetSoundEffect(int id) = 0;
    virtual void ReleaseSoundEffect(int id) = 0;

    virtual int CurrentDifficulty() = 0;

    // Loads the stage-clear panel's pictures ahead, at every reset of the stage.
    virtual void PreloadStageClearImages() = 0;
};
