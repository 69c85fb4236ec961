/*
 * Walks the picture id table over the sample data and checks that the image cache returns a
 * picture exactly when CFile can read its path. The base directory, the platform's file reader and
 * the loading-picture count are global, so the test puts them back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "resources/NowLoading.h"

namespace {

// Every numbered picture the sample data holds (plain or in a pack) decodes; the ones it
// lacks are simply missing.
TEST(SampleImages, EveryStoredPictureOfTheIdTableLoads) {
    const std::string saved = GetBaseDirectory();
    SetBaseDirectory(LARKWIND_SAMPLE_DATA_DIR);
    UseFileLayerForPlatformReads();
    CTaviskSTGImageCache cache;
    cache.SetIdTable(ImageIdTable);
    int stored = 0;
    for (int id = 0; id < ImageIdCount; ++id) {
        CFile file;
        const bool present = file.Read(ImageIdTable[id].path) == 0;
        stored += present;
        CFastPlane* plane = cache.GetImage(id, true);
        EXPECT_EQ(plane != nullptr, present) << id << " " << ImageIdTable[id].path;
        if (plane) {
            EXPECT_FALSE(plane->IsEmpty()) << id;
        }
    }
    EXPECT_GT(stored, 0) << "the sample data tree has pictures";
    // -1 discards a count taken earlier, so this one is made for the sample folder; the second
    // reset does the same for later callers.
    NowLoadingPictureCount = -1;
    EXPECT_GT(CountNowLoadingPictures(), 0);
    NowLoadingPictureCount = -1;
    platform::SetGameFileReader(nullptr);
    SetBaseDirectory(saved);
}

} // namespace
