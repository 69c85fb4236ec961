#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/AnimeTable.h"
#include "resources/ImageCache.h"
#include "stage/Stage.h"
#include "stage/StageHost.h"

// Records what the stage asks of the game, and answers from a small made-up stage list and
// music table.
class RecordingStageHost : public CTaviskSTGStageHost {
public:
    struct ListEntry {
        int levels[3];
        int timeLimit;
        bool scoreAttack;
    };
    std::map<int, ListEntry> list;
    std::vector<std::string> music;     // slot -> name given to LoadMusic
    std::vector<std::string> failingMusic;
    std::vector<int> releasedMusic;
    std::vector<int> played;
    std::vector<int> effectsPlayed;
    std::vector<int> effectsLoaded;
    std::vector<int> effectsReleased;
    std::vector<int> spriteReloads;
    int difficulty = 1;
    int clearImagePreloads = 0;

    bool FindStageListEntry(int stage, int levels[3], int& timeLimit, bool& scoreAttack) override {
        const auto entry = list.find(stage);
        if (entry == list.end()) return false;
        for (int i = 0; i < 3; ++i) levels[i] = entry->second.levels[i];
        timeLimit = entry->second.timeLimit;
        scoreAttack = entry->second.scoreAttack;
        return true;
    }
    void ReloadStageSprites(int stage) override { spriteReloads.push_back(stage); }
    int LoadMusic(const std::string& name, bool, bool) override {
        for (const std::string& failing : failingMusic)
            if (name == failing) return -1;
        music.push_back(name);
        return static_cast<int>(music.size()) - 1;
    }
    std::string GetMusicName(int slot) override {
        return slot >= 0 && slot < static_cast<int>(music.size()) ? music[slot] : "";
    }
    void ReleaseMusic(int slot) override { releasedMusic.push_back(slot); }
    void PlayMusic(int slot, bool) override { played.push_back(slot); }
    void PlaySoundEffect(int id) override { effectsPlayed.push_back(id); }
    void GetSoundEffect(int id) override { effectsLoaded.push_back(id); }
    void ReleaseSoundEffect(int id) override { effectsReleased.push_back(id); }
    int CurrentDifficulty() override { return difficulty; }
    void PreloadStageClearImages() override { ++clearImagePreloads; }
};

// A stage with its host and tables, as the play scene would hold them.
struct StageUnderTest {
    RecordingStageHost host;
    CTaviskSTGAnimeTable anime;
    CTaviskSTGImageCache images;
    CTaviskSTGStage stage{host, anime, images};

    // Reads a script given as lines; they are joined with CR LF as the game's data files are.
    void Read(std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        stage.ParseScript(text);
    }
    const std::vector<StageEvent>& Slot(int measure, int slot) const { return stage.Measures.at(measure).BeatSlots.at(slot); }
};
