#include <array>

#include "core/CosineTable.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"

// z6: a large core that slides in to the right of the field and stays there, alternating
// bullet fans with calling in lines of small enemies; then two invulnerable options slide
// out of its body, one below and one above, and fire crossing fans while the core launches
// fast missile rings, and go back in. While the core dies the options hide; when it is gone
// they go too.
//
// State array, written by the core only: [0] the phase, [1] its counter, [2] its length.
// An option's state is its opacity.

using namespace BossPart;

namespace {

enum : std::int32_t { Phase, Counter, Length };

constexpr std::int32_t HomeX = 480, HomeY = 192;
constexpr std::int32_t MissileSound = 4, VulcanSound = 5;
constexpr std::int32_t Overwhelming = 268435456;
constexpr std::array<std::int32_t, 3> LowerFan{195, 210, 225}, UpperFan{165, 150, 135};

// Phases of the core: fans on the even phases 2..16, call-ins on the odd ones 3..17, then
// the options.
constexpr std::int32_t SlideIn = 0, Wait = 1, FirstFan = 2, LastCall = 17, Pause = 26, OptionsOut = 27,
                       FirstVolley = 28, SecondVolley = 29, OptionsIn = 30;

// F(c, d): rises from 0 to 65536 slowly at first.
std::int32_t SlowStart(std::int32_t c, std::int32_t d) { return 65536 - CosineOfStep(-(c * 128 / d)); }

} // namespace

void CTaviskSTGEnemy3::UpdateType16() {
    BossStateArray& s = stateArray;
    std::int32_t phase = s.Get(Phase), c = s.Get(Counter), d = s.Get(Length);
    // Counts the phase; when it ends, the next phase begins with its length.
    const auto count = [&](std::int32_t nextPhase, std::int32_t nextLength) {
        if (++c <= d) return;
        c = 0;
        phase = nextPhase;
        d = nextLength;
    };
    if (phase == SlideIn) {
        const std::int32_t fromX = PlayFieldWidth + SourceWidth() / 2;
        PlaceCentre(EaseBetween(fromX, HomeX, QuarterSineEase(c, d)), HomeY);
        count(Wait, 60);
    } else if (phase == Wait) {
        count(FirstFan, 30);
    } else if (phase >= FirstFan && phase <= LastCall && phase % 2 == 0) {
        if (c == 0 || c == 4 || c == 8) {
            EffectHost().PlaySoundEffect(VulcanSound);
            for (const std::int32_t degrees : {150, 170, 190, 210}) FireEnemyBulletTurned(x + 20, y + 50, 1, 0, degrees);
        }
        count(phase + 1, 30);
    } else if (phase >= FirstFan && phase <= LastCall) {
        if (c == 0) {
            EffectHost().PlaySoundEffect(MissileSound);
            SpawnEnemyByCode('F', '0', false, 0, 0, 0);
        }
        count(phase == LastCall ? Pause : phase + 1, 30);
    } else if (phase == Pause || phase == OptionsOut) {
        count(phase + 1, 60);
    } else if (phase == FirstVolley || phase == SecondVolley) {
        if (c == 0 || c == 15 || c == 30 || c == 45) {
            std::int32_t cx = 0, cy = 0;
            Centre(cx, cy);
            LaunchFastMissiles(2, cx, cy, 180);
        }
        count(phase + 1, 60);
    } else if (phase == OptionsIn) {
        count(FirstFan, 30);
    }
    s.Set(Phase, phase);
    s.Set(Counter, c);
    s.Set(Length, d);
}

void CTaviskSTGEnemy3::UpdateTypes17And18() {
    const BossStateArray& s = stateArray;
    const std::int32_t phase = s.Get(Phase), c = s.Get(Counter), d = s.Get(Length);
    if (phase == MainGone) {
        // Shown, it explodes (no score); hidden, it simply goes.
        if (state > 0) Damage(Overwhelming);
        else Kill();
        return;
    }
    const CTaviskSTGEnemy3* core = Partner();
    if (!core || (phase != OptionsOut && phase != FirstVolley && phase != SecondVolley && phase != OptionsIn)) {
        SetPos(-200, 0);
        state = 0;
        return;
    }
    std::int32_t bcx = 0, bcy = 0;
    core->Centre(bcx, bcy);
    const std::int32_t half = core->SourceWidth() / 2;
    const std::int32_t side = pattern == LowerSideOption ? core->SourceHeight() / 2 : -(core->SourceHeight() / 2);
    const std::int32_t span = d > 0 ? d : 1;
    switch (phase) {
    case OptionsOut:
        // Out of the body to the core's right edge, below or above it, fading in.
        PlaceCentre(bcx + ScaledByTable(QuarterSineEase(c, d), half), bcy + ScaledByTable(SlowStart(c, span), side));
        state = c * 255 / span;
        break;
    case FirstVolley:
    case SecondVolley:
        // The lower option fires up-left, the upper down-left: the fans cross.
        if (c == 4 || c == 16 || c == 28 || c == 40) {
            EffectHost().PlaySoundEffect(VulcanSound);
            std::int32_t cx = 0, cy = 0;
            Centre(cx, cy);
            for (const std::int32_t degrees : pattern == LowerSideOption ? LowerFan : UpperFan)
                FireEnemyBulletTurned(cx, cy, 1, 0, degrees);
        }
        break;
    default: // OptionsIn: the way back in, fading out
        PlaceCentre(bcx + half - ScaledByTable(QuarterSineEase(c, d), half),
                    bcy + side - ScaledByTable(SlowStart(c, span), side));
        state = 255 - c * 255 / span;
        break;
    }
}
