/*
 * Runs the pet rocket entirely from Draw, with frame as its clock: it sets the position, draws,
 * breaks bullets, drops napalm and ends the rocket. A pause holds the clock and the drops, while
 * drawing and bullet breaking go on.
 */
#include "weapons/TibbetRocket.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/ObjectMove.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"
#include "resources/DrawHelpers.h"
#include "weapons/NapurmShot.h"
#include "weapons/ShotBase.h"

namespace {

constexpr std::int32_t RocketPicture = 162;
constexpr std::int32_t FirstDrops = 6; // frames 6 and 14
constexpr std::int32_t SecondDrop = 14;
constexpr std::int32_t ThirdDrop = 22; // 22 and 30 once upgraded
constexpr std::int32_t FourthDrop = 30;

} // namespace

CTaviskSTGShotTibbetRocket::CTaviskSTGShotTibbetRocket(std::int32_t x0, std::int32_t y0,
                                                       std::int32_t shipWidth)
    : startX(x0), baseY(y0) {
    SetLayer(RocketLayer);
    SetImage(EffectHost().GetImage(RocketPicture, true), nullptr);
    // Needs the picture set above; the rocket stops with its rear half a rocket's width beyond the
    // ship's right edge.
    targetX = x0 + shipWidth / 2 + SourceWidth();
    SetHitSize(999, 999);
    SetPos(x0 - SourceWidth() / 2, y0 - SourceHeight() / 2);
}

std::int32_t CTaviskSTGShotTibbetRocket::Opacity(std::int32_t f) {
    if (f < DartFrames) return f * 255 / DartFrames;
    if (f < FadeFrom) return 255;
    // Frame 48 gives 255, 54 gives 127 and 60 gives 0. Dividing by DartFrames works only while
    // LifeFrames - FadeFrom equals it.
    return (LifeFrames - f) * 255 / DartFrames;
}

void CTaviskSTGShotTibbetRocket::Draw(CFastPlane* target) {
    std::int32_t cx = targetX;
    if (frame < DartFrames) {
        // The step climbs from -128 at frame 0 to -11 at frame 11; from frame 12 on the target
        // itself is used.
        const std::int32_t s = CosineOfStep(frame * 128 / DartFrames - 128);
        cx = startX + static_cast<std::int32_t>(std::int64_t{targetX - startX} * s / 65536);
    }
    SetPos(cx - SourceWidth() / 2, baseY - SourceHeight() / 2);
    DrawWithOpacity(target, image, x, y, Opacity(frame), &source, nullptr, PlayFieldClip);
    BreakTouchingBullets(*this, RocketLayer);
    if (!IsGamePaused()) {
        const bool upgraded = Upgrade::TibbetRocket > 0;
        // Frames are matched exactly, so the clock must advance by one; the pause test above keeps
        // a held frame from dropping again and again.
        if (frame == FirstDrops || frame == SecondDrop ||
            (upgraded && (frame == ThirdDrop || frame == FourthDrop)))
            FireNapurmShot(cx, baseY);
        if (++frame > LifeFrames) Kill();
    }
}
