/*
 * Plays a short flash over the ship, looking her up by serial at each draw so that it follows her
 * and ends with her. The frame counter advances in Draw, so a pause holds the current picture.
 */
#include "player/PlayerPowerUpEffect.h"

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"
#include "weapons/Shot2Blast.h"

void CTaviskSTGPlayerPowerUpEffect::LoadPictures() {
    for (std::int32_t i = 0; i < FrameCount; ++i)
        EffectHost().GetImage(FirstPicture + i, false);
}

CTaviskSTGPlayerPowerUpEffect::CTaviskSTGPlayerPowerUpEffect(const CTaviskSTGPlayer& ship)
    : ownerSerial(ship.CreationSerial()) {
    SetLayer(EffectLayer);
}

void CTaviskSTGPlayerPowerUpEffect::Draw(CFastPlane* target) {
    // Starting from -1, the first unpaused draw shows picture 140 and the twelfth 151; the next
    // one reaches 12 and ends the effect. Created during a pause, it stays at -1 and draws nothing
    // yet.
    if (!IsGamePaused()) ++frame;
    const auto* owner = FindLinkedObject<CTaviskSTGPlayer>(ownerSerial);
    if (frame >= FrameCount || !owner) {
        Kill();
        return;
    }
    if (frame < 0 || !target) return;
    const CFastPlane* picture = EffectHost().GetImage(FirstPicture + frame, false);
    if (!picture) return;
    // Not held to the play field: the flash may spill over the panel. Skipped frames draw nothing.
    target->AddBlit(picture, owner->CentreX() - picture->Width() / 2, owner->CentreY() - picture->Height() / 2,
                    nullptr, nullptr, SkipDrawFlag);
}

void PreloadPlayerEffects() {
    LoadBlastImages();
    CTaviskSTGPlayerPowerUpEffect::LoadPictures();
}
