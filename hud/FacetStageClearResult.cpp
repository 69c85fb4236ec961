/*
 * Turns the remaining shield and time into two bonuses, shows them on a sheet and pays their total
 * into the player's score. The constructor does the arithmetic and fetches the pictures; Draw is a
 * state machine that opens the heading (0 to 2), slides the numbers in (3), holds (4), pays in
 * portions (5 and 6), settles the rest (7), holds again (8) and closes (9). DrawHeading and
 * DrawNumbers take a step and a length, so the same code serves for moving and for resting. Total
 * is both the figure shown and the amount still owed.
 */
#include "hud/FacetStageClearResult.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "hud/HudHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

// Indexes into Pictures.
constexpr int HeadingLeft = 0;
constexpr int HeadingRight = 1;
constexpr int ShieldLabel = 2;
constexpr int TimeLabel = 3;
constexpr int TotalLabel = 4;
constexpr int Underline = 5;
constexpr int Signs = 6;
constexpr int Digits = 7;
constexpr int SecondsUnit = 8;
// Glyphs of the sign picture.
constexpr std::int32_t PercentSign = 0;
constexpr std::int32_t TimesSign = 1;
constexpr std::int32_t EqualsSign = 2;

constexpr std::int32_t PaymentSound = 12;
constexpr std::int32_t FramesPerSecond = 60;
constexpr std::int32_t CentreX = PlayFieldWidth / 2;
// The line the heading opens out of, and where it rests.
constexpr std::int32_t OpeningY = 180;
constexpr std::int32_t RestRise = 160;
constexpr std::int32_t RestY = OpeningY - RestRise;
constexpr std::int32_t ClosingRise = 20;
constexpr std::int32_t ShieldLabelY = 120;
// How far the labels slide in from the left, and the numbers from the right.
constexpr std::int32_t LabelSlide = 256;
constexpr std::int32_t NumberSlide = 320;

constexpr std::int32_t OpeningFrames = 20;
constexpr std::int32_t OpenFrames = 6;
constexpr std::int32_t HeadingFrames = 12;
constexpr std::int32_t NumbersFrames = 30;
constexpr std::int32_t StaticFrames = 45;
constexpr std::int32_t HoldFrames = 120;
constexpr std::int32_t ClosingFrames = 12;

} // namespace

CTaviskSTGFacetStageClearResult::CTaviskSTGFacetStageClearResult(std::int32_t shield, std::int32_t maxShield,
                                                                 std::int32_t timeLeft) {
    SetLayer(0);
    // At least 1, because the percentage divides by it.
    maxShield = std::max(1, maxShield);
    // Adding half the maximum rounds to the nearest percent: a shield of 2 out of 3 gives (1 +
    // 200) / 3 = 67.
    ShieldPercent = (maxShield / 2 + std::max(0, shield) * 100) / maxShield;
    ShieldBonus = ShieldPercent * ShieldRate;
    // Only whole seconds earn points: 119 frames left count as 1 second, and a negative time as 0.
    SecondsLeft = std::max(0, timeLeft) / FramesPerSecond;
    TimeBonus = SecondsLeft * TimeRate;
    Total = ShieldBonus + TimeBonus;

    CTaviskSTGHudHost& host = HudHost();
    for (std::int32_t i = 0; i < StageClearImageCount; ++i) Pictures[i] = host.GetImage(StageClearFirstImage + i, false);
    if (const CFastPlane* digits = Pictures[Digits]) DigitWidth = digits->Width() / 10, DigitHeight = digits->Height();
    if (const CFastPlane* signs = Pictures[Signs]) SignWidth = signs->Width() / 3, SignHeight = signs->Height();
    if (const CFastPlane* unit = Pictures[SecondsUnit]) UnitWidth = unit->Width(), UnitHeight = unit->Height();
}

CTaviskSTGFacetStageClearResult::~CTaviskSTGFacetStageClearResult() {
    CTaviskSTGHudHost& host = HudHost();
    // Drops the same run of image numbers that the constructor fetched, so the two loops have to
    // change together.
    for (std::int32_t i = 0; i < StageClearImageCount; ++i) host.DropImage(StageClearFirstImage + i);
}

