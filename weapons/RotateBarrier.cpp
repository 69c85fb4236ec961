/*
 * Runs the shields that circle the player's ship, hitting enemies and breaking bullets.
 * SetRotateBarrierLevel stores the level, then creates, kills or strengthens the barriers in the
 * two Barriers slots to match it. On each update side 0 advances SharedAngle, while side 1 only
 * reads it and sits half a turn away. FadeOutRotateBarriers starts a fade that Draw carries out.
 */
#include "weapons/RotateBarrier.h"

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/Player.h"
#include "player/UpgradeCounters.h"
#include "resources/DrawHelpers.h"
#include "effects/ScorePopup.h"

std::array<CTaviskSTGRotateBarrier*, 2> CTaviskSTGRotateBarrier::Barriers{};
std::int32_t CTaviskSTGRotateBarrier::SharedAngle = 0;

namespace {

constexpr std::int32_t BarrierPicture = 56;
constexpr std::int32_t StrongPicture = 58;
constexpr std::int32_t RegenerationMark = 59;
constexpr std::int32_t StrongLevel = 3;
constexpr std::int32_t ChipsLayer = 7;
// Half a turn in cosine-table steps.
constexpr std::int32_t Opposite = 256;

// Empties the slot at once, so a later Ensure can fill it without waiting for the old object to be
// destroyed.
void Kill(std::int32_t side) {
    CTaviskSTGRotateBarrier*& barrier = CTaviskSTGRotateBarrier::Barriers[static_cast<std::size_t>(side)];
    if (barrier) barrier->Kill();
    barrier = nullptr;
}

void Ensure(const CTaviskSTGPlayer* ship, std::int32_t side) {
    CTaviskSTGRotateBarrier*& barrier = CTaviskSTGRotateBarrier::Barriers[static_cast<std::size_t>(side)];
    if (!barrier && ship) barrier = new CTaviskSTGRotateBarrier(*ship, side);
}

} // namespace

CTaviskSTGRotateBarrier::CTaviskSTGRotateBarrier(const CTaviskSTGPlayer& ship, std::int32_t barrierSide)
    : side(barrierSide), ownerSerial(ship.CreationSerial()) {
    speed = 0;
    SetDirection(0);
    SetImage(EffectHost().GetImage(Upgrade::BarrierLevel == StrongLevel ? StrongPicture : BarrierPicture, false),
             nullptr);
    blend = BlendMode::Add;
    SetLayer(BarrierLayer);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    power = Power;
    // On the ship until its first update puts it on the orbit, not in the field's corner.
    SetPos(ship.CentreX() - SourceWidth() / 2, ship.CentreY() - SourceHeight() / 2);
}

CTaviskSTGRotateBarrier::~CTaviskSTGRotateBarrier() {
    // A killed barrier may already have been replaced, so only a slot that still points to this
    // object is cleared.
    for (CTaviskSTGRotateBarrier*& barrier : Barriers)
        if (barrier == this) barrier = nullptr;
}

void CTaviskSTGRotateBarrier::Strengthen() {
    regeneration = 0;
    SetImage(EffectHost().GetImage(StrongPicture, false), nullptr);
}

void CTaviskSTGRotateBarrier::Update(CTaviskSTGMain* main) {
    if (IsGamePaused()) return;
    CTaviskSTGPlayer* ship = FindLinkedObject<CTaviskSTGPlayer>(ownerSerial);
    if (!ship) return;
    std::int32_t angle = SharedAngle + Opposite;
    if (side == 0) {
        // The counter advances only while the first two conditions hold and keeps its value
        // otherwise.
        if (Upgrade::BarrierLevel == StrongLevel && ship->drawnPlainly && ++regeneration > RegenerationFrames) {
            regeneration = 0;
            ship->AddHitPoints(1, false);
            auto* mark = new CTaviskSTGScore(ship->CentreX(), ship->CentreY(),
                                             EffectHost().GetImage(RegenerationMark, false));
            mark->blend = BlendMode::Add;
        }
        SharedAngle = (SharedAngle + TurnPerFrame) % CosineSteps;
        angle = SharedAngle;
    }
    // The two cosines lie 128 steps, a quarter turn, apart, which makes the path a circle. At
    // angle 0 they are the cosines of 135 and 45 degrees, about -0.707 and 0.707, so the centre
    // lies 45 pixels left of the ship's and 45 below it.
    const std::int32_t cx = ship->CentreX() + static_cast<std::int32_t>(std::int64_t{CosineOfStep(angle + 192)} * Radius / 65536);
    const std::int32_t cy = ship->CentreY() + static_cast<std::int32_t>(std::int64_t{CosineOfStep(angle + 64)} * Radius / 65536);
    SetPos(cx - SourceWidth() / 2, cy - SourceHeight() / 2);
    HitEnemies(main, false);
    BreakTouchingBullets(*this, ChipsLayer);
}

void CTaviskSTGRotateBarrier::Draw(CFastPlane* target) {
    DrawAdditiveWithOpacity(target, image, x, y, opacity, &source, nullptr, PlayFieldClip);
    // Counts draws: 30 gives opacity 255, 15 gives 127, 0 gives 0, and at -1 it stops with the
    // opacity left at 0. Each new value shows from the next draw.
    if (fadeCounter >= 0) {
        opacity = fadeCounter * 255 / FadeFrames;
        --fadeCounter;
    }
}

void SetRotateBarrierLevel(const CTaviskSTGPlayer* ship, std::int32_t level) {
    // Stored first because the constructor reads it to choose the picture.
    Upgrade::BarrierLevel = level;
    switch (level) {
    case 0:
        Kill(0);
        Kill(1);
        break;
    case 1:
        Kill(1);
        Ensure(ship, 0);
        break;
    case 2:
    case StrongLevel:
        Ensure(ship, 1);
        Ensure(ship, 0);
        // Covers barriers that were already there; setting level 3 again restarts the regeneration
        // count.
        if (level == StrongLevel)
            for (CTaviskSTGRotateBarrier* barrier : CTaviskSTGRotateBarrier::Barriers)
                if (barrier) barrier->Strengthen();
        break;
    default:
        break;
    }
}

void FadeOutRotateBarriers() {
    for (CTaviskSTGRotateBarrier* barrier : CTaviskSTGRotateBarrier::Barriers)
        if (barrier) barrier->StartFadeOut();
}
