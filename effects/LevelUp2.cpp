/*
 * Moves a picture and a caption across the field in opposite directions, with one speed, one
 * opacity and one counter shared by both. Draw does everything: it paints with the values the
 * previous call left, then moves and counts unless the game is paused, then applies the phase
 * rules to the new counter. It takes the phase forward from 0 to 3.
 */
#include "effects/LevelUp2.h"

#include <algorithm>

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t CaptionImage = 103;
constexpr std::int32_t LevelUpSound = 33;
constexpr std::int32_t WipeInFrames = 24;
constexpr std::int32_t FadeFrom = 20;
constexpr std::int32_t FadeFrames = 40;
constexpr std::int32_t FlyOffFrames = 24;
constexpr std::int32_t FlashFrames = 12;
constexpr std::int32_t SlowestSpeed = 2;
constexpr std::int32_t AdditiveWithAlpha = 4; // the wipe's draw mode

} // namespace

CTaviskSTGLevelUp2::CTaviskSTGLevelUp2(CFastPlane* picture) : Picture(picture) {
    SetLayer(3);
    Caption = EffectHost().GetImage(CaptionImage, false);
}

void CTaviskSTGLevelUp2::Draw(CFastPlane* target) {
    if (Picture) {
        DrawWithOpacity(target, Picture, PictureX - Picture->Width() / 2, (PlayFieldHeight - Picture->Height()) / 2,
                        Opacity, nullptr, nullptr, PlayFieldClip);
    }
    if (Caption && target) {
        const std::int32_t x = CaptionX - Caption->Width() / 2;
        const std::int32_t y = PlayFieldHeight - Caption->Height();
        const std::uint8_t alpha = static_cast<std::uint8_t>(std::clamp(Opacity, 0, 255));
        if (Phase == 0)
            DrawWipeInFromRight(target, Caption, x, y, Counter * 256 / WipeInFrames, AdditiveWithAlpha, alpha);
        else
            DrawWipeInFromLeft(target, Caption, x, y, Opacity * 256 / 255, AdditiveWithAlpha, alpha);
    }

    if (!IsGamePaused()) {
        // Speed falls from 26 to 2 in the first 24 steps, which carries the picture 348 pixels,
        // from 664 to 316, and the caption from -24 to 324.
        PictureX -= Speed;
        CaptionX += Speed;
        Speed = std::max(SlowestSpeed, Phase == 2 ? Speed + 1 : Speed - 1);
        ++Counter;
        if (FlashCount < FlashFrames) {
            // The first frame fills the field white, then a fading grey is added.
            const std::int32_t level = 255 - FlashCount * 255 / FlashFrames;
            // The multiplication copies the level into three bytes: 234 on the second frame gives
            // 0xEAEAEA.
            EffectHost().FlashPlayField(level * 0x010101);
            ++FlashCount;
        }
    }

    auto enter = [&](std::int32_t phase) {
        Phase = phase;
        Counter = 0;
    };
    switch (Phase) {
    case 0:
        if (Counter > WipeInFrames) {
            enter(1);
            EffectHost().PlaySoundEffect(LevelUpSound);
        }
        break;
    case 1:
        // Still 255 at counter 20, 128 at 30 and 0 at 40. The same value drives the caption's wipe
        // in this phase.
        if (Counter >= FadeFrom) Opacity = std::max(0, (FadeFrom - Counter) * 255 / FadeFrom + 255);
        if (Counter > FadeFrames) enter(2);
        break;
    case 2:
        Opacity = 0;
        if (Counter > FlyOffFrames) enter(3);
        break;
    default:
        Opacity = 0;
        break;
    }
}
