/*
 * Sets up and steers the formation enemies, which one table describes by pattern number.
 * SetUpFormation finds the row and lets SetUp load the enemy's motion and parameters;
 * RunFormationRule finds it again on every update and lets Rule advance them, returning true when
 * Update is to fire an aimed bullet from the centre. Delays, clocks, stages and shot latches live
 * in the enemy's state, counter and params. What an index means differs from family to family, so
 * a family's case in SetUp and its rule have to be changed together.
 */
#include <algorithm>
#include <cstddef>
#include <iterator>

#include "core/CosineTable.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyHost.h"

// The formation patterns the factory gives to stage enemies: one set-up and one per-frame
// rule per family. The members of a family differ only in the side they enter from and
// the line they take, which the table below gives.

namespace {

using E = CTaviskSTGEnemy1;

enum class Family : std::uint8_t {
    Ring,         // circles a centre that crosses the field, fires once
    RingLeader,   // a ring's set-up, flying straight, never fires
    Sweep,        // straight across at 300 px/s, fires once
    Wave,         // waves about a line, fires once
    Scenery,      // travels with a scenery lane
    SideHold,     // slides in, holds, slides out
    Drop,         // falls across the field
    CurvingLine,  // a line that bends down or up
    UTurn,        // swings out to the middle and back
    DelayedDash,  // waits, then dashes
    Gunner,       // three bursts of three
    Dart,         // darts in, shoots, darts out
    Bouncer,      // reflects off the field's edges
    Bobbing,      // the capsule's bob
    Accelerating, // gains speed every frame
    DropIn,       // drops in, holds, falls away
    BombCarrier,  // releases six bombs across the field
    Stalker,      // alternately stands and chases the ship
    Swooper,      // swoops to a point, waits, leaves
    Drifter,      // drifts to the left
};

// rightward is read by the ring, sweep, wave, gunner and dart families. Curving lines, stalkers
// and swoopers take their side from parameter a instead, and 16 and 17 are told apart by number in
// PathOffset.
struct FormationPattern {
    std::int32_t number;
    Family family;
    bool rightward; // enters from the left and travels right
    bool second;    // the family's second line or kind (lower ring or wave, 15, 32, 39)
};

// Rows by pattern number, ascending.
constexpr FormationPattern FormationPatterns[] = {
    {2, Family::Ring, false, false},        {3, Family::Ring, false, true},
    {4, Family::Ring, true, false},         {5, Family::Ring, true, true},
    {6, Family::Sweep, false, false},       {7, Family::Sweep, true, false},
    {10, Family::Wave, false, false},       {11, Family::Wave, false, true},
    {12, Family::Wave, true, false},        {13, Family::Wave, true, true},
    {14, Family::Scenery, false, false},    {15, Family::Scenery, false, true},
    {16, Family::SideHold, false, false},   {17, Family::SideHold, true, false},
    {18, Family::Drop, false, false},       {22, Family::CurvingLine, false, false},
    {23, Family::UTurn, false, false},      {24, Family::DelayedDash, false, false},
    {25, Family::Gunner, false, false},     {26, Family::Gunner, true, false},
    {27, Family::Dart, false, false},       {28, Family::Dart, true, false},
    {29, Family::RingLeader, false, false}, {30, Family::RingLeader, false, true},
    {31, Family::Bouncer, false, false},    {32, Family::DelayedDash, false, true},
    {33, Family::Bobbing, false, false},    {34, Family::Accelerating, false, false},
    {35, Family::DropIn, false, false},     {36, Family::BombCarrier, false, false},
    {37, Family::Stalker, false, false},    {38, Family::Swooper, false, false},
    {39, Family::Swooper, false, true},     {100, Family::Drifter, false, false},
};
static_assert(std::size(FormationPatterns) == 34);

// Null means the number is no formation: SetUpFormation then returns false, so that SetPattern
// tries the large patterns, and RunFormationRule does nothing.
const FormationPattern* FindPattern(std::int32_t number) {
    for (const FormationPattern& row : FormationPatterns)
        if (row.number == number) return &row;
    return nullptr;
}

// The speed goes in first because SetDirection works out the step from it.
void Go(E& e, std::int32_t speed, std::int32_t degrees) {
    e.speed = speed;
    e.SetDirection(degrees);
}

// The direction is kept, so a delayed dash can later set a speed alone and leave the way it was
// turned at set-up.
void Stop(E& e) {
    e.speed = 0;
    e.ApplySpeed();
}

// The one shot of patterns that fire as they cross x 480 in their direction of travel;
// latch 1 stops further shots.
bool FireOnceAt480(std::int32_t& latch, std::int32_t x, bool rightward) {
    // Travelling left, x 481 does not fire yet and 480 does. A set-up that wants a silent enemy
    // starts the latch at a non-zero value.
    if (latch != 0 || (rightward ? x < 480 : x > 480)) return false;
    latch = 1;
    return true;
}

constexpr std::int32_t FieldWidth = 640;
constexpr std::int32_t FieldHeight = 384;
constexpr std::int32_t DSprites = 13; // kind d: the beam picture
constexpr std::int32_t GSprites = 16; // kind g: the carrier's bombs

void SetUpRing(E& e, const FormationPattern& row, std::int32_t a) {
    const std::int32_t w = e.SourceWidth(), h = e.SourceHeight();
    e.animationPeriod = 8;
    e.params[0] = e.params[1] = 0;
    Go(e, 200, 180);
    e.phase = 0;
    // k sets how far outside the field a leftward ring starts. For a 0 the centre is at 640 + 48 +
    // 76 = 764 and for a 2 at 841; less the radii 76 and 153, both circles begin at x 688.
    std::int32_t k = a;
    switch (a) {
    case 0:
        e.params[3] = row.second ? 288 : 96, e.params[4] = 76, k = 76;
        break;
    case 1:
        // state is the shot latch of the ring's rule, so rings with a 1 or 2 never fire.
        e.state = 1, e.params[3] = 192, e.params[4] = 76, k = 153;
        break;
    case 2: // the reverse turn
        e.params[0] = 1, e.state = 1, e.params[3] = 192, e.params[4] = 153, k = 153;
        break;
    default:
        break;
    }
    if (row.rightward) {
        e.params[2] = -(e.params[0] + w);
        e.SetDirection(0);
    } else {
        e.params[2] = FieldWidth + 48 + k;
    }
    // This puts the picture on the centre, not on the circle. Move adds the offset for 2 to 5; the
    // leaders 29 and 30 are not circling numbers and fly straight on from here.
    e.SetPos(e.params[2] - w / 2, e.params[3] - h / 2);
}

void SetUpBeamShot(E& e, bool rightward) {
    std::int32_t cx = 0, cy = 0;
    e.Centre(cx, cy);
    CTaviskSTGObjectMove* beam = FireEnemyBullet(cx, cy, 3, 0);
    beam->SetDirection(rightward ? 0 : 180);
    beam->blend = BlendMode::Add;
    CFastPlane* const* picture = EnemySpritePlanes(DSprites, 9, rightward ? 6 : 7);
    beam->SetImage(picture ? *picture : nullptr, nullptr);
    beam->SetHitSize(100, 100);
    // Placed last, because the beam's width and height are those of the picture set above.
    beam->SetPos(cx - beam->SourceWidth() / 2, cy - beam->SourceHeight() / 2);
    // The gunner holds its firing picture until it turns away.
    e.animationPeriod = 0;
    e.frame = 3;
    e.ShowFrame(3, e.flash > 0);
}

// Runs on the clock params[0]: in until 32, standing until 61 with the shot at 47, out from 62,
// removed at 79. The beam gunner makes its own shot and returns false, so that Update does not add
// an aimed bullet.
bool DartRule(E& e, const FormationPattern& row) {
    const std::int32_t w = e.SourceWidth();
    const std::int32_t d = 160 + w;
    // The clock starts at -a. While it is negative the enemy is held at the start of its path,
    // just outside the field.
    const std::int32_t t = std::max(e.params[0], 0);
    const bool beam = e.params[1] != 0;
    // off is the distance covered from the entry side. With w 32 the full distance is 192, which
    // ends at x 480 for a leftward enemy and at 160 for a rightward one.
    const auto edgeX = [&](std::int32_t off) { return row.rightward ? off - w : FieldWidth + w - off; };
    if (t >= 79) {
        e.Kill();
        return false;
    }
    bool fire = false;
    if (t <= 32) {
        e.x = edgeX(ScaledByTable(SineOfStep(4 * t), d));
        if (beam) e.AnimatePingPong(e.params[2], 8);
    } else if (t <= 61) {
        if (t == 47) {
            if (beam) SetUpBeamShot(e, row.rightward);
            else fire = true;
        }
    } else {
        // Planes 4 and 5 are picture 2 and its flash copy; an enemy without them keeps the picture
        // it has.
        if (t == 62 && e.planes[e.flash > 0 ? 5 : 4]) {
            e.animationPeriod = 0;
            e.frame = 2;
            e.ShowFrame(2, e.flash > 0);
        }
        e.x = edgeX(ScaledByTable(CosineOfStep((62 - t) * 8), d));
        if (beam) e.AnimatePingPong(e.params[2], 8);
    }
    ++e.params[0];
    return fire;
}

bool GunnerRule(E& e) {
    // Three bursts of three shots, 5 frames apart, 120 frames between bursts.
    static constexpr std::int32_t FireFrames[] = {60, 65, 70, 180, 185, 190, 300, 305, 310};
    // A non-zero counter, the set-up's parameter a, silences the gunner for good.
    if (e.counter != 0) return false;
    ++e.state;
    for (std::int32_t f : FireFrames)
        if (e.state == f) return true;
    return false;
}

void BouncerRule(E& e, std::int32_t p, std::int32_t q) {
    // The delay runs down to 0, launches the enemy once and stays at -1. A delay that is negative
    // from the start never launches it.
    if (e.params[0] >= 0 && e.params[0]-- == 0) {
        e.speed = e.params[1];
        e.ApplySpeed();
    }
    if (e.params[0] > 0) return;
    const std::int32_t right = FieldWidth - e.SourceWidth(), bottom = FieldHeight - e.SourceHeight();
    // Only an enemy wholly inside the field bounces, so one that enters keeps its course.
    if (e.x < 0 || e.x > right || e.y < 0 || e.y > bottom) return;
    // A step is reversed only while it points outwards. Without that test an enemy still at the
    // edge on the next frame would be turned back into it.
    if ((p <= 0 && e.stepX < 0) || (p >= right && e.stepX > 0)) e.stepX = -e.stepX;
    if ((q <= 0 && e.stepY < 0) || (q >= bottom && e.stepY > 0)) e.stepY = -e.stepY;
}

// The clock starts at -b and nothing moves while it is negative. The enemy eases from params[1] to
// params[2] by 30, holds until 59, moves on towards params[3] and is removed at 110.
void DropInRule(E& e) {
    const std::int32_t t = ++e.params[0];
    if (t < 0) return;
    if (t < 30) {
        e.y = e.params[1] + ScaledByTable(SineOfStep(t * 128 / 30), e.params[2] - e.params[1]);
    } else if (t < 60) {
        e.y = e.params[2];
    } else if (t < 110) {
        // The move out starts slowly. With a 0 it runs from 76 to 576: at t 85 the angle is -64,
        // an eighth of a turn, and y is about 222.
        e.y = e.params[2] + ScaledByTable(65536 - CosineOfStep((60 - t) * 128 / 50), e.params[3] - e.params[2]);
    } else {
        e.Kill();
    }
}

void BombCarrierRule(E& e) {
    std::int32_t cx = 0, cy = 0;
    e.Centre(cx, cy);
    // A bomb each time the centre passes the next seventh of the field.
    if (e.params[1] <= 0 || cx > e.params[1] * FieldWidth / 7) return;
    // The bombs left also give the next mark: 548 with six left, then 457, 365, 274, 182 and 91.
    // At 0 the test above ends the releases.
    --e.params[1];
    auto* bomb = new CTaviskSTGEnemy1(EnemySpritePlanes(GSprites, 0, 0), 4);
    // The bomb takes the carrier's own a: from the upper line it falls down the field, from the
    // lower one it goes up.
    bomb->SetPattern(35, e.params[0], 0, 0);
    // This has to follow SetPattern, whose set-up for 35 moves the bomb to x 0.
    bomb->SetPos(cx - bomb->SourceWidth() / 2, cy - bomb->SourceHeight() / 2);
    bomb->params[0] = 60; // straight into the fall
}

void StalkerRule(E& e) {
    if (e.params[0] > 0) {
        --e.params[0];
        return;
    }
    const bool stopped = e.params[1] != 0;
    // It stands for 41 updates and chases for 31. The first count starts at 9999, so the first
    // stand ends as soon as the delay in params[0] is over.
    if (++e.params[2] > (stopped ? 40 : 30)) {
        e.params[2] = 0;
        e.params[1] = stopped ? 0 : 1;
        e.speed = stopped ? 200 : 0;
        e.ApplySpeed();
    }
    // Reads the flag just written, so the enemy already aims on the update that starts it, and it
    // turns after the ship as long as it moves.
    if (e.params[1] == 0) e.AimAtObject(EnemyHost().Player());
}

// params[4] is the stage, waiting, swooping, standing or leaving, and state is that stage's own
// counter. Each change of stage therefore resets state.
void SwooperRule(E& e, const FormationPattern& row) {
    const std::int32_t w = e.SourceWidth(), h = e.SourceHeight();
    switch (e.params[4]) {
    case 0:
        if (--e.state <= 0) e.params[4] = 1, e.state = 0;
        break;
    case 1: {
        // x follows one minus the cosine and y the sine, so the enemy moves mostly vertically at
        // first and mostly sideways at the end: a quarter of an ellipse in 40 steps.
        const std::int32_t u = e.state * 128 / 40;
        e.x = e.params[0] + ScaledByTable(65536 - CosineOfStep(u), e.params[2] - e.params[0]) - w / 2;
        e.y = e.params[1] + ScaledByTable(SineOfStep(u), e.params[3] - e.params[1]) - h / 2;
        if (++e.state > 40) {
            e.params[4] = 2, e.state = 0;
            Stop(e);
        }
        break;
    }
    case 2:
        if (row.second && (e.state == 18 || e.state == 24 || e.state == 30 || e.state == 36)) {
            std::int32_t cx = 0, cy = 0;
            e.Centre(cx, cy);
            FireEnemyBullet(cx, cy, 1, 0);
        }
        if (++e.state > (row.second ? 63 : 45)) {
            e.params[4] = 3, e.state = 0;
            // Only the direction changes here; the speed is still 0 from Stop and grows by 15 per
            // update in the next stage, up to 900. A stopping point on the right sends the enemy
            // left.
            e.SetDirection(e.params[2] >= 192 ? 180 : 0);
        }
        break;
    case 3:
        if (e.state < 900) {
            e.state += 15;
            e.speed = e.state;
            e.ApplySpeed();
        }
        break;
    default:
        break;
    }
}

// Meant for a newly made enemy: fields that a family does not set stay as they were, such as
// counter, the curving line's shot latch. a, b and c mean something different in each family.
void SetUp(E& e, const FormationPattern& row, std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::int32_t w = e.SourceWidth(), h = e.SourceHeight();
    switch (row.family) {
    case Family::Ring:
        SetUpRing(e, row, a);
        break;
    case Family::RingLeader:
        SetUpRing(e, row, a);
        // The class field alone: the score value stays until the maker's SetClass.
        e.drop = 1;
        e.enemyClass = CTaviskSTGEnemyBase::Medium;
        e.SetHpFromTable(CTaviskSTGEnemyBase::HpTable::C);
        break;
    case Family::Sweep:
        e.SetPos(row.rightward ? -w : FieldWidth - 1, 0);
        Go(e, 300, row.rightward ? 0 : 180);
        break;
    case Family::Wave:
        e.animationPeriod = 8;
        Go(e, 200, row.rightward ? 0 : 180);
        e.params[0] = 64;
        // A non-zero a is the line itself and overrides the two standard lines.
        e.params[1] = a != 0 ? a : row.second ? 320 - h : 64 + h;
        e.state = b; // non-zero: never fires
        break;
    case Family::Scenery:
        e.params[0] = a;
        e.params[1] = b <= 0 ? 1 : b;
        e.params[2] = c;
        // The destructor shows the target bonus for pattern 15 only when this is 1, so a maker
        // that wants the bonus sets it after SetPattern.
        e.params[3] = 0;
        e.SpeedFromStageLayer();
        e.SetAreaPercentXY(200, 400);
        break;
    case Family::SideHold:
        e.params[1] = a;
        // The speed serves as a clock, not as travel: Update and the rule add its step to
        // params[1], and PathOffset works out x from that.
        Go(e, 60, 0);
        e.x = 0;
        break;
    case Family::Drop:
        e.params[1] = a;
        Go(e, 60, 90);
        e.y = 0;
        break;
    case Family::CurvingLine:
        e.animationPeriod = 8;
        Go(e, 400, a < 2 ? 180 : 0);
        e.stepY = 0;
        // An even a bends the line down and an odd one up; a 0 or 1 flies left, other positive
        // values fly right.
        e.params[0] = (a & 1) == 0 ? 1200 : -1200;
        break;
    case Family::UTurn:
        e.animationPeriod = 8;
        e.params[0] = -b; // delay
        e.params[1] = 180; // duration
        e.params[2] = FieldWidth;
        e.params[3] = a == 1 ? 320 : 64;
        e.params[4] = a == 1 ? -288 : 288;
        e.SetPos(e.params[2], e.params[3]);
        Go(e, 0, 0);
        break;
    case Family::DelayedDash:
        if (!row.second) e.animationPeriod = 8;
        e.SetDirection(a);
        Stop(e);
        e.params[1] = b <= 0 ? 200 : b;
        e.params[0] = c;
        e.params[3] = 0;
        break;
    case Family::Gunner:
        e.drop = b != 0 ? 2 : 1;
        // The gunner that shoots takes its hit points from table C; the silent one keeps those it
        // has.
        if (a == 0) e.SetHpFromTable(CTaviskSTGEnemyBase::HpTable::C);
        Go(e, 120, row.rightward ? 0 : 180);
        e.state = 0;
        e.counter = a;
        break;
    case Family::Dart:
        e.animationPeriod = 8;
        e.params[0] = -a;
        e.params[1] = b; // 1: the beam gunner
        e.params[2] = 0;
        if (b != 0) e.animationPeriod = e.animationCountdown = 0;
        Go(e, 0, row.rightward ? 0 : 180);
        break;
    case Family::Bouncer: {
        // Angles run clockwise on the screen, 90 being down: in this order up left, down left, up
        // right and down right.
        static constexpr std::int32_t Directions[] = {225, 135, 315, 45}; // by a; any other a: 0
        e.speed = 0;
        e.drop = 1;
        e.SetDirection(a >= 0 && a <= 3 ? Directions[a] : 0);
        e.params[0] = b;
        e.params[1] = c <= 0 ? 250 : c;
        break;
    }
    case Family::Bobbing:
        Go(e, 120, 180);
        e.drop = a != 0 ? 2 : 1;
        e.params[0] = -99999; // the base line, taken on the first frame
        break;
    case Family::Accelerating:
        e.params[0] = a, e.params[1] = b, e.params[2] = c, e.params[4] = 0;
        // A negative c skips the wait and starts at speed a. With c 0, a 100 and b 10 the enemy
        // stands until its first update, which gives it 110, then 120 and so on.
        e.speed = c < 0 ? a : 0;
        e.ApplySpeed();
        break;
    case Family::DropIn:
        e.params[0] = -b;
        if (a == 0) e.params[1] = -h, e.params[2] = 76, e.params[3] = 576;
        else e.params[1] = FieldHeight, e.params[2] = 308 - h, e.params[3] = -h - 192;
        e.SetPos(0, e.params[1]);
        Stop(e);
        e.animationPeriod = 8;
        break;
    case Family::BombCarrier:
        e.params[0] = a;
        e.params[1] = 6; // bombs left
        e.SetPos(FieldWidth + w - w / 2, (a != 0 ? 288 : 96) - h / 2);
        Go(e, 200, 180);
        e.SetClass(CTaviskSTGEnemyBase::Medium);
        break;
    case Family::Stalker:
        e.params[0] = b;
        e.params[1] = 1;    // stopped
        e.params[2] = 9999; // so that it sets off at once
        // a picks the corner: 0 top right, 1 bottom right, 2 top left, anything else bottom left.
        // The centre lies a full picture size outside the field.
        e.SetPos((a == 0 || a == 1 ? FieldWidth + w : -w) - w / 2, (a == 0 || a == 2 ? -h : FieldHeight + h) - h / 2);
        Stop(e);
        break;
    case Family::Swooper: {
        const bool fromRight = a == 0 || a == 1;
        const bool fromBelow = a == 1 || a == 3;
        e.state = b;
        e.params[4] = 0;
        e.params[0] = fromRight ? 480 : 160 - w / 2;
        e.params[2] = fromRight ? FieldWidth - w / 2 : w / 2;
        e.params[1] = fromBelow ? FieldHeight + h / 2 : -h / 2;
        // c is how far in from the top or bottom edge the swoop ends; with 0 the picture just
        // touches that edge.
        e.params[3] = fromBelow ? FieldHeight - h / 2 - c : h / 2 + c;
        if (row.second) {
            e.SetClass(CTaviskSTGEnemyBase::Medium);
            e.drop = 1;
        } else {
            e.SetClass(CTaviskSTGEnemyBase::SmallTough);
        }
        e.SetPos(e.params[0] - w / 2, e.params[1] - h / 2);
        break;
    }
    case Family::Drifter:
        Go(e, 100, 180);
        e.drop = 1;
        break;
    }
}

bool Rule(E& e, const FormationPattern& row, std::int32_t p, std::int32_t q) {
    switch (row.family) {
    case Family::Ring:
    case Family::Sweep:
    case Family::Wave:
        // For a ring p is the predicted x of the centre, so the shot depends on where the centre
        // is, not on the enemy's own place on the circle.
        return FireOnceAt480(e.state, p, row.rightward);
    case Family::Scenery:
        e.SpeedFromStageLayer();
        if (e.params[2] != 0) e.AbsorbBullets();
        return !row.second && FireOnceAt480(e.state, p, false);
    case Family::SideHold:
        e.params[1] = p;
        // Clock 60 lies within the hold from 30 to 89. The test is for equality, so the clock has
        // to land on 60 exactly.
        if (e.counter != 0 || e.params[1] != 60) return false;
        e.counter = 1;
        return true;
    case Family::CurvingLine:
        // The bend is added only while the left edge is inside the field, so the line comes in
        // level and curves afterwards.
        if (e.x >= 0 && e.x < FieldWidth) e.stepY += e.params[0];
        return FireOnceAt480(e.counter, e.x, e.stepX > 0);
    case Family::UTurn: {
        const std::int32_t duration = e.params[1];
        if (e.params[0] >= duration) {
            e.Kill();
            return false;
        }
        const std::int32_t t = ++e.params[0];
        if (t < 0) return false;
        // Half a sine wave over the duration: x goes from 640 to 320 at t 90 and back, while y
        // moves 288 pixels evenly.
        e.x = e.params[2] - ShiftedByTable(SineOfStep(t * 256 / duration), 320);
        e.y = e.params[3] + t * e.params[4] / duration;
        // Fires on the way back only, once x has reached 480 again; with a duration of 180 that is
        // t 151, at x 483.
        if (e.counter != 0 || t < duration / 2 || e.x < 480) return false;
        e.counter = 1;
        return true;
    }
    case Family::DelayedDash:
        if (e.params[0] >= 0 && e.params[0]-- == 0) {
            e.speed = e.params[1];
            e.ApplySpeed();
        }
        if (e.params[2] == 1) e.AnimatePingPong(e.params[3], 8);
        return false;
    case Family::Gunner:
        return GunnerRule(e);
    case Family::Dart:
        return DartRule(e, row);
    case Family::Bouncer:
        BouncerRule(e, p, q);
        return false;
    case Family::Bobbing:
        // The base line is read here and not at set-up, so the maker can still place the enemy
        // after SetPattern.
        if (e.params[0] <= -99999) e.params[0] = e.y;
        e.y = SineWaveY(e.x, e.params[0]);
        return false;
    case Family::Accelerating:
        if (e.params[2] > 0) {
            --e.params[2];
        } else {
            e.params[0] += e.params[1];
            e.speed = e.params[0];
            e.ApplySpeed();
        }
        if (e.params[3] == 1) e.AnimatePingPong(e.params[4], 8);
        return false;
    case Family::DropIn:
        DropInRule(e);
        return false;
    case Family::BombCarrier:
        BombCarrierRule(e);
        return false;
    case Family::Stalker:
        StalkerRule(e);
        return false;
    case Family::Swooper:
        SwooperRule(e, row);
        return false;
    case Family::RingLeader:
    case Family::Drop:
    case Family::Drifter:
        return false;
    }
    return false;
}

} // namespace

std::int32_t SineWaveY(std::int32_t x, std::int32_t baseY) {
    // Taking off 128, a quarter turn, makes the cosine a sine of x: x 0 gives baseY, 64 gives
    // baseY + 24 and 192 gives baseY - 24.
    return baseY + ScaledByTable(CosineOfStep(2 * x - 128), 24);
}

bool CTaviskSTGEnemy1::SetUpFormation(std::int32_t a, std::int32_t b, std::int32_t c) {
    const FormationPattern* row = FindPattern(pattern);
    if (!row) return false;
    SetUp(*this, *row, a, b, c);
    return true;
}

bool CTaviskSTGEnemy1::RunFormationRule(std::int32_t p, std::int32_t q) {
    const FormationPattern* row = FindPattern(pattern);
    return row && Rule(*this, *row, p, q);
}
