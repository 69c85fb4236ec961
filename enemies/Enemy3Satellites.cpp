#include "core/CosineTable.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyLaser.h"

// z3: a large core with four invulnerable satellites. The core slides in, then repeats a
// cycle: four swings across the right half of the field, each releasing four bouncing
// shots, and two rounds of bullet fans. The satellites fly in around it, circle it during
// the swings and release homing drones, then line up in front of it to fire: the outer two
// with lasers, the inner two with bullet pairs. They cannot be destroyed; they end with the
// core.
//
// State array, written by the core only: [0], [1] the core's centre; [2] the phase; [3] its
// counter; [4] its length.

using namespace BossPart;

namespace {

enum : std::int32_t { CentreX, CentreY, Phase, Counter, Length };

constexpr std::int32_t HomeX = 512; // the core's centre between swings
constexpr std::int32_t HomeY = 192;
constexpr std::int32_t SlideFrames = 60;
constexpr std::int32_t SwingFrames = 160;
constexpr std::int32_t HoldFrames = 60;
constexpr std::int32_t OrbitRadius = 110;
constexpr std::int32_t FlyInRadius = 384;
constexpr std::int32_t MissileSound = 4;
constexpr std::int32_t VulcanSound = 5;
constexpr std::int32_t BulletRow = 0;
constexpr std::int32_t Overwhelming = 268435456;

// Phases of the core.
constexpr std::int32_t SlideIn = 0, Settle = 1, FirstSwing = 2, LastSwing = 5, Gather = 6, FirstFans = 7,
                       SecondFans = 8, Disperse = 9, Repeat = 10;

std::int32_t Ease(std::int32_t c, std::int32_t d) { return QuarterSineEase(c, d); }

void FireTurned(std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t degrees) {
    if (CTaviskSTGObjectMove* bullet = FireEnemyBullet(x, y, type, 0)) bullet->SetDirection(degrees);
}

} // namespace

void CTaviskSTGEnemy3::SpawnHelpers(std::int32_t cx, std::int32_t cy, std::int32_t mode) {
    if (mode != 0 && mode != 1) return;
    EffectHost().PlaySoundEffect(MissileSound);
    if (mode == 1) {
        // Four bouncing shots, one toward each diagonal.
        for (std::int32_t i = 0; i < 4; ++i) {
            auto* shot = new CTaviskSTGEnemy1(EnemySpritePlanes(0, 1, 6), 2);
            shot->SetPattern(31, i, 0, 400);
            shot->SetPos(cx - shot->SourceWidth() / 2, cy - shot->SourceHeight() / 2);
            shot->drop = 0;
            shot->SetOwnContactDamage(BulletRow);
        }
        return;
    }
    auto* drone = new CTaviskSTGEnemy3(EnemySpritePlanes(0, 2, 0), 2);
    drone->SetType(Drone, nullptr);
    drone->PlaceCentre(cx, cy);
    drone->SetOwnContactDamage(BulletRow);
}

void CTaviskSTGEnemy3::UpdateType0() {
    BossStateArray& s = stateArray;
    std::int32_t phase = s.Get(Phase), c = s.Get(Counter) + 1, d = s.Get(Length);
    const auto place = [&s](std::int32_t cx, std::int32_t cy) {
        s.Set(CentreX, cx);
        s.Set(CentreY, cy);
    };
    if (phase == SlideIn) {
        if (c > SlideFrames) {
            c = 0, phase = Settle, d = 30;
        } else {
            const std::int32_t fromX = PlayFieldWidth + SourceWidth() / 2;
            place(EaseBetween(fromX, HomeX, Ease(c, SlideFrames)), HomeY);
        }
    } else if (phase == Settle) {
        if (c > d) c = 0, phase = FirstSwing, d = SwingFrames;
        else place(HomeX, HomeY);
    } else if (phase >= FirstSwing && phase <= LastSwing) {
        if (c > d) {
            c = 0;
            if (++phase == Gather) {
                d = HoldFrames;
                place(HomeX, HomeY);
            }
        } else {
            // One swing: x from 512 to 332 and back over a cosine period, y two sine
            // waves of 40 pixels.
            if (c == d / 2) {
                std::int32_t cx = 0, cy = 0;
                Centre(cx, cy);
                SpawnHelpers(cx, cy, 1);
            }
            const std::int64_t lift = (CosineOfStep(c * 512 / d - 256) + 65536) / 16;
            place(HomeX - static_cast<std::int32_t>(lift * 180 / 8192),
                  HomeY + ScaledByTable(CosineOfStep(c * 1024 / d - 128), 40));
        }
    } else if (phase >= Gather && phase <= Disperse) {
        if (c > d) {
            c = 0, ++phase;
        } else if ((phase == FirstFans || phase == SecondFans) && (c == 1 || c == 13 || c == 25 || c == 37)) {
            EffectHost().PlaySoundEffect(VulcanSound);
            const std::int32_t cy = y + SourceHeight() / 2;
            for (std::int32_t degrees : {210, 190, 170, 150})
                FireTurned(x, cy, 1, degrees);
        }
    } else if (phase == Repeat) {
        c = s.Get(Counter), d = SwingFrames, phase = FirstSwing; // a single frame, not counted
    } else {
        c = s.Get(Counter);
    }
    s.Set(Phase, phase);
    s.Set(Counter, c);
    s.Set(Length, d);
    PlaceCentre(s.Get(CentreX), s.Get(CentreY));
}

