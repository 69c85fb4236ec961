#include "enemies/EnemyFactory.h"

#include <algorithm>
#include <iterator>

#include "core/ObjectBase.h"
#include "core/Random.h"
#include "core/SharedHelpers.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy2.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyHost.h"
#include "enemies/EnemySpriteBank.h"

namespace {

constexpr std::int32_t Kinds = 36;
constexpr std::int32_t Variants = 10;

// Type ids by kind (the code's first digit, 0..35) and variant (the second, 0..9); 0 makes
// nothing. Kinds 0-6 and s-w are empty; "9x" cells are danger beacons in the scripts, so
// types 7 and 9 come from no script but stay in the table.
constexpr std::int32_t TypeTable[Kinds][Variants] = {
    {}, {}, {}, {}, {}, {}, {},                                    // 0-6
    {14, 0, 0, 0, 0, 0, 0, 0, 0, 0},                               // 7
    {0, 0, 0, 16, 0, 0, 0, 17, 0, 0},                              // 8
    {0, 0, 0, 7, 0, 0, 0, 9, 0, 0},                                // 9
    {115, 10, 11, 12, 13, 113, 114, 71, 72, 0},                    // a
    {118, 2, 3, 4, 5, 116, 117, 73, 74, 0},                        // b
    {0, 22, 23, 24, 25, 26, 27, 28, 29, 30},                       // c
    {0, 119, 120, 121, 122, 145, 146, 0, 0, 0},                    // d
    {0, 67, 68, 69, 70, 147, 148, 0, 0, 0},                        // e
    {83, 75, 76, 77, 78, 79, 80, 81, 82, 0},                       // f
    {0, 84, 85, 86, 87, 88, 89, 123, 124, 0},                      // g
    {15, 15, 15, 15, 0, 0, 0, 0, 0, 0},                            // h
    {0, 0, 0, 100, 0, 0, 0, 0, 0, 0},                              // i
    {0, 131, 132, 133, 134, 135, 136, 137, 138, 0},                // j
    {0, 18, 0, 0, 0, 0, 0, 0, 0, 0},                               // k
    {0, 31, 32, 33, 34, 35, 36, 0, 0, 0},                          // l
    {0, 37, 38, 39, 40, 41, 42, 0, 0, 149},                        // m
    {0, 43, 44, 45, 46, 47, 48, 0, 0, 150},                        // n
    {0, 49, 50, 51, 52, 53, 54, 0, 0, 0},                          // o
    {0, 55, 56, 57, 58, 90, 91, 0, 0, 0},                          // p
    {0, 125, 126, 127, 128, 129, 130, 0, 0, 0},                    // q
    {0, 139, 140, 141, 142, 143, 144, 0, 0, 0},                    // r
    {}, {}, {}, {}, {},                                            // s-w
    {0, 500, 501, 502, 0, 0, 0, 0, 0, 0},                          // x
    {0, 59, 60, 61, 62, 63, 64, 65, 66, 0},                        // y
    {0, 10001, 10005, 10003, 10004, 10002, 10006, 0, 10008, 10009}, // z
};
static_assert(std::size(TypeTable) == Kinds);

// Codes that make two formations at once, each half with its own result and counting.
struct PairRow {
    std::int32_t type;
    char first[3];
    char second[3];
};
constexpr PairRow Pairs[] = {
    {26, "c1", "c2"},  {27, "c3", "c4"},  {30, "c7", "c8"},  {35, "l1", "l2"},  {36, "l3", "l4"},
    {41, "m1", "m2"},  {42, "m3", "m4"},  {47, "n1", "n2"},  {48, "n3", "n4"},  {53, "o1", "o2"},
    {54, "o3", "o4"},  {79, "f1", "f2"},  {80, "f3", "f4"},  {88, "g1", "g2"},  {89, "g3", "g4"},
    {113, "a1", "a2"}, {114, "a3", "a4"}, {116, "b1", "b2"}, {117, "b3", "b4"}, {129, "q1", "q2"},
    {130, "q3", "q4"}, {135, "j1", "j2"}, {136, "j3", "j4"}, {143, "r1", "r2"}, {144, "r3", "r4"},
};
static_assert(std::size(Pairs) == 25);

const PairRow* FindPair(std::int32_t type) {
    for (const PairRow& row : Pairs)
        if (row.type == type) return &row;
    return nullptr;
}

constexpr std::int32_t FieldWidth = 640;
constexpr std::int32_t FieldHeight = 384;

// Turrets by group: the type of the group's first corner, the kind whose pictures they
// wear and the group's first variant (l1-l4 lasers, m1-m4 missiles, n1-n4 spreads).
struct TurretRow {
    std::int32_t firstType;
    std::int32_t kind;
    std::int32_t firstVariant;
};
constexpr TurretRow Turrets[] = {{31, 21, 0}, {37, 22, 4}, {43, 23, 8}};

// Makes the turret of a turret type; false for any other type. A turret is never a
// code's result, so it never counts.
bool MakeTurret(std::int32_t type) {
    for (const TurretRow& row : Turrets) {
        const std::int32_t corner = type - row.firstType;
        if (corner < 0 || corner > 3) continue;
        // The turrets on the left wear the mirrored pictures.
        auto* turret = new CTaviskSTGEnemy2(EnemySpritePlanes(row.kind, corner < 2 ? 0 : 1, 0), 4);
        turret->SetVariant(row.firstVariant + corner);
        turret->animationPeriod = 4;
        return true;
    }
    return false;
}

// A boss part of `count` planes from (kind, variant, slot) of the merged table, set up as
// the type with its partner.
CTaviskSTGEnemy3* MakePart(std::int32_t kind, std::int32_t variant, std::int32_t slot, std::int32_t count,
                           std::int32_t type, CTaviskSTGEnemy3* partner) {
    auto* part = new CTaviskSTGEnemy3(EnemySpritePlanes(kind, variant, slot), count);
    part->SetType(type, partner);
    return part;
}

// The main part of a z boss stands for the boss as a code's result does: it joins the
// bar, gets the narrow boxes and counts toward the clear target with the boss flag.
void MakeMainPart(CTaviskSTGEnemy3& main, bool counts, CTaviskSTGBossLifeBarParts* bar) {
    main.AttachLifeBar(bar);
    main.SetNarrowHitBoxes();
    main.countsForClear = counts;
    if (counts) ++EnemyClearTarget;
}

constexpr std::int32_t XKind = 33;
constexpr std::int32_t ZKind = 35;

// A shielded core of z1 or z2 in its lane (0 middle, 1 bottom, 2 top) on the life bar (a
// new one when none is given), then its two shields from the (0, 4) slot given, half a turn
// apart.
CTaviskSTGEnemy3* MakeShieldedCore(std::int32_t variant, std::int32_t lane, std::int32_t shieldSlot, bool counts,
                                   CTaviskSTGBossLifeBarParts* bar) {
    auto* core = new CTaviskSTGEnemy3(EnemySpritePlanes(ZKind, variant, 0), 8);
    core->params[1] = lane; // the set-up reads its lane here
    core->SetType(BossPart::ShieldedCore, nullptr);
    MakeMainPart(*core, counts, bar ? bar : EnemyHost().NewBossLifeBar());
    MakePart(0, 4, shieldSlot, 2, BossPart::Shield, core);
    MakePart(0, 4, shieldSlot, 2, BossPart::Shield, core)->params[1] = 256;
    return core;
}

// Makes the parts of a boss type; false for any other type. A boss is never a code's
// result: only its main part counts, and the mid-bosses (x) not at all.
bool MakeBoss(std::int32_t type, bool counts) {
    using namespace BossPart;
    switch (type) {
    case 500: { // x1: the core and its two jaws
        CTaviskSTGEnemy3* core = MakePart(XKind, 0, 0, 4, JawCore, nullptr);
        MakePart(0, 2, 3, 2, UpperJaw, core);
        MakePart(0, 2, 3, 2, LowerJaw, core);
        return true;
    }
    case 10003: { // z3: the core and its four satellites
        CTaviskSTGEnemy3* core = MakePart(ZKind, 2, 0, 4, SatelliteCore, nullptr);
        core->animationPeriod = 4;
        for (std::int32_t i = FirstSatellite; i <= LastSatellite; ++i)
            MakePart(0, 1, 2, 2, i, core)->SetLayer(8);
        MakeMainPart(*core, counts, EnemyHost().NewBossLifeBar());
        return true;
    }
    case 501: { // x2: the twins
        CTaviskSTGEnemy3* first = MakePart(XKind, 1, 0, 8, Twin, nullptr);
        MakePart(XKind, 1, 0, 8, Twin, first);
        return true;
    }
    case 502: { // x3: the trio, each with its label
        CTaviskSTGEnemy3* first = nullptr;
        for (std::int32_t i = 0; i < 3; ++i) {
            CTaviskSTGEnemy3* part = MakePart(XKind, 2, 0, 4, TrioFirst + i, first);
            if (!first) first = part;
            MakePart(XKind, 9, i, 1, TrioLabel, part);
        }
        return true;
    }
    case 10001: // z1: a shielded core in the middle lane
        MakeShieldedCore(0, 0, 0, counts, nullptr);
        return true;
    case 10005: { // z2: two shielded cores, bottom and top, on one bar
        CTaviskSTGEnemy3* bottom = MakeShieldedCore(0, 1, 0, counts, nullptr);
        bottom->SetLayer(8);
        MakeShieldedCore(1, 2, 2, counts, bottom->lifeBar);
        return true;
    }
    case 10004: { // z4: the core and its charging option
        CTaviskSTGEnemy3* core = MakePart(ZKind, 3, 0, 8, ChargerCore, nullptr);
        core->animationPeriod = 4;
        MakePart(0, 1, 4, 2, ChargingOption, core);
        MakeMainPart(*core, counts, EnemyHost().NewBossLifeBar());
        return true;
    }
    case 10006: { // z6: the core and its two side options
        CTaviskSTGEnemy3* core = MakePart(ZKind, 5, 0, 8, OptionCarrier, nullptr);
        core->animationPeriod = 4;
        MakePart(ZKind, 5, 4, 2, LowerSideOption, core);
        MakePart(ZKind, 5, 4, 2, UpperSideOption, core);
        MakeMainPart(*core, counts, EnemyHost().NewBossLifeBar());
        return true;
    }
    case 10008: // z8: the bomber
        MakeMainPart(*MakePart(ZKind, 7, 0, 8, Bomber, nullptr), counts, EnemyHost().NewBossLifeBar());
        return true;
    case 10009: // z9: the final boss
        MakeMainPart(*MakePart(ZKind, 8, 0, 8, Fortress, nullptr), counts, EnemyHost().NewBossLifeBar());
        return true;
    default:
        return false;
    }
}

// Makes the ordinary enemies of one code, each with its pictures and pattern, and keeps
// the last one made: that is the code's result for every row built here.
class FormationMaker {
  public:
    explicit FormationMaker(std::int32_t kind) : kind_(kind) {}

