/*
 * Animates one picture over the centre of the field in eight timed phases. Draw starts with four
 * copies spiralling inwards, then alternates three shrinking pulses with three rests, and at last
 * splits the picture into two fading copies. Phase and Counter carry the state between draws, and
 * eased fractions of 65536 drive sizes, angles and opacities.
 */
#include "effects/FacetHurryUp.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t HurryUpImage = 106;
constexpr std::int32_t CentreX = PlayFieldWidth / 2;
constexpr std::int32_t CentreY = PlayFieldHeight / 2;

constexpr std::int32_t SpiralFrames = 40;
constexpr std::int32_t SpiralRadius = 320;
// Where the four spiralling copies start, in cosine-table steps: the four diagonals.
constexpr std::int32_t SpiralStarts[] = {320, 448, 64, 192};
constexpr std::int32_t PulseFrames = 40;
constexpr std::int32_t RestFrames = 20;
constexpr std::int32_t SplitFrames = 30;
constexpr std::int32_t SplitDistance = 200;

} // namespace

CTaviskSTGFacetHurryUp::CTaviskSTGFacetHurryUp() {
    SetLayer(0);
    SetImage(EffectHost().GetImage(HurryUpImage, true), nullptr);
    Width = SourceWidth();
    Height = SourceHeight();
}

void CTaviskSTGFacetHurryUp::Draw(CFastPlane* target) {
    // The picture at a scale of `scale` / 65536, centred on the field.
    auto centred = [&](std::int32_t cx, std::int32_t cy, std::int32_t scale, std::int32_t opacity) {
        if (!image) return;
        const SIZE size{MulFixed(Width, scale), MulFixed(Height, scale)};
        DrawAdditiveWithOpacity(target, image, cx - size.cx / 2, cy - size.cy / 2, opacity, nullptr, &size,
                                PlayFieldClip);
    };
    switch (Phase) {
    case 0: {
        // The limit keeps the radius from going negative. At c = 10 it is 30 * 320 / 40 = 240, and
        // at 40 it is 0, where the copies meet in the centre.
        const std::int32_t c = std::min(Counter, SpiralFrames);
        if (c > 0) {
            const std::int32_t r = (SpiralFrames - c) * SpiralRadius / SpiralFrames;
            // Full ease gives CosineSteps, so each copy makes one whole turn and ends on the
            // diagonal it started from.
            const std::int32_t turn = MulFixed(CosineSteps, QuarterSineEase(c, SpiralFrames));
            for (std::int32_t start : SpiralStarts) {
                const std::int32_t a = start + turn;
                centred(CentreX + MulFixed(r, CosineOfStep(a)), CentreY + MulFixed(r, SineOfStep(a)), 65536, 128);
            }
        }
        AdvancePhase(Phase, Counter, SpiralFrames);
        break;
    }
    case 1:
    case 3:
    case 5: {
        const std::int32_t t = std::clamp(Counter, 0, PulseFrames);
        const std::int32_t d = QuarterSineEase(t, PulseFrames);
        // The picture shrinks from double to normal size, which is what the rest phase after it
        // shows, so the change is seamless.
        centred(CentreX, CentreY, 2 * 65536 - d, 255);
        // An echo stays at double size and fades as the picture shrinks. At t = 0 it would lie
        // exactly on the picture and, being additive, brighten it, so it is left out.
        if (t > 0) centred(CentreX, CentreY, 2 * 65536, MulFixed(255, 65536 - d));
        AdvancePhase(Phase, Counter, PulseFrames);
        break;
    }
    case 2:
    case 4:
    case 6:
        centred(CentreX, CentreY, 65536, 255);
        AdvancePhase(Phase, Counter, RestFrames);
        break;
    case 7:
        if (Counter == 0) {
            centred(CentreX, CentreY, 65536, 255);
        } else if (Counter < SplitFrames && image) {
            const std::int32_t d = QuarterSineEase(Counter, SplitFrames);
            // Each copy starts from half strength, so that the two together about match the single
            // picture at 255 on the frame before. At d = 32768 each has opacity 64 and stands 100
            // pixels from the centre.
            const std::int32_t opacity = 128 - MulFixed(128, d);
            const std::int32_t apart = MulFixed(SplitDistance, d);
            const std::int32_t top = CentreY - Height / 2;
            DrawAdditiveWithOpacity(target, image, CentreX - Width / 2 - apart, top, opacity, nullptr, nullptr,
                                    PlayFieldClip);
            DrawAdditiveWithOpacity(target, image, CentreX - Width / 2 + apart, top, opacity, nullptr, nullptr,
                                    PlayFieldClip);
        }
        AdvancePhase(Phase, Counter, SplitFrames);
        break;
    default:
        Kill();
        break;
    }
}
