#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "input/Input.h"
#include "platform/files/GameFileSource.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "resources/ImageIdTable.h"
#include "support/TempFolder.h"
#include "support/TestBitmaps.h"

// A main frame as the title has it (image cache with its id table, input), working in a
// fresh folder that the test fills with its own pictures and sounds; the main frame writes
// system.dat there when it goes. Keys are pressed one frame at a time.
struct ScreenWorld {
    ScreenWorld() {
        std::filesystem::current_path(folder.Path());
        SetBaseDirectory(folder.Path().string() + "/");
        UseFileLayerForPlatformReads();
        platform::input::ClearKeyScript();
        SkipDrawFlag = nullptr;
        SoundOffLevel = 0;
        main = std::make_unique<CTaviskSTGMain>();
        main->ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main->ImageCache->SetIdTable(ImageIdTable);
        back.CreateBlank(640, 480);
    }
    ~ScreenWorld() {
        main.reset();
        platform::input::ClearKeyScript();
        SkipDrawFlag = nullptr;
        SoundOffLevel = 0;
        platform::SetGameFileReader(nullptr);
        std::filesystem::current_path(previousFolder);
        SetBaseDirectory(previousBase);
    }

    void WriteBmp(const std::string& path, int width, int height, std::uint32_t colour) const {
        WriteBmp(path, width, height, std::vector<std::uint32_t>(width * height, colour));
    }
    void WriteBmp(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) const {
        const auto bytes = MakeBmp24(width, height, pixels);
        folder.Write(path, std::string(bytes.begin(), bytes.end()));
    }
    // The next poll sees these keyboard and joystick codes newly pressed, and nothing held
    // after it: a poll of its own lets go of what the last one held.
    void Press(std::initializer_list<int> keys, std::initializer_list<int> joystick = {}) {
        platform::input::SetKeyScript({{1, 1, std::vector<int>(keys), std::vector<int>(joystick)}});
        Poll();
    }
    void Poll() { main->Input->Poll(); }

    std::filesystem::path previousFolder = std::filesystem::current_path();
    std::string previousBase = GetBaseDirectory();
    TempFolder folder;
    std::unique_ptr<CTaviskSTGMain> main;
    CFastPlane back;
};
