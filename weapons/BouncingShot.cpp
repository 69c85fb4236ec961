/*
 * Records which edge of solid scenery a shot's last step crossed. Nothing here turns the shot: a
 * derived class acts on the flags in its next move and clears them.
 */
#include "weapons/BouncingShot.h"

CTaviskSTGShotBouncing::CTaviskSTGShotBouncing(std::int32_t x0, std::int32_t y0) : previousX(x0), previousY(y0) {
    kind = ObjectKind::BouncingShot;
    SetPos(x0, y0);
}

void CTaviskSTGShotBouncing::OnSolidHit(std::int32_t sceneryX, std::int32_t sceneryY, const RECT& sceneryHit) {
    const std::int32_t edge = BounceTest(previousX, previousY, sceneryX, sceneryY, sceneryHit);
    if (edge == HorizontalEdge) {
        horizontalEdge = true;
        // Drops a vertical edge noted earlier, so the order of the reports does not matter.
        verticalEdge = false;
    } else if (edge == VerticalEdge && !horizontalEdge) {
        verticalEdge = true;
    }
}