namespace {

// A missing picture is simply not drawn, so callers need no check of their own.
void Add(CFastPlane* target, const CFastPlane* picture, std::int32_t x, std::int32_t y, std::int32_t opacity = 255,
         const RECT* source = nullptr, const SIZE* size = nullptr) {
    if (picture) DrawAdditiveWithOpacity(target, picture, x, y, opacity, source, size, PlayFieldClip);
}

} // namespace

// Opens the heading at step t of OpeningFrames, from a line of no width to both parts fully out.
// Its last step gives the same picture as step 0 of DrawHeading, so the phases join without a
// jump.
void CTaviskSTGFacetStageClearResult::DrawOpening(CFastPlane* target, std::int32_t t) {
    const CFastPlane* left = Pictures[HeadingLeft];
    const CFastPlane* right = Pictures[HeadingRight];
    const CFastPlane* line = Pictures[Underline];
    const std::int32_t s = QuarterSineEaseClamped(t, OpeningFrames);
    const std::int32_t opacity = t * 255 / OpeningFrames;
    const std::int32_t widest = std::max(PictureWidth(left), PictureWidth(right));

    const SIZE lineSize{MulFixed(widest, s), PictureHeight(line)};
    Add(target, line, CentreX - lineSize.cx / 2, OpeningY, 255, nullptr, &lineSize);
    // The left part rises out of the line, the right part comes out under it.
    const std::int32_t risen = MulFixed(PictureHeight(left), s);
    // Only the top rows are copied, with their lower edge held on the line; with 10 rows out, rows
    // 0 to 9 start at y 170.
    const RECT top{0, 0, PictureWidth(left), risen};
    Add(target, left, CentreX - PictureWidth(left) / 2, OpeningY - risen, opacity, &top);
    const std::int32_t shown = MulFixed(PictureHeight(right), s);
    // The right part shows its lowest rows first, so it seems to slide down from under the line
    // with its bottom row leading.
    const RECT bottom{0, PictureHeight(right) - shown, PictureWidth(right), PictureHeight(right)};
    Add(target, right, CentreX - PictureWidth(right) / 2, OpeningY + PictureHeight(line), opacity, &bottom);
}

// Moves the heading from where the opening left it to its resting place, at step a of b. b must be
// above 0, since the rises are divided by it; a equal to b gives the resting picture.
void CTaviskSTGFacetStageClearResult::DrawHeading(CFastPlane* target, std::int32_t a, std::int32_t b) {
    const CFastPlane* left = Pictures[HeadingLeft];
    const CFastPlane* right = Pictures[HeadingRight];
    const CFastPlane* line = Pictures[Underline];
    const std::int32_t done = std::clamp(a, 0, b);
    const std::int32_t s = QuarterSineEaseClamped(done, b);
    const std::int32_t widest = std::max(PictureWidth(left), PictureWidth(right));
    const std::int32_t lineWidth = PictureWidth(line);

    // The line goes from the width of the wider part to its own natural width.
    const SIZE lineSize{widest + MulFixed(lineWidth - widest, s), PictureHeight(line)};
    Add(target, line, CentreX - lineSize.cx / 2, OpeningY + MulFixed(PictureHeight(right) - RestRise, s), 255, nullptr,
        &lineSize);
    // Sideways the parts ease out to the two ends of the line, while upward they move evenly. At
    // the last step both have their top at OpeningY - RestRise, which is 20.
    const std::int32_t leftFrom = CentreX - PictureWidth(left) / 2;
    Add(target, left, leftFrom + MulFixed(CentreX - lineWidth / 2 - leftFrom, s),
        OpeningY - PictureHeight(left) + (PictureHeight(left) - RestRise) * done / b);
    const std::int32_t rightFrom = CentreX - PictureWidth(right) / 2;
    Add(target, right, rightFrom + MulFixed(CentreX + lineWidth / 2 - PictureWidth(right) - rightFrom, s),
        OpeningY + PictureHeight(line) - (PictureHeight(line) + RestRise) * done / b);
}