    // An enemy with count planes of the code's kind from (variant, slot 0). Its
    // constructor draws GameRand once.
    CTaviskSTGEnemy1& Make(std::int32_t variant, std::int32_t count) {
        last_ = new CTaviskSTGEnemy1(EnemySpritePlanes(kind_, variant, 0), count);
        return *last_;
    }
    CTaviskSTGEnemy1* Last() const { return last_; }

  private:
    std::int32_t kind_;
    CTaviskSTGEnemy1* last_ = nullptr;
};

std::int32_t W(const CTaviskSTGEnemy1& e) { return e.SourceWidth(); }
std::int32_t H(const CTaviskSTGEnemy1& e) { return e.SourceHeight(); }

// A GameRand height within a band: the range stays at least 1 for a picture as tall as
// the band, and the word is drawn all the same.
std::int32_t BandHeight(const CTaviskSTGEnemy1& e) {
    return static_cast<std::int32_t>(RandomBelow(GameRand, std::max<std::int64_t>(1, 192 - H(e))));
}
std::int32_t RandomDelay() { return -static_cast<std::int32_t>(RandomBelow(GameRand, 20)); }

// The ordinary enemies of a formation or single-enemy type; null for a type that makes
// none (yet).
CTaviskSTGEnemy1* MakeFormation(std::int32_t type, std::int32_t kind, std::int32_t variant, std::int32_t lane,
                                std::int32_t x, std::int32_t y) {
    FormationMaker m(kind);
    switch (type) {
    case 2: case 3: case 4: case 5: // rings from the right (b1, b2) and the left (b3, b4)
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(type >= 4 ? 2 : 0, 4);
            e.SetPattern(type, 0, 0, 0);
            e.phase = 128 * i;
        }
        break;
    case 7: case 9: // sweeps from the right and the left
        for (std::int32_t k = 1; k <= 4; ++k) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(type == 7 ? 6 : 7, 0, 0, 0);
            e.SetPos(type == 7 ? FieldWidth : -W(e), FieldHeight * k / 5);
        }
        break;
    case 10: case 11: { // waves in a row from the right
        std::int32_t nextX = FieldWidth;
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(type, 0, 0, 0);
            e.SetPos(nextX, 0);
            nextX += W(e) + 8;
        }
        break;
    }
    case 12: case 13: // waves in a row from the left
        for (std::int32_t k = 1; k <= 4; ++k) {
            CTaviskSTGEnemy1& e = m.Make(2, 4);
            e.SetPattern(type, 0, 0, 0);
            e.SetPos(-k * W(e) - 8 * (k - 1), 0);
        }
        break;
    case 14: { // a scenery enemy
        CTaviskSTGEnemy1& e = m.Make(0, 4);
        e.SetPattern(14, lane, y, 0);
        e.SetPos(x, y);
        break;
    }
    case 15: { // the scenery pictures: variant 1 crushes, variant 2 is the bonus picture
        const bool picture = variant == 1 || variant == 2;
        CTaviskSTGEnemy1& e = m.Make(0, 4);
        e.SetPattern(15, lane, y, picture && lane == 2 ? 1 : 0);
        e.SetPos(x, y);
        if (picture) {
            e.SetClass(CTaviskSTGEnemyBase::Medium);
            if (variant == 2) e.params[3] = 1;
            e.deathEffectsGiven = true;
            if (lane != 2) e.kind = ObjectKind::Decoration;
            e.SetLayer(lane <= 2 ? 14 - lane : 4);
        }
        break;
    }
    case 16: case 17: // side holds, each after its own random delay
        for (std::int32_t k = 1; k <= 4; ++k) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPos(0, FieldHeight * k / 5);
            e.SetPattern(type, RandomDelay(), 0, 0);
        }
        break;
    case 18: // drops
        for (std::int32_t k = 1; k <= 4; ++k) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPos(FieldWidth * k / 5, 0);
            e.SetPattern(18, RandomDelay(), 0, 0);
        }
        break;
    case 22: case 23: case 24: case 25: { // curving lines, from the right (c1, c2) or left (c3, c4)
        const bool fromLeft = type >= 24;
        const std::int32_t lineY = type == 22 || type == 24 ? 64 : 320;
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(fromLeft ? 2 : 0, 4);
            e.SetPattern(22, type - 22, 0, 0);
            e.SetPos(fromLeft ? -(2 * i + 1) * W(e) : FieldWidth + 2 * i * W(e), lineY - H(e) / 2);
        }
        break;
    }
    case 28: case 29: // U-turns, 12 frames apart
        for (std::int32_t i = 0; i < 4; ++i)
            m.Make(0, 4).SetPattern(23, type - 28, 12 * i, 0);
        break;
    case 49: case 50: case 51: case 52: { // gunners from the right (o1, o2) or left (o3, o4)
        const bool fromLeft = type >= 51;
        CTaviskSTGEnemy1& e = m.Make(fromLeft ? 1 : 0, 4);
        e.animationPeriod = 4;
        e.SetClass(CTaviskSTGEnemyBase::Medium);
        e.SetPattern(fromLeft ? 26 : 25, 0, 0, 0);
        e.SetPos(fromLeft ? -W(e) : FieldWidth, (type % 2 == 1 ? 96 : 288) - H(e) / 2);
        break;
    }
    case 55: case 56: case 57: case 58: { // bobbers; p3 and p4 drop a recovery capsule
        const std::int32_t second = type >= 57 ? 1 : 0;
        CTaviskSTGEnemy1& e = m.Make(second, 4);
        e.SetPattern(33, second, 0, 0);
        e.SetPos(FieldWidth, (type % 2 == 1 ? 116 : 268) - H(e) / 2);
        break;
    }
    case 59: case 60: case 61: case 62: case 63: case 64: case 65: case 66: { // divers from above
        const bool second = type >= 63;
        const std::int32_t j = type - (second ? 63 : 59);
        CTaviskSTGEnemy1& e = m.Make(second ? 1 : 0, 4);
        e.SetClass(CTaviskSTGEnemyBase::Medium);
        e.SetPattern(24, 115, 600, 0);
        e.SetPos((6 - j) * FieldWidth / 6 - W(e) / 2 - 53, -H(e));
        e.SetHpFromTable(CTaviskSTGEnemyBase::HpTable::E);
        break;
    }
    case 67: case 68: case 69: case 70: case 119: case 120: case 121: case 122: { // darts in fours
        const std::int32_t group = type >= 119 ? type - 119 : type - 67; // 0, 1 right; 2, 3 left
        const bool fromLeft = group >= 2;
        const bool firstOrder = group % 2 == 0; // the odd types come in top first
        for (std::int32_t k = 1; k <= 4; ++k) {
            CTaviskSTGEnemy1& e = m.Make(fromLeft ? 2 : 0, 8);
            e.SetPattern(fromLeft ? 28 : 27, 7 * (firstOrder ? k - 1 : 4 - k), type >= 119 ? 1 : 0, 0);
            e.SetPos(fromLeft ? -2 * (W(e) / 2) : FieldWidth, FieldHeight * k / 5 - H(e) / 2);
        }
        break;
    }
    case 71: case 72: { // a row of eight waves behind a leader
        std::int32_t nextX = FieldWidth;
        for (std::int32_t i = 0; i < 8; ++i) {
            CTaviskSTGEnemy1& e = m.Make(i == 0 ? 1 : 0, 4);
            e.SetPattern(type - 61, 0, 0, 0);
            e.SetPos(nextX, 0);
            nextX += W(e) + 8;
            if (i == 0) {
                e.SetClass(CTaviskSTGEnemyBase::Medium);
                e.drop = 1;
                e.SetHpFromTable(CTaviskSTGEnemyBase::HpTable::C);
            }
        }
        break;
    }
    case 73: case 74: { // a leader and its ring
        CTaviskSTGEnemy1& leader = m.Make(1, 4);
        leader.SetPattern(type - 44, 0, 0, 0);
        leader.SetClass(CTaviskSTGEnemyBase::Medium);
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(type - 71, 0, 0, 0);
            e.phase = 128 * i;
        }
        break;
    }
    case 75: case 76: case 77: case 78: { // accelerating fours at random heights in a band
        const bool fromLeft = type >= 77;
        const std::int32_t band = type % 2 == 1 ? 0 : 192;
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(fromLeft ? 2 : 0, 6);
            e.SetDirection(fromLeft ? 0 : 180);
            e.SetPattern(34, 580, 20, 10 * i);
            e.params[3] = 1;
            const std::int32_t height = band + BandHeight(e);
            e.SetPos(fromLeft ? -W(e) : FieldWidth, height);
        }
        break;
    }
    case 81: case 82: { // a dashing leader with two wingmen
        const std::int32_t band = type == 81 ? 0 : 192;
        CTaviskSTGEnemy1& leader = m.Make(1, 6);
        leader.SetPattern(32, 180, 640, 0);
        leader.params[2] = 1;
        leader.SetPos(FieldWidth, 96 - H(leader) / 2 + band);
        leader.SetClass(CTaviskSTGEnemyBase::Medium);
        leader.drop = 1;
        for (std::int32_t row = 1; row <= 3; row += 2) {
            CTaviskSTGEnemy1& e = m.Make(0, 6);
            e.SetPattern(24, 180, 640, 10);
            e.SetPos(FieldWidth, 48 * row - H(e) / 2 + band);
            e.animationPeriod = 0;
            e.params[2] = 1;
        }
        break;
    }
    case 83: // four dashes at the ship from random heights
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(24, 0, 1000, 0);
            const std::int32_t height = static_cast<std::int32_t>(RandomBelow(GameRand, FieldHeight));
            e.SetPos(FieldWidth, height);
            e.AimAtObject(EnemyHost().Player());
        }
        break;
    case 84: case 85: case 86: case 87: { // six drop-ins across the field, from above or below
        const bool leftFirst = type >= 86;
        for (std::int32_t i = 0; i < 6; ++i) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(35, type % 2 == 0 ? 0 : 1, 6 * i, 0);
            e.x = (leftFirst ? i + 1 : 6 - i) * FieldWidth / 7 - W(e) / 2;
        }
        break;
    }
    case 90: case 91: { // two bouncers, the second after 30 frames
        CTaviskSTGEnemy1& first = m.Make(0, 4);
        first.SetPattern(31, type - 90, 0, 0);
        first.SetPos(FieldWidth, (type == 90 ? 96 : 288) - H(first) / 2);
        CTaviskSTGEnemy1& second = m.Make(0, 4);
        second.SetPattern(31, type - 90, 30, 0);
        second.SetPos(FieldWidth, 192 - H(second) / 2);
        break;
    }
    case 100: // drifters in a line
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(100, 0, 0, 0);
            e.SetPos(FieldWidth + 2 * i * W(e), (FieldHeight - H(e)) / 2);
        }
        break;
    case 115: // four waves on their own lines, never firing
        for (std::int32_t k = 1; k <= 4; ++k) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(10, FieldHeight * k / 5, 1, 0);
            e.SetPos(FieldWidth, 0);
        }
        break;
    case 118: { // two silent rings behind a leader
        for (std::int32_t i = 0; i < 8; ++i) {
            CTaviskSTGEnemy1& e = m.Make(0, 4);
            e.SetPattern(2, i < 4 ? 1 : 2, 0, 0);
            e.phase = 128 * i;
        }
        CTaviskSTGEnemy1& leader = m.Make(1, 4);
        leader.SetPattern(29, 1, 0, 0);
        leader.SetClass(CTaviskSTGEnemyBase::Medium);
        break;
    }
    case 123: case 124: { // a bomb carrier
        CTaviskSTGEnemy1& e = m.Make(1, 4);
        e.SetPattern(36, type - 123, 0, 0);
        e.drop = 1;
        e.animationPeriod = 6;
        break;
    }
    case 125: case 126: case 127: case 128: // stalkers from the four corners, 40 frames apart
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(type >= 127 ? 1 : 0, 4);
            e.SetPattern(37, type - 125, 40 * i, 0);
            e.SetClass(CTaviskSTGEnemyBase::SmallTough);
            e.animationPeriod = 8;
        }
        break;
    case 131: case 132: case 133: case 134: // swoopers to random depths
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(type >= 133 ? 2 : 0, 4);
            const std::int32_t depth = static_cast<std::int32_t>(RandomBelow(GameRand, 64));
            e.SetPattern(38, type - 131, 10 * i, 192 * i / 5 + depth);
            e.animationPeriod = 8;
        }
        break;
    case 137: case 138: { // a swooping gunner
        CTaviskSTGEnemy1& e = m.Make(1, 4);
        e.SetPattern(39, type - 137, 0, 128 - H(e) / 2);
        e.animationPeriod = 8;
        break;
    }
    case 139: case 140: case 141: case 142: { // four bouncers from one point, 15 frames apart
        const bool fromLeft = type >= 141;
        for (std::int32_t i = 0; i < 4; ++i) {
            CTaviskSTGEnemy1& e = m.Make(0, 2);
            e.SetPattern(31, type - 139, 15 * i, 500);
            e.drop = 0;
            e.SetPos(fromLeft ? -2 * (W(e) / 2) : FieldWidth, (type % 2 == 1 ? 96 : 288) - H(e) / 2);
        }
        break;
    }
    case 145: case 146: case 147: case 148: { // three pairs of darts, 7 frames apart
        static constexpr std::int32_t Lines[3][2] = {{164, 219}, {109, 274}, {54, 329}}; // by pair
        const bool fromLeft = type == 146 || type == 148;
        for (std::int32_t j = 0; j < 3; ++j)
            for (std::int32_t lineY : Lines[j]) {
                CTaviskSTGEnemy1& e = m.Make(fromLeft ? 2 : 0, 8);
                e.SetPattern(fromLeft ? 28 : 27, 7 * j, type <= 146 ? 1 : 0, 0);
                e.SetPos(fromLeft ? -2 * (W(e) / 2) : FieldWidth, lineY - H(e) / 2);
            }
        break;
    }
    case 149: case 150: { // the large m9 and n9
        CTaviskSTGEnemy1& e = m.Make(8, 4);
        e.SetPattern(type == 149 ? 8000 : 8001, 0, 0, 0);
        e.animationPeriod = 4;
        e.AttachLifeBar(EnemyHost().NewBossLifeBar());
        break;
    }
    case 10002: { // the large z5, which calls in formations
        CTaviskSTGEnemy1& e = m.Make(1, 8);
        e.SetClass(CTaviskSTGEnemyBase::Large);
        e.SetPattern(10002, 0, 0, 0);
        e.AttachLifeBar(EnemyHost().NewBossLifeBar());
        e.SetNarrowHitBoxes();
        break;
    }
    default:
        break;
    }
    return m.Last();
}

} // namespace

