/*
 * Checks how a two-character code is turned into an enemy type, and that a code without an enemy
 * leaves no trace in the game.
 */
#include <gtest/gtest.h>

#include "core/Random.h"
#include "core/SharedHelpers.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyFactory.h"
#include "EnemyTestSupport.h"

namespace {

using EnemyFactoryTest = EnemyTest;

TEST_F(EnemyFactoryTest, TypeTableCellsAndRanges) {
    struct Case {
        const char* code;
        std::int32_t type;
    };
    // The first character is a base 36 row in either case, the second a column from 0 to 9. Type 0
    // marks a cell without an enemy.
    const Case cases[] = {
        {"70", 14},   {"83", 16},   {"87", 17},   {"93", 7},    {"97", 9},     {"a0", 115}, {"a8", 72},
        {"b1", 2},    {"c9", 30},   {"d6", 146},  {"e5", 147},  {"f0", 83},    {"g8", 124}, {"h0", 15},
        {"H1", 15},   {"h2", 15},   {"h3", 15},   {"h4", 0},    {"i3", 100},   {"k1", 18},  {"m9", 149},
        {"n9", 150},  {"p6", 91},   {"r6", 144},  {"x3", 502},  {"y8", 66},    {"z1", 10001},
        {"Z5", 10002}, {"z7", 0},   {"z9", 10009}, {"00", 0},   {"s1", 0},     {"61", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyTypeFromCode(Base36DigitValue(c.code[0]), Base36DigitValue(c.code[1])), c.type) << c.code;
    // Row 36 is one past z and column 10 one past 9: outside the table the answer is -1, not 0.
    EXPECT_EQ(EnemyTypeFromCode(36, 0), -1);
    EXPECT_EQ(EnemyTypeFromCode(-1, 0), -1);
    EXPECT_EQ(EnemyTypeFromCode(10, 10), -1);
    EXPECT_EQ(EnemyTypeFromCode(10, -1), -1);
}

TEST_F(EnemyFactoryTest, CodesThatNameNoEnemyMakeNothingAndDrawNothing) {
    for (const char* code : {"0a", "9z", "!1", "a ", "z7", "00", "s5"}) {
        // A copy of the generator's state, against which later draws are counted.
        const CRand before = GameRand;
        EXPECT_EQ(SpawnEnemyByCode(code[0], code[1], true, 0, 0, 0), nullptr) << code;
        EXPECT_EQ(DrawsSince(before), 0) << code;
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u) << code;
        EXPECT_EQ(EnemyClearTarget, 0) << code;
    }
}

} // namespace
