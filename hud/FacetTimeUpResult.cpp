/*
 * Stores a finished score-attack run and then plays its result screen. The constructor does the
 * bookkeeping and layout once: it copies the old top five before registering the new score, so the
 * rows show the ranking the run was measured against. Draw is a state machine on Phase and Counter
 * that paints a frame first and steps the counters afterwards, so the animation stands still while
 * the game is paused. DrawRows and DrawPulsing work on the positions laid out by the constructor.
 * Movement and fading use fixed-point factors in which 65536 means the whole way.
 */
#include "hud/FacetTimeUpResult.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "hud/HudHost.h"
#include "resources/DrawHelpers.h"
#include "save/Records.h"
#include "stage/Stage.h"

namespace {

constexpr std::int32_t HeadingImage = 129;
constexpr std::int32_t OutOfRankImage = 131;
constexpr std::int32_t ShortModeCaptionImage = 133;
constexpr std::int32_t LongModeCaptionImage = 134;
constexpr std::int32_t FirstRankLabelImage = 243;
constexpr std::int32_t NumberDigitsImage = 255;
constexpr std::int32_t NumberPlaneDigits = 8;

constexpr std::int32_t CentreX = PlayFieldWidth / 2;
constexpr std::int32_t CentreY = PlayFieldHeight / 2;
constexpr std::int32_t CaptionTop = 10;
constexpr std::int32_t RowGap = 20;      // label to number, and the stagger of the rows' slides
constexpr std::int32_t RowsBottom = 374;
constexpr std::int32_t PackedBottom = 334;
constexpr std::int32_t PackedGap = 10;
constexpr std::int32_t RowsShift = 35;   // the rows sit left of the centre
constexpr std::int32_t DroppedRecordSlide = 60;
constexpr std::int32_t HeadingRise = 96;

constexpr std::int32_t GatherFrames = 20;
constexpr std::int32_t CaptionFrames = 20;
constexpr std::int32_t HeadingRestFrames = 15;
constexpr std::int32_t HeadingLeaveFrames = 15;
constexpr std::int32_t RowFrames = 30;
constexpr std::int32_t PlaceFrames = 30;
constexpr std::int32_t PulseStep = 8;

void Add(CFastPlane* target, const CFastPlane* picture, std::int32_t x, std::int32_t y, std::int32_t opacity = 255,
         const SIZE* size = nullptr) {
    // A picture that could not be loaded is left out, so callers pass image pointers without
    // testing them.
    if (picture) DrawAdditiveWithOpacity(target, picture, x, y, opacity, nullptr, size, PlayFieldClip);
}

} // namespace

