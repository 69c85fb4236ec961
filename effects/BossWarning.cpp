/*
 * Plays a timed warning of a caption and two moving tapes. The constructor fetches the pictures
 * and lays the tapes directly above and below the centred caption. Draw walks Phase from 0 (fade
 * in) through 1 to 3 (pulses) and 4 (fade out) to the end, with Counter as the frame within the
 * phase. Blink runs on across the phases and decides what shows on a frame.
 */
#include "effects/BossWarning.h"

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t CaptionImage = 13;
constexpr std::int32_t TapeImage = 14;
constexpr std::int32_t WarningSound = 9;
constexpr std::int32_t FadeInFrames = 20;
constexpr std::int32_t PulseFrames = 60;
constexpr std::int32_t FadeOutFrames = 12;
constexpr std::int32_t TapeStep = 3;
constexpr std::int32_t BlinkPeriod = 4;
constexpr std::int32_t BlinkLit = 2; // from this blink on the tapes show

} // namespace

CTaviskSTGBossWarning::CTaviskSTGBossWarning() {
    SetLayer(3);
    CTaviskSTGEffectHost& host = EffectHost();
    Caption = host.GetImage(CaptionImage, false);
    Tape = host.GetImage(TapeImage, false);
    // A missing picture counts as size 0, so the layout still works out and the phases run as
    // usual.
    const std::int32_t captionW = Caption ? Caption->Width() : 0;
    const std::int32_t captionH = Caption ? Caption->Height() : 0;
    CaptionX = (PlayFieldWidth - captionW) / 2;
    CaptionY = (PlayFieldHeight - captionH) / 2;
    if (Tape) Tape->QuerySize(TapeWidth, TapeHeight);
    TopTapeY = CaptionY - TapeHeight;
    BottomTapeY = CaptionY + captionH;
}

void CTaviskSTGBossWarning::DrawTapes(CFastPlane* target, std::int32_t opacity) {
    // The width test also protects the code below: a width of 0 would make both loops endless and
    // the remainder a division by zero.
    if (Blink < BlinkLit || !Tape || TapeWidth <= 0) return;
    // The upper tape runs right, the lower one left.
    for (std::int32_t x = TapeOffset > 0 ? TapeOffset - TapeWidth : 0; x < PlayFieldWidth; x += TapeWidth)
        DrawAdditiveWithOpacity(target, Tape, x, TopTapeY, opacity, nullptr, nullptr, PlayFieldClip);
    // With a width of 100 and an offset of 30 the upper tapes start at -70 and the lower ones at
    // -30, so both rows cover the left edge.
    for (std::int32_t x = -TapeOffset; x < PlayFieldWidth; x += TapeWidth)
        DrawAdditiveWithOpacity(target, Tape, x, BottomTapeY, opacity, nullptr, nullptr, PlayFieldClip);
    // Reached only on frames that show the tapes, so they move on two of every four frames. The
    // remainder keeps the offset below one tape width, where the pattern repeats.
    if (!IsGamePaused()) TapeOffset = (TapeOffset + TapeStep) % TapeWidth;
}

void CTaviskSTGBossWarning::Draw(CFastPlane* target) {
    auto caption = [&](std::int32_t opacity) {
        if (Caption) DrawAdditiveWithOpacity(target, Caption, CaptionX, CaptionY, opacity, nullptr, nullptr, PlayFieldClip);
    };
    switch (Phase) {
    case 0: {
        const std::int32_t opacity = Counter * 255 / FadeInFrames;
        DrawTapes(target, opacity);
        if (Blink < BlinkLit) caption(opacity);
        AdvancePhase(Phase, Counter, FadeInFrames);
        break;
    }
    case 1:
    case 2:
    case 3:
        DrawTapes(target, 255);
        if (!SoundPlayed) {
            SoundPlayed = true;
            EffectHost().PlaySoundEffect(WarningSound);
        }
        if (Blink >= BlinkLit && Caption) {
            caption(255);
            // The copy grows from once towards twice the caption's size around the field's centre
            // while it fades; at Counter 30 its opacity is 255 - 127 = 128.
            const std::int32_t scale = 65536 + QuarterSineEase(Counter, PulseFrames);
            const SIZE size{MulFixed(Caption->Width(), scale), MulFixed(Caption->Height(), scale)};
            DrawAdditiveWithOpacity(target, Caption, PlayFieldWidth / 2 - size.cx / 2, PlayFieldHeight / 2 - size.cy / 2,
                                    255 - Counter * 255 / PulseFrames, nullptr, &size, PlayFieldClip);
        }
        // Clearing the flag as the phase changes lets the next pulse play its sound once.
        if (AdvancePhase(Phase, Counter, PulseFrames)) SoundPlayed = false;
        break;
    case 4: {
        const std::int32_t opacity = 255 - Counter * 255 / FadeOutFrames;
        DrawTapes(target, opacity);
        if (Blink < BlinkLit) caption(opacity);
        AdvancePhase(Phase, Counter, FadeOutFrames);
        break;
    }
    default:
        Kill();
        break;
    }
    if (!IsGamePaused()) Blink = (Blink + 1) % BlinkPeriod;
}
