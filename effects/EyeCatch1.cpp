/*
 * Runs a cut-in picture through slide, drift and fade, and freezes play meanwhile. The constructor
 * registers the banner in EyeCatchBanner, holds the ship and sets both cut-in flags; the end of
 * phase 2 in Draw undoes the hold and the flags. Drawing needs a picture, but the phases advance
 * without one, so the release still comes.
 */
#include "effects/EyeCatch1.h"

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"

CTaviskSTGEyeCatch1* EyeCatchBanner = nullptr;

namespace {

constexpr std::int32_t BannerLayer = 2;
constexpr std::int32_t FlashFrames = 6;
constexpr std::int32_t SlideFrames = 20;
constexpr std::int32_t DriftFrames = 30;
constexpr std::int32_t Drift = 40;
constexpr std::int32_t FadeFrames = 12;

} // namespace

CTaviskSTGEyeCatch1::CTaviskSTGEyeCatch1(CFastPlane* picture) {
    EyeCatchBanner = this;
    EffectHost().HoldPlayerForCutIn(true);
    CutInFreezeFlag = 1;
    CutInShownFlag = 1;
    SetLayer(BannerLayer);
    SetImage(picture, nullptr);
    Width = SourceWidth();
    Height = SourceHeight();
}

CTaviskSTGEyeCatch1::~CTaviskSTGEyeCatch1() {
    // The test matters when a newer banner has already registered itself: the old one must not
    // clear its pointer.
    if (EyeCatchBanner == this) EyeCatchBanner = nullptr;
}

void CTaviskSTGEyeCatch1::Draw(CFastPlane* target) {
    const std::int32_t y = (PlayFieldHeight - Height) / 2;
    const std::int32_t centred = (PlayFieldWidth - Width) / 2;
    auto keyed = [&](std::int32_t x) {
        if (image && target) target->KeyedBlit(image, x, y, nullptr, nullptr, PlayFieldClip);
    };
    switch (Phase) {
    case 0:
        if (Counter < FlashFrames) EffectHost().FlashScreen(255 - Counter * 255 / FlashFrames);
        // The left edge goes from the field's right edge at Counter 0 to the centred position at
        // 20.
        keyed(PlayFieldWidth + (centred - PlayFieldWidth) * Counter / SlideFrames);
        AdvancePhase(Phase, Counter, SlideFrames);
        break;
    case 1:
        keyed(centred - Counter * Drift / DriftFrames);
        AdvancePhase(Phase, Counter, DriftFrames);
        break;
    case 2: {
        const std::int32_t alpha = 255 - Counter * 255 / FadeFrames;
        // Phase 1 ended 40 pixels left of centre; the fade starts there and covers 40 more.
        // Counter 12 gives alpha 0 and draws nothing.
        if (image && target && alpha > 0)
            target->KeyedBlendByAlpha(image, centred - Drift - Counter * Drift / FadeFrames, y,
                                      static_cast<std::uint8_t>(alpha), nullptr, nullptr, PlayFieldClip);
        // Stepped by hand because the release belongs to this one change of phase. The destructor
        // does not release, so a replaced banner leaves the new one's freeze alone.
        if (StepIfNotPaused(Counter) == FadeFrames + 1) {
            EffectHost().HoldPlayerForCutIn(false);
            CutInFreezeFlag = 0;
            CutInShownFlag = 0;
            Phase = Ended;
        }
        break;
    }
    default:
        Kill();
        if (EyeCatchBanner == this) EyeCatchBanner = nullptr;
        break;
    }
}

void ShowEyeCatch(CFastPlane* picture) {
    if (EyeCatchBanner) EyeCatchBanner->Kill();
    new CTaviskSTGEyeCatch1(picture);
}

bool NoEyeCatchShown() { return EyeCatchBanner == nullptr; }
