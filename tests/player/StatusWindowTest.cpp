#include "PlayerTestSupport.h"

#include "core/PauseFlags.h"
#include "player/PlayerWindow.h"

namespace {

// Every picture of the window in a colour of its own, so a pixel tells which one was drawn
// there. The digit strip has twelve 10 x 12 cells, each in its own colour.
class StatusWindowTest : public PlayerTest {
  protected:
    static constexpr int GlyphWidth = 10;
    void SetUp() override {
        PlayerTest::SetUp();
        effects.servePictures = true;
        effects.sizes[15] = effects.sizes[16] = {40, 20};
        effects.sizes[18] = {30, 12};
        effects.sizes[240] = effects.sizes[241] = {24, 24};
        effects.sizes[331] = effects.sizes[332] = {200, 40};
        auto digits = std::make_unique<CFastPlane>();
        digits->CreateBlank(12 * GlyphWidth, 12);
        for (int g = 0; g < 12; ++g) {
            digits->SetFillColour(0x100000u * static_cast<std::uint32_t>(g + 1) | 0x3000);
            const RECT cell{g * GlyphWidth, 0, g * GlyphWidth + GlyphWidth, 12};
            digits->FillArea(&cell);
        }
        effects.planes[17] = std::move(digits);
        const std::string folder = "GameData/Data-Lumi/";
        TestFiles::AddPicture(folder + "Window.bmp", 480, 96, 0x404040);
        TestFiles::AddPicture(folder + "LifeFull.BMP", 200, 40, 0xE04080);
        for (int n = 1; n <= 6; ++n) {
            TestFiles::AddPicture(folder + "Pow" + std::to_string(n) + "a.bmp", 24, 24, 0x101000u * n);
            TestFiles::AddPicture(folder + "Pow" + std::to_string(n) + "b.bmp", 24, 24, 0x001010u * n);
        }
        MakeShip(0);
    }
    CTaviskSTGPlayerWindow& Window() { return *ship->GetStatusWindow(); }
    // The colour of a picture's first pixel, which is its only colour.
    static CFastPlane::Pixel Colour(const CFastPlane& p) { return p.GetPixel(0, 0); }
    CFastPlane::Pixel Picture(std::int32_t id) { return Colour(*effects.GetImage(id, true)); }
    CFastPlane::Pixel Glyph(int g) { return effects.planes[17]->GetPixel(g * GlyphWidth, 0); }
    CFastPlane::Pixel At(int x, int y) const { return target.GetPixel(x, y); }
    // One frame drawn on a cleared target.
    void Frame() {
        target.FillArea(nullptr);
        RunFrame();
    }
};

TEST_F(StatusWindowTest, LaysOutWindowGaugeDigitsSlotsAndModeIcon) {
    Frame();
    EXPECT_EQ(At(161, 385), Colour(Window().windowPicture));
    EXPECT_EQ(At(159, 385), 0) << "the window starts at x 160";
    EXPECT_EQ(At(230, 421), Colour(Window().gaugePicture)) << "a full gauge";
    EXPECT_EQ(At(429, 421), Colour(Window().gaugePicture));
    // "50/50": the maximum's last digit at 407, the shown value's at 343, the slash at 359.
    const std::pair<int, int> glyphs[] = {{327, 5}, {343, 0}, {359, 10}, {391, 5}, {407, 0}};
    for (const auto& [x, glyph] : glyphs)
        EXPECT_EQ(At(x + 1, 453), Glyph(glyph)) << x;
    EXPECT_EQ(At(375 + 1, 453), Colour(Window().gaugePicture)) << "two digits only, over the gauge";
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(At(431 + 25 * (n - 1) + 1, 421), Colour(Window().slotPictures[n - 1])) << n;
    EXPECT_EQ(At(639, 479), Picture(15)) << "manual";
    EXPECT_EQ(At(600, 460), Picture(15));
    ship->autoSequenceIndex = 0;
    Frame();
    EXPECT_EQ(At(639, 479), Picture(16)) << "automatic";
}

// Each slot: its picture, under the cursor its cursor picture; once spent, the spent marks.
TEST_F(StatusWindowTest, SlotMarksShowTheCursorAndSpentSlots) {
    Window().SetCursor(3);
    Window().SetSlotAvailable(4, false);
    Window().SetSlotAvailable(7, false); // ignored
    Frame();
    auto slotPixel = [&](int n) { return At(431 + 25 * (n - 1) + 1, 421); };
    EXPECT_EQ(slotPixel(3), Colour(Window().slotCursorPictures[2]));
    EXPECT_EQ(slotPixel(5), Picture(240));
    Window().SetCursor(5);
    Frame();
    EXPECT_EQ(slotPixel(5), Picture(241));
    EXPECT_EQ(slotPixel(3), Colour(Window().slotPictures[2]));
    Window().SetCursor(9);
    EXPECT_EQ(Window().cursor, 0);
}

// A hit from 50 to 30 keeps the old length for 30 frames, then the gauge shrinks a unit
// every 2 frames, the band just lost shown in image 331; healing rises with no band.
TEST_F(StatusWindowTest, GaugeWaitsThenFollowsTheShieldShowingTheLostBand) {
    Frame();
    ship->hp = 30;
    ship->SyncWindowGauge(true, false);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Window().shownValue, 50);
    EXPECT_EQ(At(429, 421), Picture(331)) << "the lost band reaches the old length";
    EXPECT_EQ(At(230 + 30 * 200 / 50 - 1, 421), Colour(Window().gaugePicture));
    for (int k = 1; k <= 20; ++k) {
        Frame();
        Frame();
        ASSERT_EQ(Window().shownValue, 50 - k);
    }
    Frame();
    EXPECT_EQ(At(230 + 30 * 200 / 50 + 1, 421), Colour(Window().windowPicture)) << "nothing left of the band";

    ship->hp = 50;
    ship->SyncWindowGauge(false, false);
    Frame();
    Frame();
    EXPECT_EQ(Window().shownValue, 31);
    EXPECT_EQ(At(230 + 31 * 200 / 50 + 1, 421), Colour(Window().windowPicture)) << "no band while it rises";
}

// With no shield the danger picture blinks (332 three frames, 331 two) and the empty mark
// shows 18 frames of every 30 in place of the digits.
TEST_F(StatusWindowTest, EmptyShieldBlinksDangerAndTheEmptyMark) {
    ship->hp = 0;
    ship->SyncWindowGauge(false, true);
    std::string danger, empty;
    for (int i = 0; i < 30; ++i) {
        Frame();
        danger += At(231, 421) == Picture(332) ? 'D' : At(231, 421) == Picture(331) ? 'd' : '?';
        empty += At(312, 453) == Picture(18) ? 'E' : '.';
    }
    EXPECT_EQ(danger.substr(0, 10), "DDDddDDDdd");
    EXPECT_EQ(empty, std::string(17, 'E') + std::string(12, '.') + "E") << "the blink counts from 1";
    PauseFlag = 1;
    const std::int32_t blink = Window().dangerBlink;
    Frame();
    EXPECT_EQ(Window().dangerBlink, blink) << "paused";
}

TEST_F(StatusWindowTest, WindowGoesWithTheShipAndGivesBackItsPictures) {
    const std::uint64_t window = Window().CreationSerial();
    KillObjectsUpTo(16);
    EXPECT_NE(CGameObjectBase::FindBySerial(window), nullptr) << "kill class 17";
    delete ship;
    ship = nullptr;
    RunFrame();
    EXPECT_EQ(CGameObjectBase::FindBySerial(window), nullptr);
}

} // namespace
