/*
 * Draws the score flush right at the bottom of the field and places the clock to the left of it,
 * so the clock's corner shifts as the score grows. Draw handles the last-seconds beeps in every
 * phase, then switches on Phase: 0 to 3 are the entrance, anything later is the running clock or
 * the blinking picture. The stage's ClockHeld flag ties the two together: the constructor sets it
 * for a score attack and the end of phase 3 clears it. ClockWidth and DrawClock must agree on
 * glyph size and count, since the entrance centres the clock by one and draws it by the other.
 */
#include "hud/FacetPartsTimeAndScore.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "hud/HudHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"
#include "stage/Stage.h"

namespace {

constexpr std::int32_t ScoreDigitsImage = 1;
constexpr std::int32_t TimeDigitsImage = 4;
constexpr std::int32_t TimeUpImage = 12;
constexpr std::int32_t TimeLimitCaptionImage = 130;
constexpr std::int32_t BeepSound = 18;
constexpr std::int32_t TimeLimitSound = 13;
constexpr std::int32_t TimeGlyphs = 11;
constexpr std::int32_t ColonGlyph = 10;

constexpr std::int32_t FramesPerSecond = 60;
constexpr std::int32_t FramesPerMinute = 3600;
constexpr std::int32_t BeepFrom = 600;

// The entrance: a pause, the caption fading in while it rises, a hold, the move into the
// corner. Each phase ends once its counter passes the limit.
constexpr std::int32_t EntranceWait = 32;
constexpr std::int32_t EntranceSlide = 30;
constexpr std::int32_t EntranceHold = 30;
constexpr std::int32_t CaptionRestY = 224;
constexpr std::int32_t CaptionRise = 80;
constexpr std::int32_t CaptionLeaveRise = 50;
constexpr std::int32_t LargeScale = 1024; // four times, in 1/256
constexpr std::int32_t NaturalScale = 256;
constexpr std::int32_t BlinkPeriod = 60;
constexpr std::int32_t BlinkOn = 30;

// Zero counts as one digit, matching the do-while in DrawClock that still prints a 0 when no full
// minute is left.
std::int32_t DigitCount(std::int32_t value) {
    std::int32_t digits = 1;
    while (value >= 10) value /= 10, ++digits;
    return digits;
}

void Add(CFastPlane* target, const CFastPlane* picture, std::int32_t x, std::int32_t y, std::int32_t opacity) {
    if (picture) DrawAdditiveWithOpacity(target, picture, x, y, opacity, nullptr, nullptr, PlayFieldClip);
}

} // namespace

CTaviskSTGFacetPartsTimeAndScore::CTaviskSTGFacetPartsTimeAndScore(CTaviskSTGStage& stage) : Stage(&stage) {
    SetLayer(0);
    BeepPending.fill(true);
    TimeDigits = HudHost().GetImage(TimeDigitsImage, false);
    Phase = stage.ScoreAttack ? 0 : Running;
    // Within this class only the end of phase 3 in Draw releases this hold, so every way through
    // the entrance has to pass there.
    if (stage.ScoreAttack) stage.ClockHeld = true;
}

std::int32_t CTaviskSTGFacetPartsTimeAndScore::ShownTime() const { return std::max(0, Stage->TimeLeft); }

std::int32_t CTaviskSTGFacetPartsTimeAndScore::ClockWidth(std::int32_t scale) const {
    if (!TimeDigits) return 0;
    // The glyph width is rounded down before it is multiplied, as in DrawClock, so the two widths
    // match to the pixel.
    const std::int32_t glyph = TimeDigits->Width() / TimeGlyphs * scale / NaturalScale;
    // The three fixed glyphs are the colon and two seconds digits; at 36000 frames the minutes are
    // 10, which makes five glyphs in all.
    return glyph * (3 + DigitCount(ShownTime() / FramesPerMinute));
}

// Lays the glyphs from right to left, each one moving x back by a scaled glyph width: 4500 frames
// give 5, 1, the colon and 1, which reads 1:15.
void CTaviskSTGFacetPartsTimeAndScore::DrawClock(CFastPlane* target, std::int32_t right, std::int32_t top,
                                                 std::int32_t scale, std::int32_t opacity) const {
    if (!TimeDigits) return;
    const std::int32_t gt = TimeDigits->Width() / TimeGlyphs;
    const std::int32_t ht = TimeDigits->Height();
    const SIZE size{gt * scale / NaturalScale, ht * scale / NaturalScale};
    std::int32_t x = right;
    auto glyph = [&](std::int32_t k) {
        x -= size.cx;
        const RECT source{k * gt, 0, (k + 1) * gt, ht};
        DrawAdditiveWithOpacity(target, TimeDigits, x, top, opacity, &source, &size, PlayFieldClip);
    };
    const std::int32_t time = ShownTime();
    const std::int32_t seconds = time / FramesPerSecond % 60;
    glyph(seconds % 10);
    glyph(seconds / 10);
    glyph(ColonGlyph);
    std::int32_t minutes = time / FramesPerMinute;
    do {
        glyph(minutes % 10);
        minutes /= 10;
    } while (minutes > 0);
}