void CTaviskSTGEnemy3::UpdateTypes1to4() {
    const BossStateArray& s = stateArray;
    const std::int32_t phase = s.Get(Phase), c = s.Get(Counter), d = s.Get(Length);
    // Once the core is down the satellite can neither be hit nor touch the ship.
    const CTaviskSTGEnemy3* core = phase == MainGone ? nullptr : Partner();
    if (params[4] == 0 && (!core || core->hp <= 0)) {
        params[4] = 1;
        SetHitSize(-100, -100);
        RemoveFromList();
    }

    // The orbit point at the satellite's angle, and its place in the firing line.
    const auto orbit = [this, &s](std::int32_t& ox, std::int32_t& oy) {
        const std::int32_t a = params[1] + params[2];
        ox = s.Get(CentreX) + ScaledByTable(CosineOfStep(a), OrbitRadius);
        oy = s.Get(CentreY) + ScaledByTable(SineOfStep(a), OrbitRadius);
    };
    const bool outer = pattern == FirstSatellite || pattern == LastSatellite;
    const std::int32_t formationX = s.Get(CentreX) - (outer ? 60 : 100);
    const std::int32_t formationY = pattern * PlayFieldHeight / 5;
    std::int32_t orbitX = 0, orbitY = 0;
    orbit(orbitX, orbitY);

    if (phase == Settle) {
        if (c <= 1) blend = BlendMode::Keyed;
        const std::int32_t r = FlyInRadius + ScaledByTable(Ease(c, d), OrbitRadius - FlyInRadius);
        PlaceCentre(s.Get(CentreX) + ScaledByTable(CosineOfStep(params[1]), r),
                    s.Get(CentreY) + ScaledByTable(SineOfStep(params[1]), r));
    } else if (phase >= FirstSwing && phase <= LastSwing) {
        params[2] += 2;
        orbit(orbitX, orbitY);
        PlaceCentre(orbitX, orbitY);
        if (c == d - 2) {
            std::int32_t cx = 0, cy = 0;
            Centre(cx, cy);
            SpawnHelpers(cx, cy, 0);
        }
    } else if (phase == Gather) {
        const std::int32_t h = d / 2;
        if (c >= h) {
            const std::int32_t k = Ease(c - h, h);
            PlaceCentre(EaseBetween(orbitX, formationX, k), EaseBetween(orbitY, formationY, k));
        }
    } else if (phase == FirstFans || phase == SecondFans) {
        PlaceCentre(formationX, formationY);
        if (outer) {
            if (phase == FirstFans && c <= 2 && alive && !child.Get()) {
                std::int32_t cx = 0, cy = 0;
                Centre(cx, cy);
                child.Set(new CTaviskSTGEnemyLaser(x, cy, true));
            }
            if (CTaviskSTGEnemyLaser* laser = child.Get(); laser && laser->IsFinished()) KillChild();
        } else if (c == 15 || c == 30 || c == 45) {
            EffectHost().PlaySoundEffect(VulcanSound);
            std::int32_t cx = 0, cy = 0;
            Centre(cx, cy);
            FireTurned(cx, cy, 0, 210);
            FireTurned(cx, cy, 0, 150);
        }
    } else if (phase == Disperse) {
        const std::int32_t h = d / 2;
        const std::int32_t k = c < h ? Ease(c, h) : 65536;
        PlaceCentre(EaseBetween(formationX, orbitX, k), EaseBetween(formationY, orbitY, k));
    } else if (phase == MainGone) {
        armour = 0;
        Damage(Overwhelming);
    }
    // Phase 0: hidden off the field; 9999: the core is dying and the satellites stand still.
}

void CTaviskSTGEnemy3::UpdateType13() {
    if (IsOutsideArea()) {
        Kill();
        return;
    }
    if (params[2] < 700) {
        params[2] += 20;
        speed = params[2];
        ApplySpeed();
    }
    // Bends toward the ship by 2 degrees a frame, at most 30 times, while the ship is within
    // 100 pixels of its x.
    std::int32_t cx = 0, cy = 0, shipX = 0, shipY = 0;
    Centre(cx, cy);
    if (!PlayerCentre(shipX, shipY)) return;
    const std::int64_t dx = cx - shipX;
    if (dx * dx >= 10000 || params[1] <= 0) return;
    --params[1];
    std::int32_t diff = AngleDegrees(cx, cy, shipX, shipY) - params[0];
    if (diff < 0) diff += 360;
    params[0] += diff < 181 ? 2 : -2;
    params[0] = (params[0] + 360) % 360;
    SetDirection(params[0]);
}