// Fades the heading while lifting it by ClosingRise: at t of 6 out of 12 the opacity is 128 and
// the rise 10.
void CTaviskSTGFacetStageClearResult::DrawClosingHeading(CFastPlane* target, std::int32_t t) {
    const CFastPlane* left = Pictures[HeadingLeft];
    const CFastPlane* right = Pictures[HeadingRight];
    const CFastPlane* line = Pictures[Underline];
    const std::int32_t c = std::min(t, ClosingFrames);
    const std::int32_t opacity = 255 - c * 255 / ClosingFrames;
    const std::int32_t rise = c * ClosingRise / ClosingFrames;
    const std::int32_t lineLeft = CentreX - PictureWidth(line) / 2;
    Add(target, line, lineLeft, RestY + PictureHeight(left) - rise, opacity);
    Add(target, left, lineLeft, RestY - rise, opacity);
    Add(target, right, CentreX + PictureWidth(line) / 2 - PictureWidth(right), RestY - rise, opacity);
}

// Slides the table in at step t of n. At 0 the number columns begin at the field's right edge and
// the labels end at x 0; at n the columns have come in by 320 and the labels by 256. Counting t
// down slides it out again.
void CTaviskSTGFacetStageClearResult::DrawNumbers(CFastPlane* target, std::int32_t t, std::int32_t n) {
    const CFastPlane* digits = Pictures[Digits];
    const CFastPlane* signs = Pictures[Signs];
    const std::int32_t s = QuarterSineEaseClamped(t, n);
    const std::int32_t x0 = PlayFieldWidth - MulFixed(NumberSlide, s);
    const std::int32_t lx = MulFixed(LabelSlide, s);
    // The first column holds three digits and the unit, rounded up to ten pixels.
    const std::int32_t m = (3 * DigitWidth + UnitWidth + 9) / 10 * 10;
    // This is the right edge of the rate, with room for three digits after the times sign;
    // bonusRight below leaves five digits after the equals sign.
    const std::int32_t e = x0 + m + SignWidth + 3 * DigitWidth;
    const std::int32_t bonusRight = e + SignWidth + 5 * DigitWidth;

    auto number = [&](std::int32_t value, std::int32_t rightEdge, std::int32_t y) {
        if (digits) DrawNumberRightAdditive(target, digits, value, 10, rightEdge, y, 255, 256, 256, PlayFieldClip);
    };
    auto sign = [&](std::int32_t k, std::int32_t x, std::int32_t y) {
        const RECT glyph{k * SignWidth, 0, (k + 1) * SignWidth, SignHeight};
        Add(target, signs, x, y, 255, &glyph);
    };
    auto label = [&](int index, std::int32_t y) {
        Add(target, Pictures[index], lx - PictureWidth(Pictures[index]), y);
    };
    // Both rows go through this helper and share the same columns, so their signs and right edges
    // line up.
    auto rateAndBonus = [&](std::int32_t rate, std::int32_t bonus, std::int32_t y) {
        sign(TimesSign, x0 + m, y);
        number(rate, e, y);
        sign(EqualsSign, e, y);
        number(bonus, bonusRight, y);
    };

    label(ShieldLabel, ShieldLabelY);
    const std::int32_t y1 = ShieldLabelY + 2 + PictureHeight(Pictures[ShieldLabel]);
    number(ShieldPercent, x0 + 3 * DigitWidth, y1);
    sign(PercentSign, x0 + 3 * DigitWidth, y1);
    rateAndBonus(ShieldRate, ShieldBonus, y1);

    label(TimeLabel, y1 + DigitHeight + 2);
    const std::int32_t y2 = y1 + DigitHeight + 2 + PictureHeight(Pictures[TimeLabel]) + 2;
    std::int32_t unitX = x0;
    if (digits) {
        // The seconds are set from the left, unlike the other numbers, so the unit has to follow
        // the number's measured width.
        DrawNumberAdditive(target, digits, SecondsLeft, 10, x0, y2, 255, 256, 256, PlayFieldClip);
        std::int32_t glyphW = 0, glyphH = 0, scaled[2];
        unitX += NumberWidth(digits, SecondsLeft, 10, glyphW, glyphH, 256, 256, scaled);
    }
    // The unit is placed by its bottom edge, so it stands on the digits' base line whatever its
    // height.
    Add(target, Pictures[SecondsUnit], unitX, y2 + DigitHeight - UnitHeight);
    rateAndBonus(TimeRate, TimeBonus, y2);

    const std::int32_t y3 = y2 + DigitHeight + 2;
    const CFastPlane* line = Pictures[Underline];
    // The line comes up from the field's bottom edge to y3, not in from the side.
    Add(target, line, CentreX - PictureWidth(line) / 2, PlayFieldHeight + MulFixed(y3 - PlayFieldHeight, s));
    const std::int32_t totalY = y3 + PictureHeight(line) + 2;
    label(TotalLabel, totalY);
    // At rest this right edge equals bonusRight, which puts the total in line under the two
    // bonuses.
    number(Total, PlayFieldWidth + MulFixed(m + 8 * DigitWidth + 2 * SignWidth - NumberSlide, s), totalY);
}