CTaviskSTGFacetTimeUpResult::CTaviskSTGFacetTimeUpResult(CTaviskSTGStage& stage) {
    CTaviskSTGHudHost& host = HudHost();
    Score = host.PlayerScore();
    for (std::size_t mark = 0; mark < stage.MinuteScores.size(); ++mark)
        RaiseMinuteMarkBest(static_cast<std::int32_t>(mark), stage.MinuteScores[mark]);

    SetLayer(0);
    Heading = host.GetImage(HeadingImage, false);
    ModeCaption = host.GetImage(stage.ShortMode ? ShortModeCaptionImage : LongModeCaptionImage, false);
    OutOfRankCaption = host.GetImage(OutOfRankImage, false);

    const CFastPlane* digits = host.GetImage(NumberDigitsImage, false);
    // The digit picture holds ten glyphs of equal width side by side, so a tenth of it is one
    // digit.
    const std::int32_t glyphWidth = digits ? digits->Width() / 10 : 0;
    std::int32_t widestLabel = 0;
    for (std::int32_t i = 0; i < Places; ++i) {
        // Must come before RegisterScoreAttackResult below, because DrawRows animates the old list
        // making room for the new score.
        Records[i] = GetScoreAttackRecord(stage.ShortMode, i);
        BuildNumberPlane(RecordPlanes[i], Records[i], RecordWidths[i], RecordHeights[i]);
        RankLabels[i] = host.GetImage(FirstRankLabelImage + i, false);
        widestLabel = std::max(widestLabel, PictureWidth(RankLabels[i]));
        MaxRowHeight = std::max({MaxRowHeight, PictureHeight(RankLabels[i]), RecordHeights[i]});
        // Negative counters delay the rows: they start at 0, -20, -40, -60 and -80, so each row
        // sets off 20 frames after the one above it. The fifth needs 80 + 30 = 110 unpaused frames
        // to arrive.
        RowCounter[i] = -RowGap * i;
    }
    MaxRowWidth = widestLabel + NumberPlaneDigits * glyphWidth + RowGap;
    BuildNumberPlane(ScorePlane, Score, ScoreWidth, ScoreHeight);

    // A place below Places is used as a zero-based row index, so the code tests Place < Places
    // before indexing with it.
    Place = stage.RegisterScoreAttackResult(Score);
    if (Place < Places) MaxRowWidth = std::max(MaxRowWidth, PictureWidth(RankLabels[Place]) + ScoreWidth + RowGap);
    if (stage.ShortMode && Score >= OpenLongModeScore) host.OpenLongScoreAttack();

    const std::int32_t captionHeight = PictureHeight(ModeCaption);
    // The height left over is shared among the gaps around the five rows. With a caption 54 high
    // and rows 40 high the gap is (374 - 200 - 54) / 6 = 20, the first row sits at 54 + 20 + 10 =
    // 84 and the next at 144. RowTargetY keeps these positions because phase 3 overwrites RowY
    // while packing.
    const std::int32_t gap = (RowsBottom - Places * MaxRowHeight - captionHeight) / (Places + 1);
    for (std::int32_t i = 0; i < Places; ++i) RowY[i] = RowTargetY[i] = captionHeight + gap + 10 + i * (MaxRowHeight + gap);
    RowX = (PlayFieldWidth - MaxRowWidth) / 2 - RowsShift;
    // Packing puts 10 pixels between rows, so the last packed row ends at 334 + 4 * 10 = 374,
    // which is RowsBottom again.
    PackedTop = PackedBottom - Places * MaxRowHeight;
}

// Renders a number once, so that a frame needs one blit for it and the score can be stretched as a
// whole while it pulses. Without the digit picture the width is 0 and nothing is drawn into the
// plane.
void CTaviskSTGFacetTimeUpResult::BuildNumberPlane(CFastPlane& plane, std::int32_t value, std::int32_t& width,
                                                   std::int32_t& height) const {
    const CFastPlane* digits = HudHost().GetImage(NumberDigitsImage, false);
    width = digits ? digits->Width() / 10 * NumberPlaneDigits : 0;
    height = PictureHeight(digits);
    plane.CreateBlank(width, height);
    plane.SetKeyColour(0);
    if (digits) DrawNumberRight(&plane, digits, value, 10, width, 0, 255, 256, 256, nullptr);
}

// Uses the packed position of the rows even while they are still moving, so the notice keeps one
// centre throughout. With a caption 50 high and PackedTop at 134 it is (10 + 50 + 134) / 2 = 97.
std::int32_t CTaviskSTGFacetTimeUpResult::GapCentreY() const {
    return (CaptionTop + PictureHeight(ModeCaption) + PackedTop) / 2;
}

