#include "core/CosineTable.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"

// z1 and z2: a large core slides in from the right edge into its lane (z1 the middle; z2
// two cores, in the bottom and the top lane, on one life bar) with two invulnerable shields
// circling it. It alternates short bullet fans with waves of six darts and ends each cycle
// with two crossing streams of fast bullets. Everything it fires starts from its top-left
// corner. While it dies its shields, no longer hittable, keep circling where it stood; when
// it is gone they are destroyed.
//
// State array of each core and its shields, written by the core: [0] the phase, [1], [2]
// the core's centre. The core: params[0] counts the phase, params[1] is its top, params[2]
// its lane (0 middle, 1 bottom, 2 top). A shield: params[0] is set once it has let go of a
// fallen core, params[1] is its orbit angle.

using namespace BossPart;

namespace {

enum : std::int32_t { Phase, CentreX, CentreY };

constexpr std::int32_t SlideFrames = 30, WaitFrames = 120, FanFrames = 60, WaveFrames = 60, StreamFrames = 120;
constexpr std::int32_t DartsPerWave = 6;
constexpr std::int32_t DartTargetX = 590;
constexpr std::int32_t ShieldRadius = 110, ShieldTurn = 8;
constexpr std::int32_t MissileSound = 4, VulcanSound = 5;
constexpr std::int32_t BulletRow = 0;
constexpr std::int32_t Overwhelming = 268435456;

// The cycle: slide in, wait, then three times a fan and three dart waves, a wait and the
// streams, and again from the first wait.
constexpr std::int32_t SlideIn = 0, Wait = 1, LastWave = 13, SecondWait = 14, Streams = 15;

// How far into the field each lane's core slides, in hundredths of the field's width.
constexpr std::int32_t LaneDepth[3] = {35, 40, 30};

bool IsFanPhase(std::int32_t phase) { return phase == 2 || phase == 6 || phase == 10; }

void Fan(std::int32_t x, std::int32_t y) {
    for (const std::int32_t degrees : {210, 190, 170, 150}) FireEnemyBulletTurned(x, y, 0, 0, degrees);
}

// The stream pairs: from 240 and 120 degrees toward 180.
std::int32_t StreamDegrees(std::int32_t j) { return 240 - 8 * j; }

} // namespace

void CTaviskSTGEnemy3::UpdateType22() {
    BossStateArray& s = stateArray;
    std::int32_t phase = s.Get(Phase);
    std::int32_t& n = params[0];
    const std::int32_t left = x, top = y;
    if (phase == SlideIn) {
        const std::int32_t depth = PlayFieldWidth * LaneDepth[params[2] >= 0 && params[2] < 3 ? params[2] : 0] / 100;
        if (++n < SlideFrames) {
            SetPos(PlayFieldWidth - ShiftedByTable(CosineOfStep(n * 128 / SlideFrames - 128), depth), params[1]);
        } else {
            SetPos(PlayFieldWidth - depth, params[1]);
            n = 0;
            phase = Wait;
        }
    } else if (phase == Wait || phase == SecondWait) {
        if (++n >= WaitFrames) n = 0, ++phase;
    } else if (IsFanPhase(phase)) {
        const std::int32_t at = n++;
        if (at == 0 || at == 8 || at == 16 || at == 24) {
            EffectHost().PlaySoundEffect(VulcanSound);
            Fan(left, top);
        }
        if (at == FanFrames - 1) n = 0, ++phase;
    } else if (phase > Wait && phase <= LastWave) {
        if (n++ == 0) {
            for (std::int32_t i = 0; i < DartsPerWave; ++i) {
                // The dart's height is drawn before the dart, whose construction draws again.
                const std::int32_t g = static_cast<std::int32_t>(RandomBelow(GameRand, 64));
                auto* dart = new CTaviskSTGEnemy1(&planes[6], 2);
                dart->SetPos(left, top);
                dart->SetPattern(9900, DartTargetX, i * 64 + g, 0);
                dart->SetOwnContactDamage(BulletRow);
            }
            EffectHost().PlaySoundEffect(MissileSound);
        }
        if (n >= WaveFrames) n = 0, ++phase;
    } else if (phase == Streams) {
        const std::int32_t at = n++;
        if (at % 7 == 0 && at / 7 < 16) {
            EffectHost().PlaySoundEffect(VulcanSound);
            FireEnemyBulletTurned(left, top, 1, 1280, StreamDegrees(at / 7));
            FireEnemyBulletTurned(left, top, 1, 1280, StreamDegrees(15 - at / 7));
        }
        if (at == StreamFrames - 1) n = 0, phase = Wait;
        // Fans between the streams, two bursts of four.
        if (n == 1 || n == 8 || n == 15 || n == 22 || n == 57 || n == 64 || n == 71 || n == 78) Fan(left, top);
    }
    s.Set(Phase, phase);
    std::int32_t cx = 0, cy = 0;
    Centre(cx, cy);
    s.Set(CentreX, cx);
    s.Set(CentreY, cy);
}

void CTaviskSTGEnemy3::UpdateType23() {
    const std::int32_t phase = stateArray.Get(Phase);
    if (phase == MainGone) {
        armour = 0;
        Damage(Overwhelming); // no score
        return;
    }
    // A fallen core: the shield lets go of it and can neither be hit nor touch the ship.
    if (const CTaviskSTGEnemy3* core = Partner(); core && core->hp <= 0 && params[0] == 0) {
        partner.Clear();
        params[0] = 1;
        SetHitSize(-100, -100);
        RemoveFromList();
    }
    params[1] = (params[1] + ShieldTurn) % 512;
    PlaceCentre(stateArray.Get(CentreX) + ScaledByTable(CosineOfStep(params[1]), ShieldRadius),
                stateArray.Get(CentreY) + ScaledByTable(SineOfStep(params[1]), ShieldRadius));
}
