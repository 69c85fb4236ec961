#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "core/AnimeTable.h"
#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"
#include "core/PauseFlags.h"
#include "input/Input.h"
#include "platform/display/FastDraw.h"
#include "platform/gfx/Plane.h"
#include "platform/input/KeyScript.h"
#include "resources/ImageCache.h"
#include "resources/SoundTable.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"
#include "support/RecordingPlayPieces.h"
#include "support/TempFolder.h"

// A main frame as the game has it in play (display, image cache, sound table, input), without
// its loop, and the pieces installed. The main frame writes system.dat and the ranking text
// into the working folder as it goes; that happens in a scratch folder, so the folder a test
// works in (the sample data, say) is left as it was.
struct PlayWorld {
    struct ScratchExit {
        void Enter() {
            previous = std::filesystem::current_path();
            std::filesystem::current_path(scratch.Path());
        }
        ~ScratchExit() {
            if (!previous.empty()) std::filesystem::current_path(previous);
        }
        TempFolder scratch;
        std::filesystem::path previous;
    };

    PlayWorld() {
        platform::input::ClearKeyScript();
        main.Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, false);
        main.ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main.SoundTable = std::make_unique<CTaviskSTGSoundTable>();
        SetPlayPieces(&pieces);
    }
    ~PlayWorld() {
        SetPlayPieces(nullptr);
        KillObjectsUpTo(9999);
        platform::input::ClearKeyScript();
        PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
        exit.Enter(); // the main frame goes after this body, before `exit`
    }
    // One frame as the main loop runs it in play: poll, then the scene's step.
    int Frame(CTaviskSTGPlayScene& scene) {
        main.Input->Poll();
        const int result = scene.Step();
        ++pieces.frame;
        return result;
    }

    ScratchExit exit;
    RecordingPieces pieces;
    CTaviskSTGMain main;
};

// The main frame writes system.dat and the ranking text into the working folder when it goes:
// tests that play the sample data work in a folder of their own that links to it. What the
// game writes there is left out, so that it lands in the test's folder and not on the saves
// of someone who plays from the data folder.
inline void LinkSampleData(const std::filesystem::path& folder,
                           const std::filesystem::path& data = LARKWIND_SAMPLE_DATA_DIR) {
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        const bool written = name == "system.dat" || name == "InternetRanking.txt" ||
                             (name.starts_with("Key") && name.ends_with(".dat"));
        if (name[0] != '.' && !written) std::filesystem::create_symlink(entry.path(), folder / name);
    }
}
