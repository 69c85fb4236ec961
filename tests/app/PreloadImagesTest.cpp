#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/MainFrame.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "support/RecordingEffectHost.h"
#include "support/TempFolder.h"

namespace {

// The pictures every stage draws are in the cache after PreloadImages, each with its key.
TEST(PreloadImagesTest, LoadsTheStagePicturesWithTheirKeys) {
    const std::filesystem::path data = LARKWIND_SAMPLE_DATA_DIR;
    if (!std::filesystem::exists(data / "GameData")) GTEST_SKIP() << "no sample data";
    TempFolder work;
    std::filesystem::path previousFolder = std::filesystem::current_path();
    std::string previousBase = GetBaseDirectory();
    std::filesystem::current_path(work.Path()); // the main frame saves here as it goes
    SetBaseDirectory(data.string() + "/");
    UseFileLayerForPlatformReads();
    {
        CTaviskSTGMain main;
        main.ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main.PreloadImages();
        constexpr std::uint16_t Black = 0x0000, Green = 0x07E0;
        struct Case {
            int id;
            std::uint16_t key;
        };
        for (Case c : {Case{3, Black}, Case{20, Green}, Case{21, Green}, Case{32, Green}, Case{35, Green},
                       Case{48, Green}, Case{49, Green}, Case{224, Black}, Case{235, Black}}) {
            // Already loaded: the flag asked for now does not change the key of the first load.
            CFastPlane* plane = main.ImageCache->GetImage(c.id, c.key == Black);
            ASSERT_NE(plane, nullptr) << c.id;
            EXPECT_FALSE(plane->IsEmpty()) << c.id;
            EXPECT_EQ(plane->KeyInPixelFormat(), c.key) << c.id;
        }
    }
    SetBaseDirectory(previousBase);
    std::filesystem::current_path(previousFolder);
}

// The particle and explosion pictures come with the others, so no effect loads during play.
TEST(PreloadImagesTest, LoadsTheParticlePicturesToo) {
    struct Recorder : RecordingEffectHost {
        std::vector<std::int32_t> ids;
        CFastPlane* GetImage(std::int32_t id, bool) override {
            ids.push_back(id);
            return nullptr;
        }
    } recorder;
    TempFolder work;
    std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(work.Path()); // the main frame saves here as it goes
    SetEffectHost(&recorder);
    {
        CTaviskSTGMain main;
        main.ImageCache = std::make_unique<CTaviskSTGImageCache>();
        main.PreloadImages();
    }
    SetEffectHost(nullptr);
    std::filesystem::current_path(previousFolder);
    for (std::int32_t id : {30, 31, 5, 84, 95})
        EXPECT_NE(std::find(recorder.ids.begin(), recorder.ids.end(), id), recorder.ids.end()) << id;
}

} // namespace
