/*
 * Moves a pod that sinks with growing speed, hits what it overlaps without dying, and switches
 * once to a level dash. Update changes stepY directly while sinking, then deals hits, then looks
 * for an enemy to dash at; StartDash sets dashing, which ends both the sinking and the search.
 */
#include "weapons/GunPod.h"

#include <algorithm>

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"

namespace {

constexpr std::int32_t PodPicture = 40;
constexpr std::int32_t DashPicture = 41;
// Level with an enemy: the pod's centre from 5 above the enemy's to 4 below.
constexpr std::int32_t LevelAbove = 5;
constexpr std::int32_t LevelBelow = 4;

// The per-frame step of a speed straight down, in 1/16384 pixel.
constexpr std::int32_t DownwardStep(std::int32_t pixelsPerSecond) {
    // Adding 30 rounds to the nearest step. A speed of 10 gives 2731 and 500 gives 136533, so a
    // pod sinking from rest reaches its cap on the 50th unpaused frame.
    return (DirectionOne * pixelsPerSecond + 30) / 60;
}

std::int32_t CentreX(const CTaviskSTGObjectBase& o) { return o.x + o.SourceWidth() / 2; }
std::int32_t CentreY(const CTaviskSTGObjectBase& o) { return o.y + o.SourceHeight() / 2; }

} // namespace

CTaviskSTGShotGunPod::CTaviskSTGShotGunPod(std::int32_t x0, std::int32_t y0)
    : targetVerticalStep(DownwardStep(SinkSpeed)), verticalAcceleration(DownwardStep(SinkAcceleration)) {
    SetImage(EffectHost().GetImage(PodPicture, true), nullptr);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetLayer(PodLayer);
    AddToList(TypedList::PlayerShots);
    SetPos(x0, y0);
    speed = DriftSpeed;
    SetDirection(0);
}

void CTaviskSTGShotGunPod::Update(CTaviskSTGMain*) {
    if (IsGamePaused()) return;
    if (!dashing) stepY = std::min(stepY + verticalAcceleration, targetVerticalStep);
    const auto& enemies = ObjectLists[TypedList::Enemies];
    // Indexed: a hit handler may append to the list.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        CTaviskSTGObjectMove* enemy = enemies[i];
        if (enemy->alive && enemy->HitTest(this)) enemy->OnHit(this);
    }
    for (std::size_t i = 0; i < enemies.size() && !dashing; ++i) {
        const CTaviskSTGObjectMove& enemy = *enemies[i];
        const std::int32_t dy = CentreY(*this) - CentreY(enemy);
        // The enemy's centre must lie farther right than the pod's; the first match sets dashing
        // and so ends the loop.
        if (CentreX(*this) < CentreX(enemy) && dy >= -LevelAbove && dy <= LevelBelow) StartDash();
    }
}

void CTaviskSTGShotGunPod::StartDash() {
    // The centre is taken before the picture changes, so that a picture of another size does not
    // shift the pod.
    const std::int32_t cx = CentreX(*this);
    const std::int32_t cy = CentreY(*this);
    SetImage(EffectHost().GetImage(DashPicture, false), nullptr);
    blend = BlendMode::Add;
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetPos(cx - SourceWidth() / 2, cy - SourceHeight() / 2);
    dashing = true;
    speed = DashSpeed;
    // Also drops the downward step gained while sinking.
    SetDirection(0);
}

void FireGunPod(std::int32_t x, std::int32_t y) {
    if (Upgrade::GunPod != 0) new CTaviskSTGShotGunPod(x, y);
}
