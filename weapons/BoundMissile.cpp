/*
 * Flies a bouncing missile. Update animates it, adds gravity and tests for enemies, while Move
 * turns the edges noted by the base class into rebounds before taking the step. Either one can end
 * the flight by creating a blast.
 */
#include "weapons/BoundMissile.h"

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"
#include "weapons/Shot2Blast.h"

namespace {

constexpr std::int32_t FirstPicture = 163;
constexpr std::int32_t FramesPerPicture = 10;

} // namespace

// Gravity is 10 pixels a second in direction units, shared over 60 frames; the 30 added first
// rounds the division to the nearest unit.
CTaviskSTGShotBoundMissile::CTaviskSTGShotBoundMissile(std::int32_t x0, std::int32_t y0, bool fast)
    : CTaviskSTGShotBouncing(x0, y0), gravity((DirectionOne * 10 + 30) / 60) {
    SetImage(EffectHost().GetImage(FirstPicture, true), nullptr);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetLayer(MissileLayer);
    AddToList(TypedList::PlayerShots);
    speed = fast ? FastSpeed : SlowSpeed;
    SetDirection(0);
}

void CTaviskSTGShotBoundMissile::Update(CTaviskSTGMain* main) {
    if (IsGamePaused()) return;
    // The counter runs 0 to 39, so pictures 163 to 166 show for ten frames each.
    animationCounter = (animationCounter + 1) % AnimationFrames;
    if (animationCounter % FramesPerPicture == 0)
        SetImage(EffectHost().GetImage(FirstPicture + animationCounter / FramesPerPicture, true), nullptr);
    stepY += gravity;
    HitEnemies(main, true);
    if (killedByHit) Burst();
}

void CTaviskSTGShotBoundMissile::Move() {
    if (horizontalEdge) {
        horizontalEdge = false;
        remainderY = 0;
        // Multiplying before dividing keeps the precision: a downward step of 300 becomes -200.
        stepY = stepY * -2 / 3;
        ++bounces;
    }
    if (verticalEdge) {
        verticalEdge = false;
        remainderX = 0;
        stepX = -stepX;
        ++bounces;
    }
    // The second bounce ends it, but it still takes this step and bursts where it lands.
    const bool bursting = bounces > 1;
    if (bursting) {
        killedByHit = true;
        Kill();
    }
    // Saved before the step, so that the next bounce test can compare the positions on both sides
    // of it.
    previousX = x;
    previousY = y;
    CTaviskSTGShotBase::Move();
    if (bursting) Burst();
}

void CTaviskSTGShotBoundMissile::Burst() {
    // The blast gets the missile's centre, not its top-left corner.
    new CTaviskSTGShot2Blast(x + SourceWidth() / 2, y + SourceHeight() / 2, BlastSet);
}

void FireBoundMissiles(std::int32_t x, std::int32_t y) {
    // Counter 2 passes both tests and fires two missiles; counter 1 passes just the second.
    if (Upgrade::BoundMissile == 2) new CTaviskSTGShotBoundMissile(x, y, true);
    if (Upgrade::BoundMissile >= 1) new CTaviskSTGShotBoundMissile(x, y, false);
}
