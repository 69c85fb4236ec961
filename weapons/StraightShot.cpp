/*
 * Sets up and runs the plain shot that the shot-gun and swing shots build on: derived constructors
 * choose picture, angle and speed, and Update scans for enemies.
 */
#include "weapons/StraightShot.h"

CTaviskSTGShotStraight::CTaviskSTGShotStraight(CFastPlane* picture, std::int32_t centreX,
                                               std::int32_t centreY, std::int32_t degrees,
                                               std::int32_t pixelsPerSecond) {
    // Comes first because the hit box and the centring both read the picture's size.
    SetImage(picture, nullptr);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetPos(centreX - SourceWidth() / 2, centreY - SourceHeight() / 2);
    blend = BlendMode::Add;
    SetLayer(ShotLayer);
    AddToList(TypedList::PlayerShots);
    speed = pixelsPerSecond;
    SetDirection(degrees);
}

void CTaviskSTGShotStraight::Update(CTaviskSTGMain* main) { HitEnemies(main, true); }
