#include <array>
#include <utility>

#include "core/CosineTable.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyLaser.h"

// z9: the final boss, a single large part with the longest cycle: rings of six mines,
// missile salvos with double bullet fans, sweeping lines of darts, and a sequence of six
// horizontal lasers. Once its hit points fall to a tenth it pauses and then runs three
// attacks at once for the rest of the fight: turning bullet rings, a mine every 6 frames
// round a fixed loop of targets with a missile salvo every 72, and the six lasers again.
//
// State array: [0] the desperate rings' angle in degrees, [1] the hit points it started
// with. params[0] the phase, params[1] its counter, params[2] the ring counter, params[3]
// the mine counter, params[4] the laser counter.

using namespace BossPart;

namespace {

enum : std::int32_t { RingAngle, StartHitPoints };

constexpr std::int32_t HomeX = 480;
constexpr std::int32_t MissileSound = 4, VulcanSound = 5;
constexpr std::int32_t RingSize = 6, RingRadius = 150;

// Phases: mine rings 2..4, salvos 6..8 and 15..17, dart lines 10..13, lasers 19; the
// desperate pause 100 and the desperate attacks 101.
constexpr std::int32_t SlideIn = 0, FirstRing = 2, LastRing = 4, FirstLine = 10, LastLine = 13, Lasers = 19,
                       Again = 21, Pause = 100, Desperate = 101;

// Frames each phase is counted (it lasts one more) and the phase after it; the phases of
// one kind of attack share a row.
struct CountedPhase {
    std::int32_t first, last;
    std::int32_t frames;
    std::int32_t next; // after the row's last phase; the others go on to the next number
};
constexpr CountedPhase CountedPhases[] = {
    {0, 0, 30, 1},     {1, 1, 60, 2},      {2, 4, 60, 5},     {5, 5, 80, 6},      {6, 8, 90, 9},
    {9, 9, 60, 10},    {10, 13, 60, 14},   {14, 14, 60, 15},  {15, 17, 90, 18},   {18, 18, 120, 19},
    {19, 19, 220, 20}, {20, 20, 120, 21},  {100, 100, 120, 101},
};

const CountedPhase* FindCounted(std::int32_t phase) {
    for (const CountedPhase& row : CountedPhases)
        if (phase >= row.first && phase <= row.last) return &row;
    return nullptr;
}

bool IsSalvoPhase(std::int32_t phase) { return (phase >= 6 && phase <= 8) || (phase >= 15 && phase <= 17); }

// The desperate mines' targets: four columns from 640 - 384 - 15 in steps of 128, three
// rows, and the loop of twelve targets round the field they follow.
constexpr std::array<std::int32_t, 4> TargetX{241, 369, 497, 625};
constexpr std::array<std::int32_t, 3> TargetY{64, 192, 320};
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 12> TargetLoop{
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}, {2, 1}}};
// Where the desperate mines start from, whatever the boss's place.
constexpr std::int32_t DesperateMineX = 384, DesperateMineY = 241;
// The lasers' heights in sevenths of the field, in the order they fire.
constexpr std::array<std::int32_t, 6> LaserSevenths{1, 4, 2, 5, 3, 6};

std::int32_t LaserHeight(std::int32_t k) { return LaserSevenths[static_cast<std::size_t>(k)] * PlayFieldHeight / 7; }

void SelfEndingLaser(std::int32_t x, std::int32_t k) {
    auto* laser = new CTaviskSTGEnemyLaser(x, LaserHeight(k), true);
    laser->killAtEnd = true;
}

// An ordinary enemy of the pair of sprite-table pictures from (0, variant, slot), centred
// on (cx, cy) and given the pattern, which starts from there.
void Launch(std::int32_t variant, std::int32_t slot, std::int32_t cx, std::int32_t cy, std::int32_t pattern,
            std::int32_t a, std::int32_t b, std::int32_t c) {
    auto* e = new CTaviskSTGEnemy1(EnemySpritePlanes(0, variant, slot), 2);
    e->SetPos(cx - e->SourceWidth() / 2, cy - e->SourceHeight() / 2);
    e->SetPattern(pattern, a, b, c);
}
void LaunchMine(std::int32_t cx, std::int32_t cy, std::int32_t tx, std::int32_t ty, std::int32_t delay) {
    Launch(3, 0, cx, cy, 42, tx, ty, delay);
}

} // namespace