// Draws the old top five, with s from 0 to 65536 telling how far the list has made room for the
// new score. For Place 1, record 0 stays, records 1 to 3 move down one row and record 4 leaves,
// while the rank labels stay put. The shift is computed afresh and not stored in RowY, so the end
// state needs s = 65536 on each later frame.
void CTaviskSTGFacetTimeUpResult::DrawRows(CFastPlane* target, std::int32_t s) {
    const std::int32_t right = RowX + MaxRowWidth;
    const bool ranked = Place < Places;
    for (std::int32_t i = 0; i < Places; ++i) {
        Add(target, RankLabels[i], RowX, RowY[i]);
        std::int32_t x = right - RecordWidths[i];
        std::int32_t y = RowY[i];
        std::int32_t opacity = 255;
        // Tested before the move-down case, which reads RowY[i + 1] and would run past the array
        // for the last row.
        if (ranked && i == Places - 1) {
            // The fifth record falls out of the list.
            x -= MulFixed(DroppedRecordSlide, s);
            opacity = 255 - MulFixed(255, s);
        } else if (ranked && i >= Place) {
            y += MulFixed(RowY[i + 1] - RowY[i], s);
        }
        Add(target, &RecordPlanes[i], x, y, opacity);
    }
}

void CTaviskSTGFacetTimeUpResult::DrawPulsing(CFastPlane* target, const CFastPlane* picture, std::int32_t width,
                                              std::int32_t height, std::int32_t centreX, std::int32_t centreY,
                                              std::int32_t amplitude) {
    const auto swing = [&](std::int32_t size, std::int32_t wave) {
        // The full swing is amplitude / 120 of the size, so amplitude 30 takes a width of 120
        // between 90 and 150. The product is 64-bit because 30 * 1200 * 65536 already exceeds a
        // 32-bit integer. Width follows the cosine and height the sine, so they do not peak
        // together.
        return size + static_cast<std::int32_t>(std::int64_t{amplitude} * size * wave / (RowFrames * 4 * 65536LL));
    };
    const SIZE size{swing(width, CosineOfStep(PulseAngle)), swing(height, SineOfStep(PulseAngle))};
    Add(target, picture, centreX - size.cx / 2, centreY - size.cy / 2, 255, &size);
}