void CTaviskSTGFacetPartsTimeAndScore::Draw(CFastPlane* target) {
    CTaviskSTGHudHost& host = HudHost();

    // The score ends at the field's right edge; the clock ends one glyph left of it.
    std::int32_t right = PlayFieldWidth;
    if (CFastPlane* digits = host.GetImage(ScoreDigitsImage, false)) {
        const std::int32_t top = PlayFieldHeight - digits->Height();
        const std::int32_t left = DrawNumberRightAdditive(target, digits, host.PlayerScore(), 10, PlayFieldWidth, top,
                                                          255, NaturalScale, NaturalScale, PlayFieldClip);
        right = left - digits->Width() / 10;
    }

    const std::int32_t time = Stage->TimeLeft;
    // The raw time is tested here, not ShownTime, so a negative clock stays out of the array; 600
    // gives index 10, the last of the eleven.
    if (time <= BeepFrom && time >= 0) {
        const std::int32_t second = time / FramesPerSecond;
        if (BeepPending[second]) {
            // Clearing the flag keeps the beep to one per second, although the same second lasts
            // many frames, and longer still while the clock is held.
            BeepPending[second] = false;
            host.PlaySoundEffect(BeepSound);
        }
    }

    const std::int32_t ht = TimeDigits ? TimeDigits->Height() : 0;
    // Only phases 1 to 3 use the caption; if it is null its height counts as 0 and the clock moves
    // up into its place.
    CFastPlane* caption = Phase >= 1 && Phase <= 3 ? host.GetImage(TimeLimitCaptionImage, false) : nullptr;
    const std::int32_t captionX = caption ? (PlayFieldWidth - caption->Width()) / 2 : 0;
    const std::int32_t captionH = caption ? caption->Height() : 0;
    switch (Phase) {
    case 0:
        AdvancePhase(Phase, Counter, EntranceWait);
        break;
    case 1: {
        const std::int32_t t = Counter;
        const std::int32_t e = QuarterSineEase(t, EntranceSlide);
        const std::int32_t opacity = t * 255 / EntranceSlide;
        // As e grows to 65536 the caption climbs from 304 to its rest at 224, and the clock hangs
        // below it by the caption's height.
        const std::int32_t top = CaptionRestY + MulFixed(CaptionRise, 65536 - e);
        Add(target, caption, captionX, top, opacity);
        const std::int32_t width = ClockWidth(LargeScale);
        // DrawClock wants a right edge, so the left edge is found from the centre first and the
        // full width added back; this loses no pixel when the width is odd.
        DrawClock(target, PlayFieldWidth / 2 - width / 2 + width, top + captionH, LargeScale, opacity);
        if (AdvancePhase(Phase, Counter, EntranceSlide)) host.PlaySoundEffect(TimeLimitSound);
        break;
    }
    case 2: {
        Add(target, caption, captionX, CaptionRestY, 255);
        const std::int32_t width = ClockWidth(LargeScale);
        DrawClock(target, PlayFieldWidth / 2 - width / 2 + width, CaptionRestY + captionH, LargeScale, 255);
        AdvancePhase(Phase, Counter, EntranceHold);
        break;
    }
    case 3: {
        const std::int32_t t = Counter;
        const std::int32_t e = QuarterSineEase(t, EntranceSlide);
        Add(target, caption, captionX, CaptionRestY - MulFixed(CaptionLeaveRise, e), 255 - t * 255 / EntranceSlide);
        // The size shrinks evenly while the position is eased: t of 15 gives 1024 - 15 * 768 / 30
        // = 640, two and a half times.
        const std::int32_t scale = LargeScale - t * (LargeScale - NaturalScale) / EntranceSlide;
        const std::int32_t y0 = CaptionRestY + captionH;
        const std::int32_t y1 = PlayFieldHeight - ht;
        // This is the centre of the running clock's place, worked out anew each frame, so the move
        // still lands there if the score gets wider meanwhile.
        const std::int32_t restCentre = right - ClockWidth(NaturalScale) / 2;
        const std::int32_t centre = PlayFieldWidth / 2 + MulFixed(restCentre - PlayFieldWidth / 2, e);
        const std::int32_t width = ClockWidth(scale);
        DrawClock(target, centre - width / 2 + width, y0 + MulFixed(y1 - y0, e), scale, 255);
        // The hold ends with the step that brings the clock to its corner at natural size, just
        // before the running branch takes over.
        if (AdvancePhase(Phase, Counter, EntranceSlide)) Stage->ClockHeld = false;
        break;
    }
    default:
        if (time > 0) {
            DrawClock(target, right, PlayFieldHeight - ht, NaturalScale, 255);
        } else {
            // Blink cycles through 0 to 59 and the picture shows while it is below 30, half of
            // each cycle.
            Blink = (Blink + 1) % BlinkPeriod;
            CFastPlane* timeUp = host.GetImage(TimeUpImage, false);
            if (Blink < BlinkOn && timeUp)
                Add(target, timeUp, right - timeUp->Width(), PlayFieldHeight - timeUp->Height(), 255);
        }
        break;
    }
}
