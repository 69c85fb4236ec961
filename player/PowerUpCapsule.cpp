/*
 * Sets up a capsule with its picture pair, speed and bounds, then advances it on each Update:
 * blink, cut-in check, height on the wave, touch test. Horizontal travel comes from speed and
 * direction, while y is worked out from x. A touch is reported to the ship before the capsule
 * dies.
 */
#include "player/PowerUpCapsule.h"

#include "app/MainFrame.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "player/Player.h"

namespace {

// Pictures A and B by capsule.
constexpr std::int32_t PowerUpPicture = 32;
constexpr std::int32_t RecoveryPicture = 34;
constexpr std::int32_t Leftward = 180;

} // namespace

CTaviskSTGPowerUpCapsule::CTaviskSTGPowerUpCapsule(std::int32_t cx, std::int32_t cy, bool recovery) : baseY(cy) {
    kind = recovery ? ObjectKind::RecoveryCapsule : ObjectKind::PowerUpCapsule;
    const std::int32_t first = recovery ? RecoveryPicture : PowerUpPicture;
    pictureA = EffectHost().GetImage(first, true);
    pictureB = EffectHost().GetImage(first + 1, true);
    SetImage(pictureA, nullptr);
    SetPos(cx - SourceWidth() / 2, cy - SourceHeight() / 2);
    SetHitSize(100, 100);
    speed = Speed;
    SetDirection(Leftward);
    SetLayer(CapsuleLayer);
    SetAreaPercent(110);
    area.left -= SourceWidth();
    area.right += SourceWidth();
    area.top -= SourceHeight();
    area.bottom += SourceHeight();
}

void CTaviskSTGPowerUpCapsule::Update(CTaviskSTGMain*) {
    if (!alive) return;
    if (!IsGamePaused()) {
        counter = (counter + 1) % 4;
        if (counter == 0) SetImage(pictureA, nullptr);
        if (counter == 2) SetImage(pictureB, nullptr);
    }
    // Acts only when the flag changes, so ApplySpeed runs once as the cut-in starts and once as it
    // ends.
    if ((CutInShownFlag != 0) != hovering) {
        hovering = CutInShownFlag != 0;
        speed = hovering ? 0 : Speed;
        ApplySpeed();
    }
    // Half the height turns the centre line into the picture's top edge.
    y = SineWaveY(x, baseY) - SourceHeight() / 2;
    CTaviskSTGPlayer* ship = MainFrame ? MainFrame->Player : nullptr;
    if (ship && ship->HitTest(this)) {
        ship->OnHit(this);
        Kill();
    }
}
