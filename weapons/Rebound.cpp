/*
 * Builds the bouncing shots and carries out their reflections. An edge flag set between moves
 * makes the next Move reverse the step on that axis, while Update hits enemies without ending the
 * shot.
 */
#include "weapons/Rebound.h"

#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"

CTaviskSTGShotRebound::CTaviskSTGShotRebound(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees)
    : CTaviskSTGShotBouncing(centreX, centreY) {
    const bool upgraded = Upgrade::Rebound > 0;
    SetImage(EffectHost().GetImage(upgraded ? 108 : 107, false), nullptr);
    blend = BlendMode::Add;
    SetLayer(ReboundLayer);
    AddToList(TypedList::PlayerShots);
    speed = Speed;
    SetDirection(degrees);
    power = upgraded ? 12 : 8;
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    width = SourceWidth();
    height = SourceHeight();
    SetPos(centreX - width / 2, centreY - height / 2);
    // A reflection on the very first move then returns to the launch point.
    previousX = x;
    previousY = y;
}

void CTaviskSTGShotRebound::Update(CTaviskSTGMain* main) { HitEnemies(main, false); }

void CTaviskSTGShotRebound::Move() {
    if (horizontalEdge) {
        remainderY = -remainderY;
        stepY = -stepY;
    }
    if (verticalEdge) {
        remainderX = -remainderX;
        stepX = -stepX;
    }
    const std::int32_t oldX = x;
    const std::int32_t oldY = y;
    // The base moves both axes; the reflected one is then put back to where it was before the
    // previous move. A shot that went from y 100 to 118 into a floor returns to 100.
    CTaviskSTGShotBase::Move();
    if (horizontalEdge) {
        horizontalEdge = false;
        y = previousY;
    }
    if (verticalEdge) {
        verticalEdge = false;
        x = previousX;
    }
    previousX = oldX;
    previousY = oldY;
}

void FireRebound(std::int32_t x, std::int32_t y) {
    new CTaviskSTGShotRebound(x, y, 315);
    new CTaviskSTGShotRebound(x, y, 45);
}
