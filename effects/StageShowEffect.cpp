/*
 * Plays a picture through three timed phases: opening, holding and closing. Draw does all the
 * work: it paints for the current phase and counter, then advances the counter unless the game is
 * frozen, and the counter starts again at 0 with each new phase. Painting and timing are separate,
 * so the phases run on when there is nothing to draw.
 */
#include "effects/StageShowEffect.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

constexpr std::int32_t PhaseFrames[] = {20, 60, 20};
constexpr std::int32_t VoiceFrame = 10;
// Pictures lower than half the field grow to the field's height as they close; taller ones double.
constexpr std::int32_t FullZoomHeight = PlayFieldHeight / 2;

} // namespace

CTaviskSTGStageShowEffect::CTaviskSTGStageShowEffect(std::int32_t imageId, std::int32_t centreX, std::int32_t centreY,
                                                     std::int32_t counter, std::int32_t sound)
    : CentreX(centreX), CentreY(centreY), Counter(counter), Sound(sound) {
    SetLayer(3);
    SetImage(EffectHost().GetImage(imageId, false), nullptr);
    Width = SourceWidth();
    Height = SourceHeight();
    // A picture a quarter as high as the field gets 4 * 64 - 64 = 192, which with the 64 added in
    // Draw makes four times its height. The test for 0 guards the division.
    if (Height > 0 && Height < FullZoomHeight) Zoom = PlayFieldHeight * 64 / Height - 64;
}

void CTaviskSTGStageShowEffect::Draw(CFastPlane* target) {
    // This must come first: PhaseFrames has three entries and is indexed by Phase at the end.
    if (Phase >= Ended) {
        Kill();
        return;
    }
    const bool visible = image && Width > 0 && Height > 0;
    const std::int32_t top = CentreY - Height / 2;
    if (Counter >= 0) {
        switch (Phase) {
        case 0: {
            // The middle of the picture, its outer columns smeared to the field's edges.
            const std::int32_t revealed = Counter * Width / PhaseFrames[0];
            const std::int32_t from = Width / 2 - revealed / 2;
            const std::int32_t left = CentreX - revealed / 2;
            const std::int32_t right = left + revealed;
            if (visible) {
                const RECT middle{from, 0, from + revealed, Height};
                if (revealed > 0)
                    DrawAdditiveWithOpacity(target, image, left, top, 255, &middle, nullptr, PlayFieldClip);
                const std::int32_t leftColumn = std::clamp(from, 0, Width - 1);
                // from + revealed can equal Width, as with a width of 20 at counter 19 (1 + 19),
                // so it is held to the last column.
                const std::int32_t rightColumn = std::clamp(from + revealed, 0, Width - 1);
                const RECT leftEdge{leftColumn, 0, leftColumn + 1, Height};
                const RECT rightEdge{rightColumn, 0, rightColumn + 1, Height};
                const SIZE leftSize{left - 1, Height};
                const SIZE rightSize{PlayFieldWidth - right, Height};
                if (leftSize.cx > 0)
                    DrawAdditiveWithOpacity(target, image, 0, top, 255, &leftEdge, &leftSize, PlayFieldClip);
                if (rightSize.cx > 0)
                    DrawAdditiveWithOpacity(target, image, right, top, 255, &rightEdge, &rightSize, PlayFieldClip);
            }
            if (Counter == VoiceFrame && Sound >= 0) {
                EffectHost().PlaySoundEffect(Sound);
                // Cleared because the counter stays on this frame while the game is frozen, and
                // the sound would start again at every draw.
                Sound = -1;
            }
            break;
        }
        case 1:
            if (visible) DrawAdditiveWithOpacity(target, image, CentreX - Width / 2, top, 255, nullptr, nullptr, PlayFieldClip);
            break;
        default:
            if (visible) {
                // Starts at 64/64 and grows slowly at first: at counter 10 the cosine is about
                // 0.71, so a zoom of 64 gives roughly 1.3 times the height.
                const std::int32_t grow = MulFixed(Zoom, 65536 - CosineOfStep(Counter * 128 / PhaseFrames[2])) + 64;
                const SIZE size{MulFixed(Width, 65536 - QuarterSineEase(Counter, PhaseFrames[2])), Height * grow / 64};
                if (size.cx > 0)
                    DrawAdditiveWithOpacity(target, image, CentreX - size.cx / 2, CentreY - size.cy / 2, 255, nullptr,
                                            &size, PlayFieldClip);
            }
            break;
        }
    }
    if (!IsGameFrozen() && ++Counter == PhaseFrames[Phase]) {
        Counter = 0;
        ++Phase;
    }
}
