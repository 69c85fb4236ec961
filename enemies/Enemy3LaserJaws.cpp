#include <algorithm>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyLaser.h"

// x1: a medium core that slides in, opens two jaws (above and below) that swing out in
// front of it, fire a horizontal laser each and close toward its centre line, and then
// leaves to the left. Armour shields the core except while the lasers close; a player who
// destroys it then with the ship's centre between the two beams earns the technical bonus.
//
// State array: [0] the phase, [1] its counter, [2] its length; [4] and [5] the centre
// lines of the upper and lower beams as the jaws close (640 and 0 until then, an empty
// range); [6] the length of the jaws' laser timetable.

using namespace BossPart;

namespace {

enum : std::int32_t { Phase, Counter, Length, UpperBeam = 4, LowerBeam = 5, LaserLength = 6 };

// Phases of the core; the jaws follow them.
constexpr std::int32_t SlideIn = 0, SwingOut = 2, Fire = 4, Close = 5, Open = 6, Drift = 7, Vanish = 8,
                       Leave = 9, Gone = 10;
constexpr std::int32_t HomeX = 512;
constexpr std::int32_t ShieldArmour = 256;
constexpr std::int32_t Overwhelming = 268435456;

std::int32_t Ease(std::int32_t c, std::int32_t d) { return QuarterSineEase(c, d); }

// The length of the phase after phase p; the laser's length sets those of the closing and
// the open phase.
std::int32_t NextLength(std::int32_t p, std::int32_t d, std::int32_t laserLength) {
    switch (p) {
    case 0:
    case 1:
        return 45;
    case 2:
    case 6:
        return 30;
    case 3:
    case 8:
        return 60;
    case 4:
        return laserLength * 2 / 3;
    case 5:
        return laserLength - d + 15;
    default: // 7
        return 40;
    }
}

} // namespace

void CTaviskSTGEnemy3::UpdateType7() {
    BossStateArray& s = stateArray;
    const std::int32_t p = s.Get(Phase), d = s.Get(Length);
    std::int32_t c = s.Get(Counter);
    if (p == Gone) {
        Kill(); // left the field unharmed: no score
        return;
    }
    if (p < SlideIn || p > Leave) return;
    if (p == SlideIn) PlaceCentre(EaseBetween(params[0], HomeX, Ease(c, d)), params[1]);
    if (p == Leave) PlaceCentre(EaseBetween(HomeX, -SourceWidth(), Ease(c, d)), params[1]);
    if (StepIfNotPaused(c) > d) {
        if (p == Leave) {
            s.Set(Phase, Gone);
            s.Set(Counter, c);
            return;
        }
        if (p == Fire) armour = 0;
        if (p == Open) armour = ShieldArmour;
        s.Set(Length, NextLength(p, d, s.Get(LaserLength)));
        s.Set(Phase, p + 1);
        c = 0;
    }
    s.Set(Counter, c);
}

void CTaviskSTGEnemy3::UpdateTypes8And14() {
    BossStateArray& s = stateArray;
    const std::int32_t p = s.Get(Phase), c = s.Get(Counter), d = s.Get(Length);
    // The final values first: the core sends its jaws away (8, 9), or destroys them (10).
    if (p == Vanish || p == Leave) {
        Kill();
        return;
    }
    if (p == Gone) {
        armour = 0;
        Damage(Overwhelming);
        return;
    }
    const CTaviskSTGEnemy3* core = Partner();
    if (!core) {
        // The core went without sending them away (not destroyed by the player): they go too.
        Kill();
        return;
    }
    std::int32_t pcx = 0, pcy = 0;
    core->Centre(pcx, pcy);
    const bool upper = pattern == UpperJaw;
    const std::int32_t ty = upper ? PlayFieldHeight / 5 : PlayFieldHeight - PlayFieldHeight / 5;
    const std::int32_t w = SourceWidth(), h = SourceHeight();

    switch (p) {
    case SwingOut: {
        // Out to the right of the core's centre and back to just left of its front edge,
        // at its row, fading in.
        const std::int32_t span = std::max(d, 1);
        const std::int32_t k = CosineOfStep(c * 256 / span - 128);
        const std::int32_t back = core->x - w;
        const std::int32_t cx = c <= d / 2 ? pcx + ScaledByTable(k, 128) : EaseBetween(back, pcx + 128, k);
        PlaceCentre(cx, pcy + c * (ty - pcy) / span);
        state = ScaledByTable(Ease(c, d), 255);
        break;
    }
    case Fire:
        if (!child.Get()) {
            std::int32_t cx = 0, cy = 0;
            Centre(cx, cy);
            auto* laser = new CTaviskSTGEnemyLaser(x, cy, true);
            laser->DelayMarks(0, 30);
            laser->DelayMarks(2, 60);
            child.Set(laser);
            s.Set(LaserLength, laser->LastMark());
        }
        break;
    case Close: {
        // The jaws close toward the core's centre line, dragging their beams along.
        state = 255;
        CTaviskSTGEnemyLaser* laser = child.Get();
        const std::int32_t lh = laser ? laser->SourceHeight() : 0;
        const std::int32_t target = upper ? pcy - 24 - lh / 2 + h / 2 : pcy + 24 + lh / 2 - h / 2;
        const std::int32_t yc = EaseBetween(ty, target, Ease(c, d));
        y = yc - h / 2;
        if (laser) laser->centreY = yc;
        s.Set(upper ? UpperBeam : LowerBeam, yc);
        break;
    }
    case Drift:
        x += 1;
        state = 255 - c * 255 / std::max(d, 1);
        break;
    default:
        break;
    }
}
