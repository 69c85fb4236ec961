#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainFrame.h"
#include "platform/gfx/Plane.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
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

} // namespace
