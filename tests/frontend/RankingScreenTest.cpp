#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "core/PauseFlags.h"
#include "frontend/RankingScreen.h"
#include "platform/gfx/PixelFormat.h"
#include "save/ByteReader.h"
#include "save/Records.h"

namespace {

using platform::pixel::FromRgb32;
using Pixel = CPlaneBase::Pixel;
namespace dik = platform::dik;

constexpr std::uint32_t TwoMinuteTitle = 0xC00000;
constexpr std::uint32_t FiveMinuteTitle = 0x0000C0;
constexpr std::uint32_t LabelColour = 0x00C000;
constexpr int GlyphWidth = 8, GlyphHeight = 12, LabelWidth = 40, LabelHeight = 16;

// Glyph d of the digit strip has its own red.
std::uint32_t GlyphColour(int digit) { return static_cast<std::uint32_t>(20 * (digit + 1)) << 16; }

// The ranking with its pictures: a black background (the rows are added onto it), titles of
// their own colours, labels 40 x 16 and a strip of 8 x 12 digits.
class RankingScreenTest : public testing::Test {
  protected:
    void SetUp() override {
        world.WriteBmp("GameData/title/ScoreRankingBack.bmp", 640, 480, 0x000000);
        world.WriteBmp("GameData/Ranking/ScoreRanking2min.bmp", 200, 20, TwoMinuteTitle);
        world.WriteBmp("GameData/Ranking/ScoreRanking5min.bmp", 200, 20, FiveMinuteTitle);
        for (const char* place : {"1st", "2nd", "3rd", "4th", "5th"})
            world.WriteBmp(std::string("GameData/Ranking/Score") + place + ".bmp", LabelWidth, LabelHeight, LabelColour);
        std::vector<std::uint32_t> strip(10 * GlyphWidth * GlyphHeight);
        for (int y = 0; y < GlyphHeight; ++y)
            for (int x = 0; x < 10 * GlyphWidth; ++x) strip[y * 10 * GlyphWidth + x] = GlyphColour(x / GlyphWidth);
        world.WriteBmp("GameData/basic/ScoreNumbers.bmp", 10 * GlyphWidth, GlyphHeight, strip);
        CByteReader none(nullptr, 0);
        LoadRecords(none, false);
        PauseFlag = 0;
    }
    void TearDown() override {
        PauseFlag = 0;
        CByteReader none(nullptr, 0);
        LoadRecords(none, false);
    }

    // One frame as the title runs it, with keys pressed on it.
    int Frame(std::initializer_list<int> keys = {}) {
        if (keys.size()) world.Press(keys);
        world.Poll();
        return screen.Update(frames, subState, page, &world.back);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) ASSERT_EQ(Frame(), 0);
    }
    Pixel At(int x, int y) const { return world.back.GetPixel(x, y); }
    // Where a row stands once it has zoomed in: its label's left edge and its middle line.
    int RowLeft() const { return (640 - screen.WidestRow()) / 2 - 30; }
    static int RowMiddle(int place) { return place * (LabelHeight + 32) + LabelHeight / 2 + 132; }
    // The colour of a row's last digit, and whether its label shows.
    Pixel LastDigitOf(int place) const { return At(RowLeft() + screen.WidestRow() - GlyphWidth / 2, RowMiddle(place)); }
    bool LabelShows(int place) const { return At(RowLeft() + 2, RowMiddle(place)) == FromRgb32(LabelColour); }
    Pixel TitleAtRest() const { return At(320, 52); }

    ScreenWorld world;
    CTaviskSTGRankingScreen screen;
    int frames = 0, subState = 0, page = -1;
};

