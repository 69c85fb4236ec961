/*
 * Plays a two-step entrance and then keeps drawing the result at rest: phase 0 scales and
 * brightens the name, phase 1 drops the mark to just under it, and later phases draw both still.
 * The constructor fetches the mark and measures the name once, and Draw works from those stored
 * values.
 */
#include "hud/FacetPartsRankAndStageName.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "hud/HudHost.h"
#include "platform/gfx/Plane.h"
#include "resources/DrawHelpers.h"

namespace {

// Difficulty 1..3 shows images 7..9; any other difficulty the first.
constexpr std::int32_t FirstRankImage = 7;
constexpr std::int32_t ScoreAttackRankImage = 55;
constexpr std::int32_t NameFrames = 40;
constexpr std::int32_t DropFrames = 20;

} // namespace

CTaviskSTGFacetPartsRankAndStageName::CTaviskSTGFacetPartsRankAndStageName(CFastPlane* name, bool scoreAttack,
                                                                           std::int32_t difficulty)
    : NamePicture(name) {
    SetLayer(0);
    // Without a name both sizes stay 0, which puts the mark's resting place at the top edge.
    if (NamePicture) NamePicture->QuerySize(NameWidth, NameHeight);
    const bool known = difficulty >= 1 && difficulty <= 3;
    RankPicture = HudHost().GetImage(scoreAttack ? ScoreAttackRankImage : FirstRankImage + (known ? difficulty - 1 : 0),
                                     false);
}

void CTaviskSTGFacetPartsRankAndStageName::Draw(CFastPlane* target) {
    auto add = [&](const CFastPlane* picture, std::int32_t y, std::int32_t opacity, const SIZE* size = nullptr) {
        if (picture) DrawAdditiveWithOpacity(target, picture, 0, y, opacity, nullptr, size, PlayFieldClip);
    };
    switch (Phase) {
    case 0: {
        const std::int32_t e = QuarterSineEaseClamped(Counter, NameFrames);
        // In 16.16 the scale runs from 2.0 down to 1.0; with e at 32768 the name has 1.5 times its
        // size and opacity 127.
        const std::int32_t scale = 2 * 65536 - e;
        const SIZE size{MulFixed(NameWidth, scale), MulFixed(NameHeight, scale)};
        add(NamePicture, 0, MulFixed(255, e), &size);
        AdvancePhase(Phase, Counter, NameFrames);
        break;
    }
    case 1: {
        add(NamePicture, 0, 255);
        if (Counter > 0 && RankPicture) {
            const std::int32_t d = QuarterSineEaseClamped(Counter, DropFrames);
            const std::int32_t rankHeight = RankPicture->Height();
            // With a mark 20 high and a name 30 high, y runs from -20, fully above the field, to
            // 30, right below the name.
            add(RankPicture, MulFixed(rankHeight + NameHeight, d) - rankHeight, MulFixed(255, d));
        }
        AdvancePhase(Phase, Counter, DropFrames);
        break;
    }
    default:
        add(NamePicture, 0, 255);
        add(RankPicture, NameHeight, 255);
        break;
    }
}
