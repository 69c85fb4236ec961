#include "core/CosineTable.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"

// x3: a trio of medium parts that drop in from the top one after the other, wait until all
// three are in place, fire a few bullet pairs and fly off to the right. Each has a label
// ("1st", "2nd", "3rd") that slides out beside it once it has settled. Armour shields a
// part until it is in place. Destroying them in the order first, second, third earns the
// technical bonus (the parts' teardown).
//
// State array, created by the first of the trio: [0] the type that must fall next for the
// bonus, [1] the parts still entering. Each part: params[0], params[1] its place (centre),
// params[2] its entry delay, params[3] its phase; state counts its frames; its partner is
// its label. A label: params[0] counts its slide; state is its opacity.

using namespace BossPart;

namespace {

enum : std::int32_t { StillEntering = 1 }; // [0], the type to fall next, is the teardown's

constexpr std::int32_t DropFrames = 30;
constexpr std::int32_t PhaseFrames = 60;
constexpr std::int32_t SlideFrames = 40;
constexpr std::int32_t FlyOffSpeed = 300;
// Phases of a trio part after the entry.
constexpr std::int32_t Start = 0, Fire = 5, FlyOff = 6;

} // namespace

void CTaviskSTGEnemy3::LeaveTrioEntry() {
    // A part that never got to its place would otherwise keep the others waiting for good.
    if (stateArray.Get(StillEntering) > 0 && state <= DropFrames) stateArray.Add(StillEntering, -1);
}

void CTaviskSTGEnemy3::UpdateTypes10to12() {
    std::int32_t& c = state;
    std::int32_t& phase = params[3];
    if (stateArray.Get(StillEntering) > 0) {
        // Each drops in after its delay from just above the field until its centre is at
        // its place, then waits for the others.
        if (params[2] > 0) {
            --params[2];
            return;
        }
        if (c > DropFrames) return;
        const std::int32_t k = QuarterSineEase(c, DropFrames);
        const std::int32_t halfH = SourceHeight() / 2;
        SetPos(params[0] - SourceWidth() / 2, ScaledByTable(k, params[1] + halfH) - 2 * halfH);
        if (++c > DropFrames) {
            stateArray.Add(StillEntering, -1);
            armour = 0;
        }
        return;
    }

    if (phase == Start) {
        c = 0;
        phase = 1;
    } else if (phase == Fire && (c == 0 || c == 15 || c == 30)) {
        std::int32_t cx = 0, cy = 0;
        Centre(cx, cy);
        FireEnemyBulletTurned(cx, cy, 0, 0, 160);
        FireEnemyBulletTurned(cx, cy, 0, 0, 200);
    } else if (phase == FlyOff) {
        // Off to the right; it leaves its area and is killed there.
        SetDirection(0);
        speed = FlyOffSpeed;
        ApplySpeed();
        phase = FlyOff + 1;
        return;
    }
    if (phase > Fire) return;
    if (++c > PhaseFrames) {
        c = 0;
        ++phase;
    }
}

void CTaviskSTGEnemy3::UpdateType15() {
    const CTaviskSTGEnemy3* part = Partner();
    if (!part) {
        Kill();
        return;
    }
    if (part->params[3] <= Start) return;
    // Slides out from behind its part to sit against its right side, fading in.
    const std::int32_t k = QuarterSineEase(params[0], SlideFrames);
    state = ScaledByTable(k, 255);
    std::int32_t pcx = 0, pcy = 0;
    part->Centre(pcx, pcy);
    PlaceCentre(pcx + ScaledByTable(k, part->SourceWidth() / 2 + SourceWidth() / 2), pcy);
    if (params[0] < SlideFrames) ++params[0];
}