void RingPositions(std::int32_t n, std::int32_t r, std::int32_t cx, std::int32_t cy, std::int32_t* xs, std::int32_t* ys) {
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t a = i * 512 / n + 384; // from straight above, clockwise
        xs[i] = cx + ScaledByTable(CosineOfStep(a), r);
        ys[i] = cy + ScaledByTable(SineOfStep(a), r);
    }
}

void CTaviskSTGEnemy3::UpdateType10000() {
    std::int32_t& phase = params[0];
    std::int32_t& c = params[1];
    const std::int32_t current = phase; // the phase counted this frame
    std::int32_t cx = 0, cy = 0;
    Centre(cx, cy);
    const auto sound = [](std::int32_t id) { EffectHost().PlaySoundEffect(id); };

    if (phase == SlideIn) {
        const std::int32_t fromX = PlayFieldWidth + SourceWidth() / 2;
        SetPos(EaseBetween(fromX, HomeX, QuarterSineEase(c, 30)) - SourceWidth() / 2,
               PlayFieldHeight / 2 - SourceHeight() / 2);
    } else if (phase >= FirstRing && phase <= LastRing) {
        if (c == 1 || c == 31) {
            std::array<std::int32_t, RingSize> xs{}, ys{};
            RingPositions(RingSize, RingRadius, cx, cy, xs.data(), ys.data());
            for (std::int32_t j = 0; j < RingSize; ++j) LaunchMine(cx, cy, xs[j], ys[j], -4 * j);
            sound(VulcanSound);
        }
    } else if (IsSalvoPhase(phase)) {
        if (c == 10 || c == 40) LaunchPattern45Missiles(5, cx, cy, -1);
        if (c == 10 || c == 14 || c == 18 || c == 22 || c == 40 || c == 44 || c == 48 || c == 52) {
            for (const std::int32_t degrees : {210, 190, 170, 150}) {
                FireEnemyBulletTurned(cx, PlayFieldHeight / 3, 1, 0, degrees);
                FireEnemyBulletTurned(cx, PlayFieldHeight * 2 / 3, 1, 0, degrees);
            }
            sound(VulcanSound);
        }
    } else if (phase >= FirstLine && phase <= LastLine) {
        // Seven darts a phase, in a line that sweeps down and then up the field.
        if (c >= 1 && c <= 7) {
            const std::int32_t q = phase % 2 == 0 ? c : 8 - c;
            Launch(3, 2, cx, cy, 44, 610, q * 48, 0);
            sound(VulcanSound);
        }
    } else if (phase == Lasers) {
        if (c % 40 == 1 && c / 40 < 6) SelfEndingLaser(x, c / 40);
    } else if (phase == Again) {
        phase = FirstRing; // a single frame, not counted
    } else if (phase == Desperate) {
        // Eight rings every 36 frames, each turned 3 degrees further.
        const std::int32_t ring = params[2]++;
        if (ring % 4 == 0 && ring <= 28) {
            for (std::int32_t k = 0; k < 6; ++k)
                FireEnemyBulletTurned(cx, cy, 1, 0, stateArray.Get(RingAngle) + 60 * k);
            stateArray.Set(RingAngle, (stateArray.Get(RingAngle) + 3) % 360);
        }
        params[2] %= 36;
        // A mine every 6 frames round the loop of targets, and a missile salvo every 72.
        const std::int32_t mine = params[3]++;
        if (mine == 0) LaunchPattern45Missiles(5, cx, cy, -1);
        if (mine % 6 == 0 && mine <= 66) {
            const auto [column, row] = TargetLoop[static_cast<std::size_t>(mine / 6)];
            LaunchMine(DesperateMineX, DesperateMineY, TargetX[static_cast<std::size_t>(column)],
                       TargetY[static_cast<std::size_t>(row)], 0);
            sound(MissileSound);
        }
        params[3] %= 72;
        // The six lasers again, one every 40 frames, over and over.
        if (params[4] % 40 == 25 && params[4] / 40 < 6) SelfEndingLaser(x, params[4] / 40);
        params[4] = (params[4] + 1) % 265;
    }

    if (const CountedPhase* row = FindCounted(current); row && ++c > row->frames) {
        c = 0;
        phase = current == row->last ? row->next : current + 1;
    }
    // A tenth of its hit points left: the desperate pause, which keeps the counter.
    if (hp <= stateArray.Get(StartHitPoints) / 10 && phase < Pause) phase = Pause;
}
