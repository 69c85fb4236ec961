/*
 * Fires a beam that stays attached to the ship and hits continuously until its life runs out. Move
 * places it and steps the flicker, Update counts down its life and deals the hits, and Draw turns
 * the remaining life into opacity. FireShot3 keeps Current on the newest beam.
 */
#include "weapons/Shot3.h"

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/Player.h"
#include "resources/DrawHelpers.h"

CTaviskSTGShot3* CTaviskSTGShot3::Current = nullptr;

namespace {

constexpr std::int32_t BeamPicture = 50;
constexpr std::int32_t FireBlink = 360;

} // namespace

CTaviskSTGShot3::CTaviskSTGShot3(CTaviskSTGPlayer& ship) : ownerSerial(ship.CreationSerial()) {
    ship.SetInvincibleBlink(Life);
    SetImage(EffectHost().GetImage(BeamPicture, false), nullptr);
    pictureWidth = SourceWidth();
    pictureHeight = SourceHeight();
    SetLayer(BeamLayer);
    blend = BlendMode::Add;
    speed = 0;
    SetDirection(0);
    // The hit box is a fixed size, independent of the picture.
    SetHitSize(900, 900);
    power = Power;
}

CTaviskSTGShot3::~CTaviskSTGShot3() {
    // FireShot3 may already have put a newer beam here, which the old one's destructor must not
    // clear.
    if (Current == this) Current = nullptr;
}

void CTaviskSTGShot3::Move() {
    if (const auto* ship = FindLinkedObject<CTaviskSTGPlayer>(ownerSerial))
        SetPos(ship->x, ship->CentreY() - pictureHeight / 2);
    if (!IsGamePaused()) frame = (frame + 1) % 4;
}

void CTaviskSTGShot3::Update(CTaviskSTGMain* main) {
    if (!IsGamePaused()) --life;
    if (life <= 0) Kill();
    HitEnemies(main, false);
}

void CTaviskSTGShot3::Draw(CFastPlane* target) {
    if (frame > 1) return;
    // Life 30 gives 255 and life 15 gives 127; above 30 the value exceeds 255.
    DrawAdditiveWithOpacity(target, image, x, y, life * 255 / FadeFrames, &source, nullptr, PlayFieldClip);
}

void FireShot3(CTaviskSTGPlayer& ship) {
    if (CTaviskSTGShot3::Current) CTaviskSTGShot3::Current->Kill();
    CTaviskSTGShot3::Current = new CTaviskSTGShot3(ship);
    ship.SetInvincibleBlink(FireBlink);
}
