/*
 * Shows the player's experience as a bar with a level picture, and plays the gain and level-up
 * captions over it. Draw advances the animation as well as drawing it, so its pace is one step per
 * call: the gain caption shrinks into place, then the bar fills toward Target, and reaching it
 * with FlashPending set starts the level-up caption. IsDone tells when all of this has run out.
 * With a mode picture, that picture is drawn in place of the bar.
 */
#include "hud/FacetExpBar.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "hud/HudHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t FirstBarImage = 96; // bar, top-level bar, gain caption, level-up caption
constexpr std::int32_t ModeImage = 19;
// Level n shows image 334 + n (335..354 for levels 1 to 20).
constexpr std::int32_t LevelImageBase = 334;
constexpr std::int32_t LevelX = 471;
constexpr std::int32_t FullFill = 256;
constexpr std::int32_t FillPerFrame = 5;
constexpr std::int32_t GrowSound = 11;
constexpr std::int32_t LevelUpGrowFrames = 20;

// Indexes into Pictures.
constexpr int Bar = 0;
constexpr int TopBar = 1;
constexpr int GainCaption = 2;
constexpr int LevelUpCaption = 3;

} // namespace

std::int32_t ExpBarFill(std::int32_t exp, std::int32_t needed) {
    // Scales to 0..256 for exp within needed: 50 of 200 gives 64. The product is 64-bit so it
    // can't overflow, and a needed of 0 divides by 1.
    return static_cast<std::int32_t>(std::int64_t{exp} * FullFill / std::max(1, needed));
}

CTaviskSTGFacetExpBar::CTaviskSTGFacetExpBar(bool scoreAttack) {
    SetLayer(0);
    SetPos(BarX, BarY);
    CTaviskSTGHudHost& host = HudHost();
    for (int i = 0; i < static_cast<int>(Pictures.size()); ++i) Pictures[i] = host.GetImage(FirstBarImage + i, true);
    Level = host.PlayerLevel();
    // All three start equal, so the bar opens at the player's present fill with nothing to
    // animate.
    Current = Shown = Target = ExpBarFill(host.PlayerExp(), host.PlayerExpToNextLevel());
    if (scoreAttack) ModePicture = host.GetImage(ModeImage, false);
}

CTaviskSTGFacetExpBar::~CTaviskSTGFacetExpBar() { HudHost().DropImage(ModeImage); }

// The level-up timer counts as finished either below 0, when no caption was started, or once past
// its full length.
bool CTaviskSTGFacetExpBar::IsDone() const {
    return Appeared && Current >= Target && PopDelay <= 0 && !FlashPending && EaseCounter >= EaseFrames &&
           (LevelUpTimer < 0 || LevelUpTimer > LevelUpCaptionFrames);
}

void CTaviskSTGFacetExpBar::Draw(CFastPlane* target) {
    CTaviskSTGHudHost& host = HudHost();
    // Growth waits for the gain caption to end. Steps are 5, the last one cut short: from 64 to 72
    // goes 69, 72.
    if (Appeared && Current < Target) {
        Current = std::min(Current + FillPerFrame, Target);
        if (Current == Target && FlashPending) {
            LevelUpTimer = 0;
            FlashPending = false;
        }
    }
    if (ModePicture) {
        if (target)
            target->CopyBlit(ModePicture, PlayFieldWidth - ModePicture->Width(), PlayFieldHeight, nullptr, nullptr,
                             HudPanelClip);
        return;
    }

    const CFastPlane* bar = Pictures[Bar];
    const std::int32_t w = bar ? bar->Width() : 0;
    const std::int32_t h = bar ? bar->Height() : 0;
    if (EaseCounter >= 0) {
        // Shown runs ahead of Current, covering the eased share of what is left: at 100 of 200
        // with the ease at half, it is 150. The counter stops at EaseFrames, which IsDone waits
        // for.
        Shown = Current + MulFixed(Target - Current, QuarterSineEase(EaseCounter, EaseFrames));
        EaseCounter = std::min(EaseCounter + 1, EaseFrames);
    }
    if (host.IsDemo()) Shown = 0;
    if (target) {
        if (Level < TopLevel) {
            // Cuts the source picture, not its scale: a Shown of 128 draws the left half.
            const RECT filled{0, 0, Shown * w / FullFill, h};
            if (bar) target->CopyBlit(bar, BarX, BarY, &filled, nullptr, HudPanelClip);
        } else if (Pictures[TopBar]) {
            target->CopyBlit(Pictures[TopBar], BarX, BarY, nullptr, nullptr, HudPanelClip);
        }
        // Only levels 0 to 20 have a picture.
        if (Level >= 0 && Level <= TopLevel)
            if (CFastPlane* level = host.GetImage(LevelImageBase + Level, true))
                target->CopyBlit(level, LevelX, BarY, nullptr, nullptr, HudPanelClip);
    }

    const std::int32_t centreX = BarX + w / 2;
    const std::int32_t centreY = BarY + h / 2;
    // scale in 1/256.
    auto caption = [&](const CFastPlane* picture, std::int32_t scale, std::int32_t opacity) {
        if (!picture) return;
        const SIZE size{picture->Width() * scale / 256, picture->Height() * scale / 256};
        DrawAdditiveWithOpacity(target, picture, centreX - size.cx / 2, centreY - size.cy / 2, opacity, nullptr, &size,
                                SkipDrawFlag);
    };
    if (PopDelay > 0) {
        const std::int32_t s = QuarterSineEase(PopFrames - PopDelay, PopFrames);
        // From twice its size down to its size.
        caption(Pictures[GainCaption], 256 + (65536 - s) * 256 / 65536, s * 255 / 65536);
        // The caption's last frame releases the growth above, from the next Draw on; CanGrow
        // decides only the sound.
        if (--PopDelay == 0) {
            if (CanGrow) host.PlaySoundEffect(GrowSound);
            Appeared = true;
            EaseCounter = 0;
        }
    }
    if (LevelUpTimer >= 0) {
        // Read only once the caption runs, so the old level's picture stays up while the bar
        // fills.
        Level = host.PlayerLevel();
        // Size and opacity stop growing at 20 frames while the timer runs on: at 10 the opacity is
        // 127, from 20 on 255.
        const std::int32_t grown = std::min(LevelUpTimer, LevelUpGrowFrames);
        const std::int32_t s = QuarterSineEase(grown, LevelUpGrowFrames);
        if (const CFastPlane* picture = Pictures[LevelUpCaption]) {
            const SIZE size{MulFixed(picture->Width(), s), MulFixed(picture->Height(), s)};
            DrawAdditiveWithOpacity(target, picture, centreX - size.cx / 2, centreY - size.cy / 2,
                                    grown * 255 / LevelUpGrowFrames, nullptr, &size, SkipDrawFlag);
        }
        ++LevelUpTimer;
    }
}
