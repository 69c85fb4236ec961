#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/Random.h"
#include "frontend/StageSelectList.h"
#include "frontend/TitleMenu.h"
#include "frontend/TitleScreens.h"
#include "input/Input.h"
#include "platform/input/KeyScript.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "resources/SoundTable.h"
#include "support/TempFolder.h"

// Records what the title asks of the ranking and config screens, which close when told to.
struct RecordingTitleScreens : CTaviskSTGTitleScreens {
    std::vector<std::string> calls;
    int rankingFrames = 1;
    int configFrames = 1;
    bool config = false;
    int frames = 0;

    int UpdateRanking(CTaviskSTGTitleMenu& menu, CFastPlane*) override {
        calls.push_back("ranking page " + std::to_string(menu.RankingPage));
        return ++frames >= rankingFrames ? (frames = 0, 1) : 0;
    }
    void UnloadRanking() override { calls.push_back("unload ranking"); }
    bool HasConfig() const override { return config; }
    void CreateConfig() override {
        config = true;
        calls.push_back("create config");
    }
    bool UpdateConfig(CFastPlane*) override { return ++frames >= configFrames ? (frames = 0, true) : false; }
    void DeleteConfig() override {
        config = false;
        calls.push_back("delete config");
    }
};

// A main frame as the game has it at the title (display, image cache, sound table, input),
// working in a folder that links to the sample data, so what the main frame writes as it
// goes lands there. The stage-select list is read from the sample data.
struct TitleWorld {
    // Made first and gone last: the main frame writes into the folder as it goes.
    struct Scratch {
        Scratch() {
            for (const auto& entry : std::filesystem::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
                if (entry.path().filename().string()[0] != '.')
                    std::filesystem::create_symlink(entry.path(), folder.Path() / entry.path().filename());
            std::filesystem::current_path(folder.Path());
            SetBaseDirectory(folder.Path().string() + "/");
        }
        ~Scratch() {
            std::filesystem::current_path(previousFolder);
            SetBaseDirectory(previousBase);
        }
        std::filesystem::path previousFolder = std::filesystem::current_path();
        std::string previousBase = GetBaseDirectory();
        TempFolder folder;
    };

    TitleWorld() {
        platform::input::ClearKeyScript();
        SkipDrawFlag = nullptr;
        SoundOffLevel = 2;
        CurrentDifficulty = 1;
        main.Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, false);
        main.ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main.SoundTable = std::make_unique<CTaviskSTGSoundTable>();
        main.SetUpSoundEffects();
        LoadStageSelectList();
        SystemRand.Reseed(1);
    }
    ~TitleWorld() {
        platform::input::ClearKeyScript();
        SoundOffLevel = 0;
        CurrentDifficulty = 1;
    }
    // Keys from the key script's text form, frames counted from the next Frame.
    void Keys(const std::string& text) {
        std::vector<platform::input::KeyScriptRange> ranges;
        std::string error;
        if (!platform::input::ParseKeyScript(text, ranges, error)) std::fprintf(stderr, "%s\n", error.c_str());
        platform::input::SetKeyScript(ranges);
    }
    // One frame as the main loop runs it at the title: poll, then the menu's update.
    int Frame(CTaviskSTGTitleMenu& menu) {
        main.Input->Poll();
        return menu.Update(main.GetBackPlane());
    }
    // The frames until the menu answers something other than Stay, at most `limit`.
    int FramesUntilAnswer(CTaviskSTGTitleMenu& menu, int limit, int& answer) {
        for (int frame = 1; frame <= limit; ++frame)
            if ((answer = Frame(menu)) != CTaviskSTGTitleMenu::Stay) return frame;
        answer = CTaviskSTGTitleMenu::Stay;
        return -1;
    }

    Scratch scratch;
    CTaviskSTGMain main;
    RecordingTitleScreens screens;
};