TEST_F(RankingScreenTest, PagesAlternateFromTheTwoMinuteListAtEachDecide) {
    const int two[] = {123451, 2000, 302};
    for (int score : two) InsertScoreAttackRecord(true, score);
    InsertScoreAttackRecord(false, 7);

    Frames(20);
    EXPECT_EQ(subState, 0) << "the first page change takes 21 frames";
    Frames(1);
    EXPECT_EQ(subState, 1);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(screen.RowCounters, (std::array<int, 5>{0, -10, -20, -30, -40}));
    Frames(71);
    EXPECT_EQ(TitleAtRest(), FromRgb32(TwoMinuteTitle));
    const int lastDigits[] = {1, 0, 2, 0, 0};
    for (int place = 0; place < 5; ++place) {
        EXPECT_TRUE(LabelShows(place)) << place;
        EXPECT_EQ(LastDigitOf(place), FromRgb32(GlyphColour(lastDigits[place]))) << "a score of 0 shows its 0";
    }

    struct Step {
        int page;
        std::uint32_t title;
        int firstLastDigit;
    };
    for (const Step& step : {Step{1, FiveMinuteTitle, 7}, Step{0, TwoMinuteTitle, 1}}) {
        SCOPED_TRACE(step.page);
        ASSERT_EQ(Frame({dik::Z}), 0);
        EXPECT_EQ(subState, 0);
        Frames(20);
        EXPECT_EQ(subState, 0) << "later page changes take 21 frames as well";
        Frames(1);
        EXPECT_EQ(page, step.page);
        Frames(70);
        EXPECT_EQ(TitleAtRest(), FromRgb32(step.title));
        EXPECT_EQ(LastDigitOf(0), FromRgb32(GlyphColour(step.firstLastDigit)));
    }
}

TEST_F(RankingScreenTest, RowsZoomInTenFramesApartAndTheOldPageTearsAway) {
    InsertScoreAttackRecord(true, 5);
    Frames(22);
    // Row p first shows on the (2 + 10 p)-th frame of the page, faint and three times its
    // size, off its resting place: look for anything on its middle line.
    auto rowShows = [&](int place) {
        for (int x = 0; x < 640; ++x)
            if (At(x, RowMiddle(place)) != 0) return true;
        return false;
    };
    for (int frame = 1; frame <= 45; ++frame) {
        Frame();
        for (int place = 0; place < 5; ++place)
            EXPECT_EQ(rowShows(place), frame + 1 >= 2 + 10 * place) << "frame " << frame + 1 << " row " << place;
    }
    Frames(30);
    ASSERT_EQ(Frame({dik::Z}), 0);
    // The old title splits: its even rows move right, its odd rows left.
    Frames(9);
    const int evenRow = 42, oddRow = 43;
    EXPECT_EQ(At(221, evenRow), Pixel{0}) << "the left end of an even row has moved right";
    EXPECT_NE(At(221, oddRow), Pixel{0});
    EXPECT_NE(At(418, evenRow), Pixel{0});
    EXPECT_EQ(At(418, oddRow), Pixel{0});
}

TEST_F(RankingScreenTest, DecideIsNotReadDuringAPageChangeAndCancelOnlyWhileAPageShows) {
    for (int frame = 1; frame <= 21; ++frame) {
        ASSERT_EQ(Frame(frame % 2 ? std::initializer_list<int>{dik::Z} : std::initializer_list<int>{dik::X}), 0);
    }
    EXPECT_EQ(subState, 1);
    EXPECT_EQ(page, 0) << "the presses during the change moved nothing on";
    Frames(1);
    EXPECT_EQ(Frame({dik::X}), 1);
}

TEST_F(RankingScreenTest, EmptyTablesShowZeroesAndTheWidestRowIsMeasuredOverTheFivePlaces) {
    Frames(22 + 70);
    for (int place = 0; place < 5; ++place) EXPECT_EQ(LastDigitOf(place), FromRgb32(GlyphColour(0))) << place;
    EXPECT_EQ(screen.WidestRow(), LabelWidth + 20) << "a score of 0 counts no digits";

    // Measured once until the screen is unloaded: the rows move sideways to the new widest.
    InsertScoreAttackRecord(false, 4321);
    Frame();
    EXPECT_EQ(screen.WidestRow(), LabelWidth + 20);
    screen.Unload();
    Frame();
    EXPECT_EQ(screen.WidestRow(), LabelWidth + 4 * GlyphWidth + 20);
}

TEST_F(RankingScreenTest, APausedGameHoldsThePageChange) {
    PauseFlag = 1;
    Frames(40);
    EXPECT_EQ(subState, 0);
    EXPECT_EQ(frames, 0);
    PauseFlag = 0;
    Frames(21);
    EXPECT_EQ(subState, 1);
}

} // namespace
