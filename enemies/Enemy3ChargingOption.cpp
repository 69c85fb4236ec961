#include "core/CosineTable.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"

// z4: a large core at the right of the field that launches widening missile rings and
// bullet fans, and one option that circles it on the ship's side, charges at where the
// ship was, fires there and returns; every fourth pass it climbs to the top of the field
// and sweeps its lower left with two crossing streams of fast bullets. The core destroys
// the option as it goes; an option shot down first leaves the core to go on alone.
//
// State array, written by the core only: [0], [1] the core's centre; [2] the phase; [3] its
// counter; [4] its length. The core: params[0] counts the passes since the last sweep. The
// option: params[0], params[1] the point it charges at; params[2] its orbit angle.

using namespace BossPart;

namespace {

enum : std::int32_t { CentreX, CentreY, Phase, Counter, Length };

constexpr std::int32_t HomeX = 512, HomeY = 192;
constexpr std::int32_t TopX = 512, TopY = 64; // where the option sweeps from
constexpr std::int32_t OrbitRadius = 80;
constexpr std::int32_t PassesPerSweep = 3;
constexpr std::int32_t EndsAtOnce = 99999; // a counter that ends its phase on the next frame
constexpr std::int32_t VulcanSound = 5, AimSound = 24, ChargeSound = 28;

// Phases of the core; the option follows them.
constexpr std::int32_t SlideIn = 0, Wait = 1, Gather = 2, Charge = 3, Barrage = 4, Return = 5, EndOfPass = 6,
                       Climb = 7, Sweep = 8, Descend = 9;

// The length of the phase that follows each phase of a pass and of the sweep.
std::int32_t NextLength(std::int32_t phase, std::int32_t d) {
    switch (phase) {
    case SlideIn:
        return 90;
    case Wait:
        return 45;
    case Gather:
        return 30;
    case Charge:
        return 60;
    case Barrage:
        return 30;
    case Climb:
        return 120;
    case Sweep:
        return 40;
    default:
        return d;
    }
}

// The core's missile ring and four bullets from its centre.
void Volley(CTaviskSTGEnemy3& core, std::int32_t cx, std::int32_t cy) {
    core.LaunchMissiles(4, cx, cy, -1);
    for (const std::int32_t degrees : {150, 160, 200, 210}) FireEnemyBulletTurned(cx, cy, 0, 0, degrees);
}

} // namespace

void CTaviskSTGEnemy3::UpdateType20() {
    BossStateArray& s = stateArray;
    std::int32_t phase = s.Get(Phase), c = s.Get(Counter), d = s.Get(Length);
    const auto home = [&s] {
        s.Set(CentreX, HomeX);
        s.Set(CentreY, HomeY);
    };
    // Counts the phase: true when it ended and the next one has begun.
    const auto count = [&](std::int32_t nextPhase) {
        if (++c <= d) return false;
        c = 0;
        d = NextLength(phase, d);
        phase = nextPhase;
        return true;
    };
    switch (phase) {
    case SlideIn:
        if (!count(Wait)) {
            s.Set(CentreX, EaseBetween(PlayFieldWidth + SourceWidth() / 2, HomeX, QuarterSineEase(c, d)));
            s.Set(CentreY, HomeY);
        }
        break;
    case Wait:
    case Gather:
    case Charge:
    case Return:
    case Climb:
        if (!count(phase + 1)) home();
        break;
    case Barrage:
        if (!count(Return)) {
            home();
            if (c == d / 3 || c == 2 * d / 3) Volley(*this, s.Get(CentreX), s.Get(CentreY));
        }
        break;
    case EndOfPass:
        // Three passes, then the sweep; each new pass starts from a phase 0 that ends at once.
        if (++params[0] < PassesPerSweep) {
            c = EndsAtOnce;
            phase = SlideIn;
        } else {
            phase = Climb;
            d = 40;
            params[0] = 0;
        }
        break;
    case Sweep:
        if (!count(Descend))
            for (std::int32_t i = 1; i <= 4; ++i)
                if (c == d * i / 5) Volley(*this, s.Get(CentreX), s.Get(CentreY));
        break;
    case Descend:
        if (count(SlideIn)) c = EndsAtOnce;
        else home();
        break;
    default:
        break;
    }
    s.Set(Phase, phase);
    s.Set(Counter, c);
    s.Set(Length, d);
    PlaceCentre(s.Get(CentreX), s.Get(CentreY));
}

