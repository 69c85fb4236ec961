// Reads arbitrary bytes as the test stage's script and plays it for a bounded number of frames
// in the game as the main loop has it after its start-up, with the sample data and the game's
// pieces of play. So the stage's clock, scroll, backgrounds, scenery and events meet fuzzed
// values, and so does everything they make (scenery objects, enemies, their shots), each
// updated and moved every frame and drawn onto the back plane every fourth.
//
// For speed there is no ship and no sound (other targets and the tests cover those): each
// input then costs little more than its stage's pictures and its frames. The pictures a
// script names are looked up in the working folder, where those of sample stage 1 lie beside
// the data folders; the seeds are the sample stages' scripts.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "app/GamePieces.h"
#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/Random.h"
#include "frontend/StageSelectList.h"
#include "input/Input.h"
#include "platform/Backend.h"
#include "platform/display/FastDraw.h"
#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "stage/PlayScene.h"

namespace {

namespace fs = std::filesystem;

// Ten seconds of play: long enough for a fast script to pass many measures.
constexpr int FramesPerInput = 600;
// The other frames are skipped as the frame cycle skips them: updated, but every clip empty.
constexpr int DrawnFrameEvery = 4;
// The test stage that the play scene reads for stage number 0.
constexpr int TestStageNumber = 0;
const char* const TestStageFile = "test\xE9\x9D\xA2.txt";

// Pictures and sounds through the file layer, as the game reads them, each file read once
// for the whole run: every input loads the same ones, and reading them again would take most
// of its time. (The script itself is read by the stage through the file layer, not here.)
bool ReadOnceThroughFileLayer(const std::string& name, std::vector<std::uint8_t>& content) {
    static std::map<std::string, std::optional<std::vector<std::uint8_t>>> files;
    const auto [file, added] = files.try_emplace(name);
    if (added) {
        CFile reader;
        if (reader.Read(name) == 0) file->second.emplace(reader.GetData(), reader.GetData() + reader.GetSize());
    }
    if (!file->second) return false;
    content = *file->second;
    return true;
}

// Made once, as the game makes it once, and never torn down: the main frame would write
// system.dat into a folder that is being removed.
struct Game {
    Game() {
        platform::UseBackend(platform::Backend::Headless);
        const fs::path scratch = ScratchFolder();
        // The data folders only: the sample test stage must not be written over.
        for (const auto& entry : fs::directory_iterator(LARKWIND_SAMPLE_DATA_DIR))
            if (entry.is_directory()) fs::create_symlink(entry.path(), scratch / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(fs::path(LARKWIND_SAMPLE_DATA_DIR) / "GameData/Stage01"))
            if (entry.path().extension() == ".bmp") fs::create_symlink(entry.path(), scratch / entry.path().filename());
        fs::current_path(scratch);
        SetBaseDirectory(scratch.string());
        platform::SetGameFileReader(&ReadOnceThroughFileLayer);
        main = new CTaviskSTGMain();
        main->Display.ChangeDisplayMode(CFastDraw::Width, CFastDraw::Height, 16, false);
        main->ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main->PreloadImages();
        LoadStageSelectList();
        pieces = new CTaviskSTGGamePieces();
        SetPlayPieces(pieces);
    }

    // As the main loop plays a stage, one frame after another.
    void Play() {
        SystemRand.Reseed(1);
        main->PlayScene = new CTaviskSTGPlayScene();
        main->PlayScene->LoadStage(TestStageNumber);
        for (int frame = 0; frame < FramesPerInput; ++frame) {
            const bool drawn = frame % DrawnFrameEvery == 0;
            PlayFieldClip = drawn ? &PlayFieldRect : &EmptyClipRect;
            HudPanelClip = drawn ? &HudPanelRect : &EmptyClipRect;
            SkipDrawFlag = drawn ? nullptr : &EmptyClipRect;
            main->Input->Poll();
            if (main->PlayScene->Step() != CTaviskSTGPlayScene::GoOn) break;
        }
        delete main->PlayScene;
        main->PlayScene = nullptr;
    }

    CTaviskSTGMain* main = nullptr;
    CTaviskSTGGamePieces* pieces = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game* game = new Game();
    WriteScratchFile(TestStageFile, data, size);
    game->Play();
    return 0;
}
