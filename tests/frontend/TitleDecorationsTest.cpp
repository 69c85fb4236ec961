/*
 * Checks two moving decorations of the title, the tiled background and the sparks shed by the
 * light balls, by drawing them onto a blank 640 by 480 plane. The scroller tests set speed and
 * elapsed time directly, then compare offsets and pixels; the lights test runs many frames and
 * counts the live sparks.
 */
#include <gtest/gtest.h>

#include "core/DrawClips.h"
#include "core/Random.h"
#include "frontend/TileScroller.h"
#include "frontend/TitleLights.h"
#include "support/TempFolder.h"
#include "support/TestBitmaps.h"
#include "resources/File.h"

namespace {

// Pixels up to 8 wide all get different, nonzero values, so one pixel read back tells which part
// of the tile was drawn there.
CFastPlane Tile(int width, int height) {
    CFastPlane tile;
    tile.CreateBlank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) tile.SetPixel(x, y, static_cast<CPlaneBase::Pixel>(1 + x + 8 * y));
    return tile;
}

class TileScrollerTest : public testing::Test {
  protected:
    void SetUp() override {
        SkipDrawFlag = nullptr;
        target.CreateBlank(640, 480);
        scroller.Init();
    }
    CFastPlane target;
    CTaviskSTGTileScroller scroller;
};

TEST_F(TileScrollerTest, TheTilingStartsWhereTheTimeHasMovedIt) {
    CFastPlane tile = Tile(8, 8);
    scroller.SetPicture(&tile);
    scroller.xSpeed = scroller.ySpeed = 0;
    scroller.Draw(&target, nullptr, 16);
    EXPECT_EQ(target.GetPixel(0, 0), tile.GetPixel(0, 0));
    EXPECT_EQ(target.GetPixel(639, 479), tile.GetPixel(7, 7));

    // 100 px/s right for 30 ms: 3 pixels; -100 px/s up: 3 pixels, the other way.
    scroller.xSpeed = 100;
    scroller.ySpeed = -100;
    scroller.elapsed = 30;
    scroller.Draw(&target, nullptr, 16);
    // Draw places the tiles by the time before its own 16 ms are added. The shift of 3 becomes 3 -
    // 8 = -5, so that a tile covers the left edge; target column 5 then shows tile column (5 + 5)
    // % 8 = 2, and row 0 shows row 3.
    EXPECT_EQ(scroller.xOffset, -5);
    EXPECT_EQ(scroller.yOffset, -3);
    EXPECT_EQ(target.GetPixel(5, 0), tile.GetPixel(2, 3));
    EXPECT_EQ(scroller.elapsed, 46);
}

// Ten hours at the title: the product of time and speed no longer fits 32 bits.
TEST_F(TileScrollerTest, HoursAtTheTitleKeepTheTiling) {
    CFastPlane tile = Tile(7, 5);
    scroller.SetPicture(&tile);
    // At 100 pixels a second the product is 3,600,000,300, above the signed limit of
    // 2,147,483,647. The shift of 3,600,000 leaves 5 of 7 across, giving -2, and 0 of 5 down,
    // giving 0.
    scroller.elapsed = 36'000'003;
    scroller.Draw(&target, nullptr, 16);
    EXPECT_EQ(scroller.xOffset, static_cast<int>(3'600'000 % 7) - 7);
    EXPECT_EQ(scroller.yOffset, static_cast<int>(3'600'000 % 5) == 0 ? 0 : static_cast<int>(3'600'000 % 5) - 5);
}

TEST_F(TileScrollerTest, AnEmptyPictureOrASkippedFrameDrawsNothing) {
    const CPlaneBase::Pixel before = target.GetPixel(0, 0);
    CFastPlane empty;
    scroller.SetPicture(&empty);
    scroller.Draw(&target, nullptr, 16);
    EXPECT_EQ(target.GetPixel(0, 0), before);
    EXPECT_EQ(scroller.elapsed, 16);

    CFastPlane tile = Tile(8, 8);
    scroller.SetPicture(&tile);
    // Any non-null pointer serves to skip drawing. It is cleared straight after the call because
    // the flag is global and would blank later tests.
    SkipDrawFlag = &EmptyClipRect;
    scroller.Draw(&target, nullptr, 16);
    SkipDrawFlag = nullptr;
    EXPECT_EQ(target.GetPixel(0, 0), before);
    EXPECT_EQ(scroller.elapsed, 32) << "the time runs on";
}

// A light ball narrower than the spark spread still sheds its sparks.
TEST(TitleLightsTest, ANarrowBallShedsSparksEveryOtherFrame) {
    TempFolder folder;
    const std::string previous = GetBaseDirectory();
    SetBaseDirectory(folder.Path().string() + "/");
    const auto ball = MakeBmp24(4, 4, std::vector<std::uint32_t>(16, 0x808080));
    folder.Write("GameData/title/TitleLightBall.bmp", std::string(ball.begin(), ball.end()));
    // The ball's picture is loaded while the base folder points at the temporary one, so the old
    // folder can be restored before drawing.
    CTaviskSTGTitleLights lights;
    SetBaseDirectory(previous);
    CFastPlane target;
    target.CreateBlank(640, 480);
    SystemRand.Reseed(5);
    for (int frame = 0; frame < 80; ++frame) lights.Draw(&target);
    int busy = 0;
    for (const auto& spark : lights.sparks) {
        // A speed of 0 or less marks a free slot.
        if (spark.speed <= 0) continue;
        ++busy;
        EXPECT_GE(spark.speed, 76);
        EXPECT_LT(spark.speed, 76 + 192);
        EXPECT_GE(spark.cell, 0);
        EXPECT_LT(spark.cell, 8);
    }
    // A spark lives 20 frames and one is made every second frame.
    EXPECT_EQ(busy, 10);
    EXPECT_EQ(lights.frame, 20);
}

} // namespace
