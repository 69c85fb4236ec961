/*
 * Fires missiles that drift, pick a target once and dart at it. Update steps through the states in
 * order, and the direction set in Aiming is final, so a dart does not follow an enemy that moves
 * away. Draw keeps its own ring of past centres and places the two trail pictures from it.
 */
#include "weapons/SearchMissile.h"

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/UpgradeCounters.h"

namespace {

constexpr std::int32_t MissilePicture = 123;
constexpr std::int32_t NearTrailPicture = 124;
constexpr std::int32_t FarTrailPicture = 125;
// How many stored centres back each trail picture sits.
constexpr std::int32_t NearTrailBack = 5;
constexpr std::int32_t FarTrailBack = 9;
// Far outside the field, so trail pictures stay out of sight until their slots hold real centres.
constexpr std::int32_t Unset = -9999;

} // namespace

CTaviskSTGShotSearchMissile::CTaviskSTGShotSearchMissile(std::int32_t centreX, std::int32_t centreY,
                                                         std::int32_t variant) {
    power = Power;
    SetAreaPercent(150);
    SetDirection(variant == 1 ? 220 : 235);
    SetImage(EffectHost().GetImage(MissilePicture, false), nullptr);
    nearTrail = EffectHost().GetImage(NearTrailPicture, false);
    farTrail = EffectHost().GetImage(FarTrailPicture, false);
    trail.fill(Point{Unset, Unset});
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    blend = BlendMode::Add;
    speed = DriftSpeed;
    // Speed and direction must both be set before this call; Aiming keeps the same order.
    ApplySpeed();
    SetLayer(MissileLayer);
    AddToList(TypedList::PlayerShots);
    SetPos(centreX - SourceWidth() / 2, centreY - SourceHeight() / 2);
}

void CTaviskSTGShotSearchMissile::Update(CTaviskSTGMain* main) {
    if (IsGamePaused()) return;
    // The timer starts at 15, so the 15th unpaused update ends Drifting, the 30th ends Slowing and
    // the 31st aims. The drift speed is kept through Slowing.
    switch (state) {
    case Drifting:
        if (--timer <= 0) {
            timer = StateFrames;
            state = Slowing;
        }
        break;
    case Slowing:
        if (--timer <= 0) state = Aiming;
        break;
    case Aiming:
        if (const CTaviskSTGObjectMove* nearest = NearestEnemy(x, y, false))
            AimAtObject(nearest);
        else
            SetDirection(0);
        speed = DartSpeed;
        ApplySpeed();
        state = Darting;
        break;
    default:
        break;
    }
    // Runs in every state, so a missile can hit an enemy while it still drifts.
    HitEnemies(main, true);
}

void CTaviskSTGShotSearchMissile::Draw(CFastPlane* target) {
    CTaviskSTGObjectBase::Draw(target);
    auto drawTrail = [&](const CFastPlane* picture, std::int32_t back) {
        if (!target || !picture) return;
        // trailIndex is the next slot to write. Adding TrailLength keeps the index from going
        // negative: with trailIndex 2 and back 5 it is (2 - 5 + 11) % 11 = 8. This needs back to
        // be no more than TrailLength.
        const Point& p = trail[static_cast<std::size_t>((trailIndex - back + TrailLength) % TrailLength)];
        target->AddBlit(picture, p.x - picture->Width() / 2, p.y - picture->Height() / 2, nullptr, nullptr,
                        PlayFieldClip);
    };
    drawTrail(nearTrail, NearTrailBack);
    drawTrail(farTrail, FarTrailBack);
    // Nothing is recorded during a pause; otherwise the ring would fill with one centre and the
    // trail would collapse onto the missile.
    if (IsGamePaused()) return;
    trail[static_cast<std::size_t>(trailIndex)] = Point{x + SourceWidth() / 2, y + SourceHeight() / 2};
    trailIndex = (trailIndex + 1) % TrailLength;
}

void FireSearchMissiles(std::int32_t x, std::int32_t y) {
    if (Upgrade::SearchMissile == 2) new CTaviskSTGShotSearchMissile(x, y, 0);
    if (Upgrade::SearchMissile >= 1) new CTaviskSTGShotSearchMissile(x, y, 1);
}