CFastPlane* const* EnemySpritePlanes(std::int32_t kind, std::int32_t variant, std::int32_t slot) {
    CFastPlane* const* table = EnemyHost().SpriteTable();
    return table ? table + EnemySpriteIndex(kind, variant, slot) : nullptr;
}

std::int32_t EnemyTypeFromCode(std::int32_t kind, std::int32_t variant) {
    if (kind < 0 || kind >= Kinds || variant < 0 || variant >= Variants) return -1;
    return TypeTable[kind][variant];
}

CTaviskSTGEnemyBase* SpawnEnemyByCode(char c1, char c2, bool counts, std::int32_t lane, std::int32_t x,
                                      std::int32_t y) {
    const std::int32_t kind = Base36DigitValue(c1), variant = Base36DigitValue(c2);
    const std::int32_t type = EnemyTypeFromCode(kind, variant);
    if (type < 1) return nullptr;

    if (const PairRow* pair = FindPair(type)) {
        SpawnEnemyByCode(pair->first[0], pair->first[1], counts, lane, x, y);
        SpawnEnemyByCode(pair->second[0], pair->second[1], counts, lane, x, y);
        return nullptr;
    }

    if (MakeTurret(type) || MakeBoss(type, counts)) return nullptr;
    CTaviskSTGEnemyBase* result = MakeFormation(type, kind, variant, lane, x, y);
    if (result) {
        result->countsForClear = counts;
        if (counts) {
            result->SetNarrowHitBoxes();
            ++EnemyClearTarget;
        }
    }
    return result;
}
