#include "enemies/EnemyFactory.h"

#include <iterator>

#include "core/SharedHelpers.h"
#include "enemies/EnemyBase.h"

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

} // namespace

std::int32_t EnemyTypeFromCode(std::int32_t kind, std::int32_t variant) {
    if (kind < 0 || kind >= Kinds || variant < 0 || variant >= Variants) return -1;
    return TypeTable[kind][variant];
}

CTaviskSTGEnemyBase* SpawnEnemyByCode(char c1, char c2, bool counts, std::int32_t lane, std::int32_t x,
                                      std::int32_t y) {
    const std::int32_t type = EnemyTypeFromCode(Base36DigitValue(c1), Base36DigitValue(c2));
    if (type < 1) return nullptr;

    if (const PairRow* pair = FindPair(type)) {
        SpawnEnemyByCode(pair->first[0], pair->first[1], counts, lane, x, y);
        SpawnEnemyByCode(pair->second[0], pair->second[1], counts, lane, x, y);
        return nullptr;
    }

    // The formations, scenery enemies, turrets, large enemies and bosses make their
    // objects by type, and the one they return takes the stage's boss flag; a type whose
    // row is not there yet makes nothing.
    return nullptr;
}
