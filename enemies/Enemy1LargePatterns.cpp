#include <algorithm>
#include <iterator>

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyFactory.h"

// The patterns of the large enemies (m9, n9 and z5, each one ordinary enemy with a life
// bar) and of the projectiles that bosses and large enemies launch: orbiting and bobbing
// shots, mines, darts, bombs, fire columns and fire bursts. None of them raises the fire
// flag; those that shoot make their own bullets. Members of a family differ only in the
// numbers the table below gives.

namespace {

using E = CTaviskSTGEnemy1;

enum class Family : std::uint8_t {
    Orbit,       // circles a centre that moves: widening (40) or shrinking and growing (45)
    BobbingLine, // a straight line to the left with a vertical sine
    Mine,        // flies to a point, waits, bursts into a ring of bullets
    Dart,        // swings to a point, holds, leaves to the left ever faster
    Hoverer,     // glides in, hovers in a figure of eight, fires a volley every 61 frames
    Caller,      // glides in and calls in formations, in a fixed cycle
    HomeAndAway, // eases to a point, waits, dashes to the left
    FallingBomb, // falls under gravity and leaves a fire column where it lands
    FireColumn,  // an enemy bullet rising ever faster
    FireBurst,   // an enemy bullet that flies out, stops, flares and leaves to the left
};

struct LargePattern {
    std::int32_t number;
    Family family;
    bool second; // the family's second member: orbit 45, hoverer 8001
};

// Rows by pattern number, ascending.
constexpr LargePattern LargePatterns[] = {
    {40, Family::Orbit, false},        {41, Family::BobbingLine, false},   {42, Family::Mine, false},
    {44, Family::Dart, false},         {45, Family::Orbit, true},          {8000, Family::Hoverer, false},
    {8001, Family::Hoverer, true},     {9900, Family::HomeAndAway, false}, {9901, Family::FallingBomb, false},
    {9902, Family::FireColumn, false}, {9903, Family::FireBurst, false},   {10002, Family::Caller, false},
};
static_assert(std::size(LargePatterns) == 12);

const LargePattern* FindLargePattern(std::int32_t number) {
    const auto row = std::find_if(std::begin(LargePatterns), std::end(LargePatterns),
                                  [number](const LargePattern& r) { return r.number == number; });
    return row == std::end(LargePatterns) ? nullptr : row;
}

constexpr std::int32_t FieldWidth = PlayFieldWidth;
constexpr std::int32_t FieldHeight = PlayFieldHeight;
constexpr std::int32_t MSprites = 22; // kind m: the m9 missiles in variant 0, slots 6-7
constexpr std::int32_t NSprites = 23; // kind n: the n9 shots in variant 0, slots 6-7
constexpr std::int32_t ZSprites = 35; // kind z: the fire column in variant 7, slots 6-7
constexpr std::int32_t MissileSound = 4;
constexpr std::int32_t VulcanSound = 5;
constexpr std::int32_t BombSound = 19;
constexpr std::int32_t BulletRow = 0;

void Go(E& e, std::int32_t speed, std::int32_t degrees) {
    e.speed = speed;
    e.SetDirection(degrees);
}

void SetSpeed(E& e, std::int32_t speed) {
    e.speed = speed;
    e.ApplySpeed();
}

void PlaceCentred(E& e, std::int32_t cx, std::int32_t cy) {
    e.SetPos(cx - e.SourceWidth() / 2, cy - e.SourceHeight() / 2);
}

// A projectile of two planes (picture and flash copy) of the merged sprite table.
E& MakeProjectile(std::int32_t kind, std::int32_t variant, std::int32_t slot) {
    return *new E(EnemySpritePlanes(kind, variant, slot), 2);
}

// Turns the enemy into an enemy bullet: the ship meets it as one, shots no longer do.
void BecomeBullet(E& e, std::int32_t kind) {
    e.kind = kind;
    e.AddToList(TypedList::EnemyBullets);
}

// The hoverers' volley from the enemy's left edge at its centre height: four
// accelerating missiles (m9), or four bullets and two bobbing shots (n9).
void HovererVolley(E& e, bool second) {
    const std::int32_t x = e.x, cy = e.y + e.SourceHeight() / 2;
    EffectHost().PlaySoundEffect(MissileSound);
    if (!second) {
        for (std::int32_t direction : {210, 190, 170, 150}) {
            E& missile = MakeProjectile(MSprites, 0, 6);
            missile.SetPattern(34, 100, 10, 0);
            missile.SetDirection(direction);
            PlaceCentred(missile, x, cy);
        }
        return;
    }
    EffectHost().PlaySoundEffect(VulcanSound);
    for (std::int32_t direction : {225, 200, 160, 135})
        if (CTaviskSTGObjectMove* bullet = FireEnemyBullet(x, cy, 0, 0)) bullet->SetDirection(direction);
    for (int n = 0; n < 2; ++n) {
        E& shot = MakeProjectile(NSprites, 0, 6);
        PlaceCentred(shot, x, cy);
        shot.SetPattern(41, 400, 64, 0);
    }
}

void HovererRule(E& e, const LargePattern& row) {
    const std::int32_t w = e.SourceWidth();
    switch (e.state) {
    case 0: { // from just off the right edge to x 512 in 60 frames
        const std::int32_t cx =
            FieldWidth + w / 2 + ScaledByTable(SineOfStep(e.params[0] * 128 / 60), -w / 2 - 128);
        PlaceCentred(e, cx, FieldHeight / 2);
        if (++e.params[0] > 60) e.state = 1, e.params[0] = 0;
        break;
    }
    case 1:
        if (++e.params[0] > 60) e.state = 2, e.params[0] = 0;
        break;
    case 2: // a figure of eight about (512, 192); a volley at count 2 of every 61-frame cycle
        PlaceCentred(e, 512 + ScaledByTable(SineOfStep(e.phase), 64),
                     FieldHeight / 2 + ScaledByTable(SineOfStep(2 * e.phase), 38));
        e.phase = (e.phase + 4) & 511;
        if (e.params[0] == 2) HovererVolley(e, row.second);
        if (++e.params[0] > 60) e.params[0] = 0;
        break;
    default:
        break;
    }
}

// The formations the caller brings in: eight f5 pairs, then twice the eight y divers.
constexpr char DiverOrder[] = "28531764";

void CallerRule(E& e) {
    const std::int32_t count = StepIfNotFrozen(e.params[0]);
    const auto next = [&e] { ++e.state, e.params[0] = 0; };
    switch (e.state) {
    case 0: // in from the right edge to x 480 in 30 frames
        if (count < 30) {
            e.SetPos(FieldWidth - ShiftedByTable(SineOfStep(count * 128 / 30), 160), e.params[1]);
        } else {
            e.SetPos(480, e.params[1]);
            next();
        }
        break;
    case 1:
    case 10:
        if (count >= 240) next();
        break;
    case 11:
    case 12:
        if (count <= 92 && (count - 1) % 13 == 0) e.SpawnByCode('Y', DiverOrder[(count - 1) / 13]);
        if (count >= 120) next();
        break;
    case 13: // round again; this frame's count opens the wait, which is 240 frames as before
        e.state = 1;
        break;
    default: // 2..9: an f5 pair each
        if (count == 1) e.SpawnByCode('F', '5');
        if (count >= 60) next();
        break;
    }
}

void MineRule(E& e) {
    const std::int32_t t = e.state, travel = std::max(1, e.phase);
    if (t >= 0 && t <= travel) {
        const std::int32_t s = SineOfStep(t * 128 / travel);
        PlaceCentred(e, e.params[0] + ScaledByTable(s, e.params[2] - e.params[0]),
                     e.params[1] + ScaledByTable(s, e.params[3] - e.params[1]));
    } else if (t > 2 * travel) {
        // A ring from the target point, the first bullet straight up. The burst is the
        // mine's own timer: shot down earlier in this frame, it bursts all the same.
        e.Kill();
        EffectHost().PlaySoundEffect(VulcanSound);
        const std::int32_t count = e.params[4];
        for (std::int32_t i = 0; i < count; ++i)
            if (CTaviskSTGObjectMove* bullet = FireEnemyBullet(e.params[2], e.params[3], 0, 0))
                bullet->SetDirection((i * 360 / count + 270) % 360);
    }
    ++e.state;
}

void DartRule(E& e) {
    const std::int32_t w = e.SourceWidth(), h = e.SourceHeight();
    const std::int32_t travel = std::max(1, e.phase);
    switch (e.params[4]) {
    case 0:
        if (e.state >= 0) {
            const std::int32_t u = e.state * 128 / travel;
            e.SetPos(e.params[0] + ScaledByTable(SineOfStep(u), e.params[2] - e.params[0]) - w / 2,
                     e.params[1] + ScaledByTable(65536 - CosineOfStep(u), e.params[3] - e.params[1]) - h / 2);
        }
        if (++e.state > travel) e.params[4] = 1, e.state = 0;
        break;
    case 1:
        if (++e.state > 30) {
            e.params[4] = 2, e.state = 0;
            Go(e, 0, 180);
        }
        break;
    default:
        e.state += 30;
        SetSpeed(e, e.state);
        break;
    }
}

void FallingBombRule(E& e) {
    e.stepY += e.params[0];
    if (e.y <= FieldHeight - 1 || !e.alive) return;
    e.Kill();
    EffectHost().PlaySoundEffect(BombSound);
    E& column = MakeProjectile(ZSprites, 7, 6);
    column.SetPattern(9902, 0, 0, 0);
    column.SetPos(e.x, e.y);
    column.blend = BlendMode::Add;
}

void FireBurstRule(E& e) {
    switch (e.params[0]) {
    case 0: // flies out for 10 frames, bullet damage from the first
        if (e.params[1] == 0) e.SetOwnContactDamage(BulletRow);
        if (++e.params[1] >= 10) {
            e.params[0] = 1, e.params[1] = 0;
            SetSpeed(e, 0);
        }
        break;
    case 1: // stands for 12 frames, then flares about its centre and turns left
        if (++e.params[1] >= 12) {
            std::int32_t cx = 0, cy = 0;
            e.Centre(cx, cy);
            CFastPlane* const* flare = EnemySpritePlanes(0, 2, 6);
            if (flare && *flare) e.planes[0] = *flare;
            e.SetImage(e.planes[e.flash > 0 ? 1 : 0], nullptr);
            e.SetHitBoxes(999, 999);
            PlaceCentred(e, cx, cy);
            e.params[1] = 300;
            e.params[0] = 2;
            e.SetDirection(180);
        }
        break;
    default:
        e.params[1] += 30;
        SetSpeed(e, e.params[1]);
        break;
    }
}

void SetUp(E& e, const LargePattern& row, std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::int32_t w = e.SourceWidth(), h = e.SourceHeight();
    switch (row.family) {
    case Family::Orbit:
        e.params[0] = e.x, e.params[1] = e.y; // the centre
        e.phase = a;
        e.params[2] = b;               // angle step per frame
        e.params[3] = e.params[4] = c; // radius
        e.state = 0;
        break;
    case Family::BobbingLine: {
        e.params[0] = e.x, e.params[1] = e.y;
        Go(e, a, 180);
        e.params[2] = 0;
        // Two draws in this order; a third of a parameter below 3 is an empty range.
        const std::int32_t dip = static_cast<std::int32_t>(RandomBelow(GameRand, b / 3));
        e.params[3] = b - dip;                                                  // amplitude
        e.params[4] = static_cast<std::int32_t>(RandomBelow(GameRand, 15)) + 5; // angle step
        break;
    }
    case Family::Mine:
    case Family::Dart:
        e.params[0] = e.x + w / 2, e.params[1] = e.y + h / 2; // start
        e.params[2] = a, e.params[3] = b;                     // target
        e.params[4] = row.family == Family::Mine ? 8 : 0;     // bullets of the ring, or the dart's stage
        e.phase = 24;                                         // travel frames
        e.state = c;                                          // a delay while negative
        if (row.family == Family::Mine) e.SetPos(-100, -100);
        SetSpeed(e, 0);
        break;
    case Family::Hoverer:
        e.SetClass(CTaviskSTGEnemyBase::Large);
        e.params[0] = 0;
        e.SetPos(-200, -200);
        SetSpeed(e, 0);
        e.phase = 0;
        break;
    case Family::Caller:
        e.state = 0;
        e.params[0] = 0;
        e.SetHpFromTable(CTaviskSTGEnemyBase::HpTable::D);
        e.params[1] = (FieldHeight - h) / 2;
        e.SetPos(FieldWidth, e.params[1]);
        SetSpeed(e, 0);
        break;
    case Family::HomeAndAway:
        Go(e, 0, 180);
        e.params[0] = a, e.params[1] = b; // target
        e.params[2] = e.x, e.params[3] = e.y;
        break;
    case Family::FallingBomb:
        Go(e, 20, 90);
        e.params[0] = e.stepY; // gravity per frame
        Go(e, 600, a + 180);
        break;
    case Family::FireColumn:
        e.params[0] = 300;
        Go(e, 300, 270);
        BecomeBullet(e, ObjectKind::EnemyBulletLarge);
        e.blend = BlendMode::Add;
        break;
    case Family::FireBurst: {
        static constexpr std::int32_t Directions[] = {230, 210, 190, 170, 150, 130}; // by a; any other a: 0
        e.params[0] = e.params[1] = 0;
        Go(e, 1200, a >= 0 && a < static_cast<std::int32_t>(std::size(Directions)) ? Directions[a] : 0);
        BecomeBullet(e, ObjectKind::EnemyBullet);
        break;
    }
    }
}

void Rule(E& e, const LargePattern& row) {
    switch (row.family) {
    case Family::Orbit:
        if (!row.second) {
            // The radius grows by one every second frame.
            if (++e.state >= 2) e.state = 0, ++e.params[3];
        } else {
            // Shrinks to nothing in 20 frames, then grows to 100 by frame 40.
            const std::int32_t t = e.state++;
            e.params[3] = t <= 20 ? e.params[4] - e.params[4] * t / 20
                                  : ScaledByTable(SineOfStep(std::min((t - 20) * 128 / 20, 128)), 100);
        }
        break;
    case Family::Mine:
        MineRule(e);
        break;
    case Family::Dart:
        DartRule(e);
        break;
    case Family::Hoverer:
        HovererRule(e, row);
        break;
    case Family::Caller:
        CallerRule(e);
        break;
    case Family::HomeAndAway:
        if (e.state == 0) {
            if (++e.counter < 25) {
                const std::int32_t s = SineOfStep(e.counter * 128 / 25);
                e.SetPos(e.params[2] + ScaledByTable(s, e.params[0] - e.params[2]),
                         e.params[3] + ScaledByTable(s, e.params[1] - e.params[3]));
            } else {
                e.SetPos(e.params[0], e.params[1]);
                e.state = 1, e.counter = 0;
            }
        } else if (e.state == 1 && ++e.counter >= 15) {
            SetSpeed(e, 900);
            e.state = 2;
        }
        break;
    case Family::FallingBomb:
        FallingBombRule(e);
        break;
    case Family::FireColumn:
        e.params[0] += 30;
        SetSpeed(e, e.params[0]);
        break;
    case Family::FireBurst:
        FireBurstRule(e);
        break;
    case Family::BobbingLine:
        break; // its path is all there is
    }
}

} // namespace

bool CTaviskSTGEnemy1::SetUpLargePattern(std::int32_t a, std::int32_t b, std::int32_t c) {
    const LargePattern* row = FindLargePattern(pattern);
    if (!row) return false;
    SetUp(*this, *row, a, b, c);
    return true;
}

void CTaviskSTGEnemy1::RunLargePatternRule() {
    if (const LargePattern* row = FindLargePattern(pattern)) Rule(*this, *row);
}
