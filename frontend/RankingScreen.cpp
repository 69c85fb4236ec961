/*
 * Draws the score rankings one frame at a time and switches between the two lists. Update loads on
 * demand, draws the background, then either runs a page change from the caller's frame counter or
 * shows the page with one counter per row. Load has to measure widestRow before a row is drawn,
 * since the label's left edge and the score's right edge both come from it. Missing images count
 * as zero-sized.
 */
#include "frontend/RankingScreen.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "frontend/TitleMenu.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"
#include "save/Records.h"

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScoreDigitsImage = 1;
constexpr int DigitGlyphs = 10;
constexpr int TwoMinuteTitleImage = 133;
constexpr int FiveMinuteTitleImage = 134;
constexpr int FirstPlaceLabelImage = 243;
constexpr int TitleTop = 42;
constexpr int TitleRise = 100;
constexpr int RowsTop = 132;
constexpr int RowGap = 32;
constexpr int RowGapRight = 20;
constexpr int RowShiftLeft = 30;
// Rows start at three times their size and shrink to one, in 1/256.
constexpr int RowStartScale = 768;
constexpr int RowScaleRange = 512;
constexpr int EaseOne = 65536;
// Row p enters 10 frames after row p - 1.
constexpr std::array<int, CTaviskSTGRankingScreen::PlaceCount> RowEntrance = {0, -10, -20, -30, -40};

CFastPlane* Image(int id) {
    CTaviskSTGImageCache* cache = MainImageCache();
    return cache ? cache->GetImage(id, false) : nullptr;
}

CFastPlane* TitleImage(bool twoMinutes) { return Image(twoMinutes ? TwoMinuteTitleImage : FiveMinuteTitleImage); }

int Width(const CFastPlane* plane) { return plane ? plane->Width() : 0; }
int Height(const CFastPlane* plane) { return plane ? plane->Height() : 0; }

// Divides by ten until nothing is left: 1234 gives 4, while 0 or a negative value gives 0.
int DecimalDigits(int value) {
    int digits = 0;
    for (; value > 0; value /= 10) ++digits;
    return digits;
}

bool Pushed(int button) { return MainFrame->Input && MainFrame->Input->IsPush(button); }

} // namespace

void CTaviskSTGRankingScreen::Load() {
    if (loaded) return;
    loaded = true;
    LoadPlaneByName(&background, "GameData/title/ScoreRankingBack.bmp", true, false);
    // Only the five places of the lists are measured; a score of 0 counts no digits here.
    const int glyph = Width(Image(ScoreDigitsImage)) / DigitGlyphs;
    widestRow = 0;
    // Both lists share one width, so the rows keep their edges when the page changes. A score that
    // changes later is not measured until Unload has cleared the flag.
    for (bool twoMinutes : {true, false})
        for (int place = 0; place < PlaceCount; ++place) {
            const int row = Width(Image(FirstPlaceLabelImage + place)) +
                            glyph * DecimalDigits(GetScoreAttackRecord(twoMinutes, place)) + RowGapRight;
            widestRow = std::max(widestRow, row);
        }
}

void CTaviskSTGRankingScreen::Unload() {
    ReleasePlane(&background);
    loaded = false;
}

void CTaviskSTGRankingScreen::DrawTitle(CFastPlane* target, int n, int m, bool twoMinutes) {
    if (n < 1) return;
    // As e goes from 0 to 65536 the title climbs from y 142 to 42 and fades in; at e = 32768 it is
    // at y 92 with opacity 127.
    const int e = Ease(n, m);
    const CFastPlane* title = TitleImage(twoMinutes);
    DrawAdditiveWithOpacity(target, title, (ScreenWidth - Width(title)) / 2,
                            TitleRise * (EaseOne - e) / EaseOne + TitleTop, e * 255 / EaseOne, nullptr, nullptr,
                            SkipDrawFlag);
}

