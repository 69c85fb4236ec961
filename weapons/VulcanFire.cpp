/*
 * Shows the muzzle flash, which follows the ship and ends itself: each Draw picks the picture for
 * the current frame, places it at the nose and then advances the clock unless play is paused.
 */
#include "weapons/VulcanFire.h"

#include "app/MainFrame.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"

CTaviskSTGParticleVulcanFire* CTaviskSTGParticleVulcanFire::Current = nullptr;

namespace {

std::int32_t FirstPicture(std::int32_t heroine) {
    if (heroine == 1) return 197;
    if (heroine == 3) return 117;
    return 48;
}

// The flash sits this far inside the ship's right edge.
constexpr std::int32_t NoseInset = 4;
constexpr std::int32_t LastFrame = 1;

} // namespace

CTaviskSTGParticleVulcanFire::CTaviskSTGParticleVulcanFire(std::int32_t heroine)
    : firstPicture(FirstPicture(heroine)) {
    blend = BlendMode::Add;
    SetLayer(FlashLayer);
    Current = this;
}

CTaviskSTGParticleVulcanFire::~CTaviskSTGParticleVulcanFire() {
    // Clears the pointer only if it is still this flash's, so a late destruction cannot wipe out a
    // newer one.
    if (Current == this) Current = nullptr;
}

void CTaviskSTGParticleVulcanFire::Draw(CFastPlane* target) {
    if (!alive) return;
    const CTaviskSTGPlayer* ship = MainFrame != nullptr ? MainFrame->Player : nullptr;
    SetImage(EffectHost().GetImage(firstPicture + frame, true), nullptr);
    // Without a ship nothing is drawn, but the frames still count, so the flash ends all the same.
    if (ship != nullptr) {
        SetPos(ship->x + ship->pictureWidth - NoseInset, ship->CentreY() - SourceHeight() / 2);
        CTaviskSTGObjectBase::Draw(target);
    }
    if (IsGamePaused()) return;
    // Frames 0 and 1 are shown, for heroine 1 pictures 197 and 198; the second unpaused Draw then
    // kills the flash.
    if (++frame > LastFrame) {
        Kill();
        if (Current == this) Current = nullptr;
    }
}
