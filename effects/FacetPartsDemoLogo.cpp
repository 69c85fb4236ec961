/*
 * Draws one picture sliding in against the field's right edge. The constructor and destructor pair
 * GetImage with DropImage on the same id, and Draw both paints and advances the counter.
 */
#include "effects/FacetPartsDemoLogo.h"

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {
constexpr std::int32_t DemoLogoImage = 0;
} // namespace

CTaviskSTGFacetPartsDemoLogo::CTaviskSTGFacetPartsDemoLogo() {
    SetLayer(0);
    SetImage(EffectHost().GetImage(DemoLogoImage, false), nullptr);
}

CTaviskSTGFacetPartsDemoLogo::~CTaviskSTGFacetPartsDemoLogo() { EffectHost().DropImage(DemoLogoImage); }

void CTaviskSTGFacetPartsDemoLogo::Draw(CFastPlane* target) {
    if (Counter >= 1 && image) {
        const std::int32_t s = QuarterSineEase(Counter, SlideFrames);
        DrawAdditiveWithOpacity(target, image, PlayFieldWidth - MulFixed(SourceWidth(), s), 0, MulFixed(255, s),
                                nullptr, nullptr, PlayFieldClip);
    }
    // The counter stops at SlideFrames, so later frames keep drawing the end position.
    if (Counter < SlideFrames) StepIfNotPaused(Counter);
}