void CTaviskSTGRankingScreen::DrawTitleSplit(CFastPlane* target, int n, int m, bool twoMinutes) {
    if (n < 1) return;
    const int e = Ease(n, m);
    const CFastPlane* title = TitleImage(twoMinutes);
    const int w = Width(title);
    const int left = (ScreenWidth - w) / 2;
    // The shift ends at the left margin: a title 400 wide starts at x 120, so even rows end at x
    // 240 and odd rows at 0, by then at opacity 0.
    const int shift = e * left / EaseOne;
    const int opacity = 255 - e * 255 / EaseOne;
    // Even rows go right, odd rows left: the title tears apart sideways.
    for (int row = 0; row < Height(title); ++row) {
        const RECT line{0, row, w, row + 1};
        DrawAdditiveWithOpacity(target, title, left + (row % 2 ? -shift : shift), TitleTop + row, opacity, &line,
                                nullptr, SkipDrawFlag);
    }
}

void CTaviskSTGRankingScreen::DrawRow(CFastPlane* target, int n, int m, bool twoMinutes, int place) {
    if (n < 1 || place < 0 || place >= PlaceCount) return;
    const int c = Ease(n, m);
    const int scale = RowStartScale - c * RowScaleRange / EaseOne;
    const int opacity = c * 255 / EaseOne;
    const CFastPlane* label = Image(FirstPlaceLabelImage + place);
    const int lh = Height(label);
    const SIZE labelSize{Width(label) * scale / 256, lh * scale / 256};
    // The unscaled label height is used, so a row zooms about a fixed line instead of drifting as
    // it shrinks. With a label 20 high, place 2 is centred on 2 * 52 + 10 + 132 = 246.
    const int middle = place * (lh + RowGap) + lh / 2 + RowsTop;
    const int rowWidth = widestRow * scale / 256;
    // Label and score close in on a centre at x 290 while the scale falls; the score ends at x +
    // rowWidth.
    const int x = (ScreenWidth - rowWidth) / 2 - RowShiftLeft;

    const CFastPlane* digits = Image(ScoreDigitsImage);
    const int glyphHeight = Height(digits) * scale / 256;
    DrawNumberRightAdditive(target, digits, GetScoreAttackRecord(twoMinutes, place), DigitGlyphs, x + rowWidth,
                            middle - glyphHeight / 2, opacity, scale, scale, SkipDrawFlag);
    DrawAdditiveWithOpacity(target, label, x, middle - labelSize.cy / 2, opacity, nullptr, &labelSize, SkipDrawFlag);
}

int CTaviskSTGRankingScreen::Update(int& frames, int& subState, int& page, CFastPlane* target) {
    Load();
    target->CopyBlit(background, 0, 0, nullptr, nullptr, SkipDrawFlag);
    if (subState == 0) {
        // Page -1 has no old page; pages -1 and 0 bring the 2-minute list, page 1 the other.
        if (page >= 0) {
            const bool oldTwoMinutes = page == 0;
            DrawTitleSplit(target, frames, PageChangeFrames, oldTwoMinutes);
            // Counting down from 20 plays the rows' entrance backwards; at frames 20 n is 0 and
            // nothing is drawn.
            for (int place = 0; place < PlaceCount; ++place)
                DrawRow(target, PageChangeFrames - frames, PageChangeFrames, oldTwoMinutes, place);
        }
        DrawTitle(target, frames, PageChangeFrames, page != 0);
        if (StepIfNotPaused(frames) > PageChangeFrames) {
            frames = 0;
            // The page turns only here, so during the change it still names the old list.
            page = page == 0 ? 1 : 0;
            subState = 1;
            RowCounters = RowEntrance;
        }
    } else if (subState == 1) {
        const bool twoMinutes = page == 0;
        DrawTitle(target, 1, 1, twoMinutes);
        for (int place = 0; place < PlaceCount; ++place) {
            DrawRow(target, RowCounters[place], RowFrames, twoMinutes, place);
            // Counted after drawing and held at 24, where the row rests at normal size. Row 4
            // starts at -40 and so needs 64 frames.
            if (RowCounters[place] < RowFrames) ++RowCounters[place];
        }
        if (Pushed(keymap::Shot)) {
            frames = 0;
            subState = 0;
        }
        if (Pushed(keymap::PowerUp)) return 1;
    }
    return 0;
}