// Phases 0, 1 and 3 move on through AdvancePhase, phase 2 moves on by its last row, and the
// default case is the steady end, which is not left.
void CTaviskSTGFacetTimeUpResult::Draw(CFastPlane* target) {
    const std::int32_t headingW = PictureWidth(Heading);
    const std::int32_t headingH = PictureHeight(Heading);
    const std::int32_t captionX = CentreX - PictureWidth(ModeCaption) / 2;
    const std::int32_t captionH = PictureHeight(ModeCaption);
    const std::int32_t scoreRestX = RowX + MaxRowWidth - ScoreWidth;
    switch (Phase) {
    case 0: {
        const std::int32_t s = QuarterSineEaseClamped(Counter, GatherFrames);
        struct Point {
            std::int32_t x, y;
        };
        // Three copies start just outside the top, left and right edges, given by their centres,
        // and meet in the middle of the field.
        const Point starts[] = {{CentreX, -headingH / 2}, {-headingW / 2, CentreY}, {PlayFieldWidth + headingW / 2, CentreY}};
        for (const Point& start : starts) {
            const std::int32_t x = start.x + MulFixed(CentreX - start.x, s);
            const std::int32_t y = start.y + MulFixed(CentreY - start.y, s);
            // The blit is a member call on target, so target is tested here along with the
            // picture.
            if (Heading && target)
                target->AddBlitWithAlpha(Heading, x - headingW / 2, y - headingH / 2, 128, nullptr, nullptr,
                                         PlayFieldClip);
        }
        AdvancePhase(Phase, Counter, GatherFrames);
        break;
    }
    case 1: {
        const std::int32_t s = QuarterSineEaseClamped(Counter, CaptionFrames);
        Add(target, Heading, CentreX - headingW / 2, CentreY - headingH / 2);
        // Starts exactly its own height above the field and ends at CaptionTop, since -captionH +
        // captionH + 10 = 10.
        Add(target, ModeCaption, captionX, -captionH + MulFixed(captionH + CaptionTop, s), MulFixed(255, s));
        AdvancePhase(Phase, Counter, CaptionFrames);
        break;
    }
    case 2: {
        if (Counter < HeadingRestFrames + HeadingLeaveFrames) {
            // Stays 0 for the first 15 frames, so the heading rests at full opacity, then grows to
            // 14 * 128 / 15 = 119 on the last frame drawn.
            const std::int32_t c = std::max(Counter - HeadingRestFrames, 0) * 128 / HeadingLeaveFrames;
            Add(target, Heading, CentreX - headingW / 2, CentreY - MulFixed(HeadingRise, SineOfStep(c)) - headingH / 2,
                MulFixed(255, CosineOfStep(c)));
        }
        Add(target, ModeCaption, captionX, CaptionTop);
        for (std::int32_t i = 0; i < Places; ++i) {
            if (RowCounter[i] < 0) continue;
            const std::int32_t s = QuarterSineEaseClamped(RowCounter[i], RowFrames);
            // Even rows come in from beyond the right edge and odd rows from beyond the left.
            const std::int32_t from = i % 2 == 0 ? PlayFieldWidth : -MaxRowWidth;
            const std::int32_t x = from + MulFixed(RowX - from, s);
            const std::int32_t opacity = MulFixed(255, s);
            Add(target, RankLabels[i], x, RowY[i], opacity);
            Add(target, &RecordPlanes[i], x + MaxRowWidth - RecordWidths[i], RowY[i], opacity);
        }
        for (std::int32_t& counter : RowCounter)
            if (counter < RowFrames) StepIfNotPaused(counter);
        StepIfNotPaused(Counter);
        // The last row started last with the same duration, so its arrival means that the others
        // are in place too.
        if (RowCounter[Places - 1] >= RowFrames) {
            Phase = 3;
            Counter = 0;
        }
        break;
    }
    case 3: {
        const std::int32_t s = QuarterSineEaseClamped(Counter, PlaceFrames);
        Add(target, ModeCaption, captionX, CaptionTop);
        // Only an unranked run packs the rows. RowY has to be updated before DrawRows reads it for
        // this frame.
        if (Place == NotRanked)
            for (std::int32_t i = 0; i < Places; ++i) {
                const std::int32_t packed = PackedTop + i * (MaxRowHeight + PackedGap);
                RowY[i] = RowTargetY[i] + MulFixed(packed - RowTargetY[i], s);
            }
        DrawRows(target, s);
        if (Place < Places) {
            // The score slides from the right edge into the row that DrawRows is clearing at the
            // same pace.
            Add(target, &ScorePlane, PlayFieldWidth + MulFixed(scoreRestX - PlayFieldWidth, s), RowY[Place],
                MulFixed(255, s));
        } else if (OutOfRankCaption) {
            // Shrinks the notice from double size (s = 0) to its own size (s = 65536); the
            // position is derived from the scaled size, so it shrinks about its centre.
            const std::int32_t scale = 2 * 65536 - s;
            const SIZE size{MulFixed(OutOfRankCaption->Width(), scale), MulFixed(OutOfRankCaption->Height(), scale)};
            Add(target, OutOfRankCaption, CentreX - size.cx / 2, GapCentreY() - size.cy / 2, MulFixed(255, s), &size);
        }
        AdvancePhase(Phase, Counter, PlaceFrames);
        break;
    }
    default: {
        Add(target, ModeCaption, captionX, CaptionTop);
        DrawRows(target, 65536);
        // Counter serves as the amplitude and stops at RowFrames, so the pulse swells up to its
        // full swing and then keeps it.
        if (Place < Places)
            DrawPulsing(target, &ScorePlane, ScoreWidth, ScoreHeight, scoreRestX + ScoreWidth / 2,
                        RowY[Place] + ScoreHeight / 2, Counter);
        else
            DrawPulsing(target, OutOfRankCaption, PictureWidth(OutOfRankCaption), PictureHeight(OutOfRankCaption), CentreX,
                        GapCentreY(), Counter);
        if (!IsGamePaused()) PulseAngle += PulseStep;
        if (Counter < RowFrames) StepIfNotPaused(Counter);
        break;
    }
    }
}