void CTaviskSTGFacetStageClearResult::Draw(CFastPlane* target) {
    CTaviskSTGHudHost& host = HudHost();
    const bool skip = host.IsSkipPushed();
    auto enter = [&](std::int32_t phase) {
        Phase = phase;
        Counter = 0;
    };
    // Leaves for `next` once the counter passes `limit`, or for `onSkip` at a press.
    auto advance = [&](std::int32_t limit, std::int32_t next, std::int32_t onSkip) {
        // A press wins over the counter and changes the phase at once, without stepping it.
        if (skip)
            enter(onSkip);
        else if (StepIfNotPaused(Counter) > limit)
            enter(next);
    };
    auto drawStatic = [&] {
        // Step 1 of 1 is the end position of both movements.
        DrawHeading(target, 1, 1);
        DrawNumbers(target, 1, 1);
    };
    switch (Phase) {
    case 0:
        DrawOpening(target, std::min(Counter, OpeningFrames));
        // A skip during phases 0 to 3 leads to the resting sheet of phase 4, not past it, so the
        // figures still appear before they are paid.
        advance(OpeningFrames, 1, 4);
        break;
    case 1:
        DrawOpening(target, OpeningFrames);
        advance(OpenFrames, 2, 4);
        break;
    case 2:
        DrawHeading(target, Counter, HeadingFrames);
        advance(HeadingFrames, 3, 4);
        break;
    case 3:
        DrawHeading(target, 1, 1);
        DrawNumbers(target, Counter, NumbersFrames);
        advance(NumbersFrames, 4, 4);
        break;
    case 4:
        drawStatic();
        advance(StaticFrames, 5, 5);
        break;
    case 5:
        drawStatic();
        // Nothing left to pay counts as paid, so the payment never waits on an empty total.
        if (skip || Total <= 0) {
            enter(7);
            break;
        }
        {
            // The last portion is whatever is left, so Total comes down to exactly 0. The sheet
            // was drawn just above, so the lower figure appears with the next Draw.
            const std::int32_t payment = std::min(Total, PointsPerPayment);
            Total -= payment;
            host.AddPlayerScore(payment);
            host.PlaySoundEffect(PaymentSound);
        }
        enter(6);
        break;
    case 6:
        drawStatic();
        // A limit of 0 ends this phase at the counter's first step, so a portion is paid on every
        // second Draw while the counter runs. A press goes to phase 7, which pays the remainder at
        // once.
        advance(0, 5, 7);
        break;
    case 7:
        // Pays what a skip left over, or adds 0 after a full countdown, so the player gets the
        // same points either way. Total is cleared before the drawing, so the sheet already shows
        // 0.
        host.AddPlayerScore(Total);
        Total = 0;
        drawStatic();
        enter(8);
        break;
    case 8:
        drawStatic();
        advance(HoldFrames, 9, 9);
        break;
    case 9:
        DrawClosingHeading(target, Counter);
        // Plays the table's entrance backwards, over 12 steps where the entrance took 30: the step
        // falls from 12 to 0 as Counter rises.
        DrawNumbers(target, ClosingFrames - Counter, ClosingFrames);
        advance(ClosingFrames, Done, Done);
        break;
    // Once Done is reached nothing is drawn or paid, and the phase no longer changes.
    default:
        break;
    }
}