void CTaviskSTGEnemy3::UpdateType21() {
    const BossStateArray& s = stateArray;
    const std::int32_t phase = s.Get(Phase), c = s.Get(Counter), d = s.Get(Length);
    std::int32_t ox = 0, oy = 0;
    GetOrbitPoint(ox, oy);
    const std::int32_t tx = params[0], ty = params[1];
    const auto between = [this](std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by, std::int32_t k) {
        PlaceCentre(EaseBetween(ax, bx, k), EaseBetween(ay, by, k));
    };
    switch (phase) {
    case SlideIn:
    case Wait:
        AimOptionAtPlayer(true);
        GetOrbitPoint(ox, oy);
        PlaceCentre(ox, oy);
        break;
    case Gather:
        PlaceCentre(ox, oy);
        break;
    case Charge:
        if (c == 1) EffectHost().PlaySoundEffect(ChargeSound);
        between(ox, oy, tx, ty, QuarterSineEase(c, d));
        break;
    case Barrage:
        // Four bullets from the point it charged at, aimed at the ship wherever it is now.
        PlaceCentre(tx, ty);
        for (std::int32_t i = 0; i < 4; ++i)
            if (c == d * (i + 1) / 5) {
                EffectHost().PlaySoundEffect(VulcanSound);
                FireEnemyBullet(tx, ty, 0, 0);
            }
        break;
    case Return:
        AimOrbitAngle(false);
        GetOrbitPoint(ox, oy);
        between(tx, ty, ox, oy, QuarterSineEase(c, d));
        break;
    case Climb:
        between(ox, oy, TopX, TopY, QuarterSineEase(c, d));
        break;
    case Sweep: {
        // Two streams that sweep toward each other across the lower left of the field.
        std::int32_t cx = 0, cy = 0;
        Centre(cx, cy);
        const std::int32_t a = AngleDegrees(cx, cy, 0, PlayFieldHeight);
        const auto fan = [a](std::int32_t j) { return a + 33 - 5 * j; };
        for (std::int32_t i = 0; i < 16; ++i)
            if (c == d * (i + 1) / 17) {
                EffectHost().PlaySoundEffect(VulcanSound);
                FireEnemyBulletTurned(cx, cy, 1, 1280, fan(i));
                FireEnemyBulletTurned(cx, cy, 1, 1280, fan(15 - i));
            }
        break;
    }
    case Descend:
        AimOrbitAngle(false);
        GetOrbitPoint(ox, oy);
        between(TopX, TopY, ox, oy, QuarterSineEase(c, d));
        break;
    default:
        break; // the core is dying: the option stands where it is
    }
}

void CTaviskSTGEnemy3::AimOptionAtPlayer(bool sound) {
    PlayerCentre(params[0], params[1]);
    AimOrbitAngle(sound);
}

void CTaviskSTGEnemy3::AimOrbitAngle(bool sound) {
    std::int32_t shipX = 0, shipY = 0;
    if (!PlayerCentre(shipX, shipY)) return;
    const std::int32_t angle = AngleDegrees(stateArray.Get(CentreX), stateArray.Get(CentreY), shipX, shipY) * 512 / 360;
    if (sound && angle != params[2]) EffectHost().PlaySoundEffect(AimSound);
    params[2] = angle;
}

void CTaviskSTGEnemy3::GetOrbitPoint(std::int32_t& x, std::int32_t& y) const {
    x = stateArray.Get(CentreX) + ScaledByTable(CosineOfStep(params[2]), OrbitRadius);
    y = stateArray.Get(CentreY) + ScaledByTable(SineOfStep(params[2]), OrbitRadius);
}
