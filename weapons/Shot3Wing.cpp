/*
 * Launches wings that weave around the ship while flying right. The height is recomputed on every
 * update from the distance flown and the ship's present centre, so the wave moves up and down with
 * her. Each wing holds the ship by reference, so she must outlive it.
 */
#include "weapons/Shot3Wing.h"

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/Player.h"
#include "player/UpgradeCounters.h"

namespace {

constexpr std::int32_t FirstPicture = 51;
constexpr bool IsWide(std::int32_t variant) { return variant >= 2; }

} // namespace

CTaviskSTGShot3Wing::CTaviskSTGShot3Wing(CTaviskSTGPlayer& owner, std::int32_t startAt, std::int32_t v)
    : startX(startAt), period(IsWide(v) ? 2400 : 800), variant(v), amplitude(IsWide(v) ? 150 : 50),
      ship(owner) {
    SetPos(startAt, ship.CentreY());
    SetImage(EffectHost().GetImage(FirstPicture, false), nullptr);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    blend = BlendMode::Add;
    SetLayer(WingLayer);
    speed = Speed;
    SetDirection(0);
    SetAreaPercentXY(100, 200);
    power = Power;
}

void CTaviskSTGShot3Wing::Update(CTaviskSTGMain* main) {
    // A sine of the distance flown; odd variants half a turn on.
    const std::int32_t a = CosineOfStep(((x - startX) * 512) / period + 256 * (variant % 2) - 128);
    // For variant 0, 200 pixels of flight make 128 steps, which cancel the -128: the cosine is 1
    // and the wing is 50 pixels above the ship's centre. Variant 1 is then 50 below. Variants 2
    // and 3 reach 150 after 600 pixels.
    y = ship.CentreY() - ((a * amplitude) >> 16) - SourceHeight() / 2;
    // The freeze test comes first, so the counter holds its value while the game is frozen.
    if (!IsGameFrozen() && ++frameCounter == FrameTicks) {
        frameCounter = 0;
        frame = (frame + 1) % Frames;
        SetImage(EffectHost().GetImage(FirstPicture + frame, false), nullptr);
    }
    HitEnemies(main, false);
}

void FireShot3Wings(CTaviskSTGPlayer& ship, std::int32_t x) {
    if (Upgrade::Shot3Wing > 0) {
        new CTaviskSTGShot3Wing(ship, x, 2);
        new CTaviskSTGShot3Wing(ship, x, 3);
    }
    new CTaviskSTGShot3Wing(ship, x, 0);
    new CTaviskSTGShot3Wing(ship, x, 1);
}
