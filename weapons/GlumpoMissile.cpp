/*
 * Flies a mascot missile through three phases: a diagonal launch, level flight with two trailing
 * puffs, and a tumble after its first enemy hit. Two fields double as phase flags: launchX set to
 * Done means it has turned, animationCounter set to Done means it has fallen. Update turns,
 * animates and tests for hits, and Kill turns a kill by an enemy hit into the fall and leaves a
 * blast.
 */
#include "weapons/GlumpoMissile.h"

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"
#include "resources/DrawHelpers.h"
#include "weapons/GlumpoMissileBlast.h"

namespace {

constexpr std::int32_t FirstPicture = 110;
constexpr std::int32_t FallenPicture = 113;
constexpr std::int32_t FirstPuffPicture = 195;
constexpr std::int32_t FramesPerPicture = 6;
// The puffs drift backward, up to about 14 degrees off.
constexpr std::int32_t Backward = 256;
constexpr std::int32_t PuffSpread = 20;
constexpr std::int32_t PuffLag = 10;
constexpr std::int32_t PuffSpeeds = 15;
constexpr std::int32_t FallAcceleration = 20;

std::int32_t Random(std::int32_t n) { return static_cast<std::int32_t>(SystemRandom(n)); }

} // namespace

CTaviskSTGShotGlumpoMissile::CTaviskSTGShotGlumpoMissile(std::int32_t x0, std::int32_t y0, bool steep, bool up)
    : launchX(x0) {
    power = Power;
    SetAreaPercentXY(100, 160);
    SetPos(x0, y0);
    SetImage(EffectHost().GetImage(FirstPicture, true), nullptr);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetLayer(MissileLayer);
    AddToList(TypedList::PlayerShots);
    speed = LaunchSpeed;
    SetDirection(up ? (steep ? 300 : 315) : (steep ? 60 : 45));
    for (Puff& p : puffs)
        p.age = NoPuff;
}

void CTaviskSTGShotGlumpoMissile::Update(CTaviskSTGMain* main) {
    if (IsGamePaused()) return;
    // Setting launchX to Done makes the first test fail from then on, so the turn happens once.
    // Launched at x 100, it turns on the first Update that finds x at 140 or more.
    if (launchX < PlayFieldWidth && x >= launchX + TurnDistance) {
        launchX = Done;
        speed = CruiseSpeed;
        SetDirection(0);
        // The loop below adds one first, so -1 starts puff 0 in this same frame, while puff 1 may
        // start some frames later.
        puffs[0].age = -1;
        puffs[1].age = -1 - Random(PuffLag);
    }
    // Fallen, it speeds up until its area check ends it.
    if (Fallen()) {
        speed += FallAcceleration;
        ApplySpeed();
        return;
    }
    animationCounter = (animationCounter + 1) % AnimationFrames;
    // Counts 0, 6 and 12 select pictures 110, 111 and 112; 113 is kept for the fall.
    if (animationCounter % FramesPerPicture == 0)
        SetImage(EffectHost().GetImage(FirstPicture + animationCounter / FramesPerPicture, true), nullptr);
    HitEnemies(main, true);
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        Puff& p = puffs[i];
        if (++p.age == PuffFrames) p.age = 0;
        if (p.age != 0) continue;
        p.x = x;
        p.y = y;
        // Puff 0 turns to one side of straight back and puff 1 to the other, so the pair fans out.
        p.angle = Backward + (i == 0 ? -Random(PuffSpread) : Random(PuffSpread));
        p.speed = Random(PuffSpeeds);
    }
}

void CTaviskSTGShotGlumpoMissile::Kill() {
    if (!killedByHit || Fallen()) {
        CTaviskSTGShotBase::Kill();
        return;
    }
    // Makes Fallen true, so the next Kill, such as the one from the area check, really ends the
    // object.
    animationCounter = Done;
    SetImage(EffectHost().GetImage(FallenPicture, true), nullptr);
    RemoveFromList();
    speed = FallSpeed;
    SetDirection(90);
    new CTaviskSTGShotGlumpoMissileBlast(x + SourceWidth() / 2, y + SourceHeight() / 2);
}

void CTaviskSTGShotGlumpoMissile::Draw(CFastPlane* target) {
    CTaviskSTGObjectBase::Draw(target);
    if (Fallen()) return;
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        const Puff& p = puffs[i];
        if (p.age < 0) continue;
        // Distance grows with age while opacity falls: 255 at age 0, 127 at age 10, 12 at age 19.
        const std::int64_t reach = std::int64_t{p.age} * p.speed;
        DrawWithOpacity(target, EffectHost().GetImage(FirstPuffPicture + static_cast<std::int32_t>(i), true),
                        p.x + static_cast<std::int32_t>(reach * CosineOfStep(p.angle) / 65536),
                        p.y + static_cast<std::int32_t>(reach * SineOfStep(p.angle) / 65536),
                        (PuffFrames - p.age) * 255 / PuffFrames, nullptr, nullptr, PlayFieldClip);
    }
}

void FireGlumpoMissiles(std::int32_t x, std::int32_t y) {
    if (Upgrade::GlumpoMissile < 1) return;
    new CTaviskSTGShotGlumpoMissile(x, y, false, true);
    new CTaviskSTGShotGlumpoMissile(x, y, false, false);
    if (Upgrade::GlumpoMissile < 2) return;
    new CTaviskSTGShotGlumpoMissile(x, y, true, true);
    new CTaviskSTGShotGlumpoMissile(x, y, true, false);
}
