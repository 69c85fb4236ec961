/*
 * Checks the picture shown while the game loads: how the numbered files are counted, which one is
 * taken and how it is drawn at double size. DrawNowLoading clears the screen and draws the picture
 * that GetNowLoadingPicture holds until it is released. The count and the held picture are globals
 * kept between calls, so the fixture resets both around each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/DrawClips.h"
#include "platform/files/GameFileSource.h"
#include "resources/File.h"
#include "resources/ImageCache.h"
#include "resources/NowLoading.h"
#include "support/TempFolder.h"
#include "support/TestBitmaps.h"

namespace {

namespace px = platform::pixel;

class NowLoadingTest : public testing::Test {
protected:
    void SetUp() override {
        savedBase = GetBaseDirectory();
        SetBaseDirectory(folder.Path().string());
        UseFileLayerForPlatformReads();
        // -1 stands for not counted yet. Without it, the count of an earlier test would be used
        // for this test's folder.
        NowLoadingPictureCount = -1;
        NowLoadingPicture = nullptr;
    }
    void TearDown() override {
        // The picture belongs to this fixture's cache, so it is given back before the cache is
        // destroyed.
        ReleaseNowLoadingPicture(&cache);
        NowLoadingPictureCount = -1;
        SkipDrawFlag = nullptr;
        platform::SetGameFileReader(nullptr);
        SetBaseDirectory(savedBase);
    }
    void WritePicture(int n, int w, int h, std::uint32_t rgb) {
        const auto bytes = MakeBmp24(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, rgb));
        folder.Write(NowLoadingPictureName(n), std::string(bytes.begin(), bytes.end()));
    }
    // A screen of 640 x 480 in one colour, with the fill colour then set to 0. A pixel that was
    // cleared reads 0 and an untouched one keeps the colour.
    CFastPlane Screen() {
        CFastPlane screen;
        screen.CreateBlank(640, 480);
        screen.SetFillColour(0x0000FF);
        screen.FillArea(nullptr);
        screen.SetFillColour(0);
        return screen;
    }

    TempFolder folder;
    std::string savedBase;
    CTaviskSTGImageCache cache;
};

TEST(NowLoadingNames, TwoDigitsInTheTemplate) {
    EXPECT_EQ(NowLoadingPictureName(1), "GameData/NowLoading/nl01.bmp");
    EXPECT_EQ(NowLoadingPictureName(42), "GameData/NowLoading/nl42.bmp");
    EXPECT_EQ(NowLoadingPictureName(99), "GameData/NowLoading/nl99.bmp");
}

TEST_F(NowLoadingTest, AQuarterScreenPictureFillsTheScreen) {
    WritePicture(1, 320, 240, 0xFFFFFF);
    CFastPlane screen = Screen();
    DrawNowLoading(&screen, &cache);
    // One single colour in the set means that the doubled 320 x 240 picture left no pixel of the
    // background.
    std::set<CPlaneBase::Pixel> colours(screen.Pixels(), screen.Pixels() + 640 * 480);
    EXPECT_EQ(colours, std::set<CPlaneBase::Pixel>{0xFFFF});
}

TEST_F(NowLoadingTest, ASmallPictureIsDoubledInTheCornerOfAClearedScreen) {
    WritePicture(1, 200, 100, 0xFFFFFF);
    CFastPlane screen = Screen();
    DrawNowLoading(&screen, &cache);
    EXPECT_EQ(screen.GetPixel(0, 0), 0) << "cleared with the fill colour";
    // The picture becomes 400 x 200 and sits at the bottom right, so it starts at x = 640 - 400 =
    // 240 and y = 480 - 200 = 280. This pixel is just left of it and the next one just above.
    EXPECT_EQ(screen.GetPixel(239, 280), 0);
    EXPECT_EQ(screen.GetPixel(240, 279), 0);
    EXPECT_EQ(screen.GetPixel(240, 280), 0xFFFF);
    EXPECT_EQ(screen.GetPixel(639, 479), 0xFFFF);
}

TEST_F(NowLoadingTest, CountsUpToTheFirstGapOnce) {
    WritePicture(1, 4, 4, 0xFF0000);
    WritePicture(3, 4, 4, 0x00FF00);
    // Counting stops at the missing nl02, so nl03 is not seen.
    EXPECT_EQ(CountNowLoadingPictures(), 1);
    // Repeated, so that a choice that differs from call to call would show.
    for (int i = 0; i < 5; ++i) {
        CFastPlane* picture = GetNowLoadingPicture(&cache);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetPixel(0, 0), px::FromRgb32(0xFF0000)) << "only nl01 is ever shown";
        EXPECT_EQ(GetNowLoadingPicture(&cache), picture) << "the picture stays until released";
        ReleaseNowLoadingPicture(&cache);
        EXPECT_EQ(NowLoadingPicture, nullptr);
    }
    WritePicture(2, 4, 4, 0x00FF00);
    EXPECT_EQ(CountNowLoadingPictures(), 1) << "counted once per run";
}

TEST_F(NowLoadingTest, APictureThatFailsToLoadFallsBackToTheFirst) {
    WritePicture(1, 4, 4, 0xFF0000);
    folder.Write(NowLoadingPictureName(2), "not a bitmap");
    // The second file is counted because it is there; that it is no bitmap comes out only when it
    // is loaded.
    EXPECT_EQ(CountNowLoadingPictures(), 2);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(GetNowLoadingPicture(&cache), nullptr);
        // Whichever of the two is chosen, the result has to be the red first picture.
        EXPECT_EQ(GetNowLoadingPicture(&cache)->GetPixel(0, 0), px::FromRgb32(0xFF0000));
        ReleaseNowLoadingPicture(&cache);
    }
}

TEST_F(NowLoadingTest, WithoutPicturesOnlyTheScreenIsCleared) {
    CFastPlane screen = Screen();
    DrawNowLoading(&screen, &cache);
    EXPECT_EQ(GetNowLoadingPicture(&cache), nullptr);
    EXPECT_EQ(screen.GetPixel(320, 240), 0);
    // Skipped frames draw nothing at all.
    CFastPlane skipped = Screen();
    // With this pointer set, DrawNowLoading does not even clear the screen, so the colour from
    // Screen() is still there. TearDown sets it back to null for the tests that draw.
    SkipDrawFlag = &EmptyClipRect;
    DrawNowLoading(&skipped, &cache);
    EXPECT_EQ(skipped.GetPixel(320, 240), px::FromColourRef(0x0000FF));
}

} // namespace
