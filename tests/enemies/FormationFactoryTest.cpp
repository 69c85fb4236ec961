/*
 * Spawns enemies by their two-character codes and checks what the factory made: how many, which
 * pattern and picture variant, where they start, and how many random numbers it took.
 * SpawnEnemyByCode makes the objects and the tests find them again in the shared enemy list, so
 * each case kills its objects before the next one spawns. Draw counts and order are checked
 * because they decide what later draws from the same seed give. Separate tests cover formations,
 * scenery, turrets and large enemies, and the last one walks the whole code table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "core/SharedHelpers.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy2.h"
#include "enemies/EnemyFactory.h"
#include "EnemyTestSupport.h"

namespace {

// Every sprite slot holds a 20 x 16 picture of its own, so that an enemy's first plane
// tells which variant it was given.
class FormationFactoryTest : public EnemyTest {
  protected:
    void SetUp() override {
        // The base setup installs the host and seeds GameRand; after it, slot i gets colour
        // 0x100000 + i, and since TestPlane returns one plane per size and colour, no two slots
        // share a pointer.
        EnemyTest::SetUp();
        for (std::int32_t i = 0; i < EnemySpriteEntries; ++i)
            host.sprites[i] = TestPlane(20, 16, 0x100000 + static_cast<std::uint32_t>(i));
    }
    // Compares the enemy's first plane with slot 0 of each variant by pointer; -1 means that no
    // variant of this kind matches.
    std::int32_t VariantOf(const CTaviskSTGEnemyBase* enemy, std::int32_t kind) const {
        for (std::int32_t v = 0; v < EnemySpriteVariants; ++v)
            if (enemy->planes[0] == host.sprites[EnemySpriteIndex(kind, v, 0)]) return v;
        return -1;
    }
    // The enemies in the order they were made.
    std::vector<CTaviskSTGEnemy1*> Made() const {
        std::vector<CTaviskSTGEnemy1*> made;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* enemy = dynamic_cast<CTaviskSTGEnemy1*>(object)) made.push_back(enemy);
        return made;
    }
};

TEST_F(FormationFactoryTest, CodesMakeTheirFormations) {
    using Pos = std::pair<std::int32_t, std::int32_t>;
    // Start positions follow from the 20 x 16 picture. Code 93 places its four at 384 * n / 5,
    // rounded down to 76, 153, 230 and 307, and e1 takes off half a height, 8, for 68, 145, 222
    // and 299. In a row such as a1 the step is 28, the width plus 8, and in c2 it is 40, twice the
    // width.
    struct Case {
        const char* code;
        std::vector<std::int32_t> patterns; // one entry: the same for all
        std::vector<std::int32_t> variants; // one entry: the same for all
        std::vector<Pos> positions;         // empty: not checked here (random heights)
        // An enemy takes at least one draw, so b1 needs 4 for its four; f1 needs 8, as a random
        // height is drawn for each as well.
        int draws;
    };
    // Pictures 20 x 16: w / 2 = 10, h / 2 = 8.
    const Case cases[] = {
        {"b1", {2}, {0}, {{754, 88}, {754, 88}, {754, 88}, {754, 88}}, 4},
        {"b4", {5}, {2}, {{-30, 280}, {-30, 280}, {-30, 280}, {-30, 280}}, 4},
        {"93", {6}, {0}, {{640, 76}, {640, 153}, {640, 230}, {640, 307}}, 4},
        {"97", {7}, {0}, {{-20, 76}, {-20, 153}, {-20, 230}, {-20, 307}}, 4},
        {"a1", {10}, {0}, {{640, 0}, {668, 0}, {696, 0}, {724, 0}}, 4},
        {"a4", {13}, {2}, {{-20, 0}, {-48, 0}, {-76, 0}, {-104, 0}}, 4},
        {"83", {16}, {0}, {{0, 76}, {0, 153}, {0, 230}, {0, 307}}, 8},
        {"k1", {18}, {0}, {{128, 0}, {256, 0}, {384, 0}, {512, 0}}, 8},
        {"c2", {22}, {0}, {{640, 312}, {680, 312}, {720, 312}, {760, 312}}, 4},
        {"c3", {22}, {2}, {{-20, 56}, {-60, 56}, {-100, 56}, {-140, 56}}, 4},
        {"c8", {23}, {0}, {{640, 320}, {640, 320}, {640, 320}, {640, 320}}, 4},
        {"o2", {25}, {0}, {{640, 280}}, 1},
        {"o3", {26}, {1}, {{-20, 88}}, 1},
        {"p1", {33}, {0}, {{640, 108}}, 1},
        {"p4", {33}, {1}, {{640, 260}}, 1},
        {"y1", {24}, {0}, {{577, -16}}, 1},
        {"y3", {24}, {0}, {{363, -16}}, 1},
        {"y8", {24}, {1}, {{257, -16}}, 1},
        {"e1", {27}, {0}, {{640, 68}, {640, 145}, {640, 222}, {640, 299}}, 4},
        {"d4", {28}, {2}, {{-20, 68}, {-20, 145}, {-20, 222}, {-20, 299}}, 4},
        {"a7", {10}, {1, 0, 0, 0, 0, 0, 0, 0},
         {{640, 0}, {668, 0}, {696, 0}, {724, 0}, {752, 0}, {780, 0}, {808, 0}, {836, 0}}, 8},
        {"b8", {30, 3, 3, 3, 3}, {1, 0, 0, 0, 0}, {{754, 280}, {754, 280}, {754, 280}, {754, 280}, {754, 280}}, 5},
        {"f1", {34}, {0, 0, 0, 0}, {}, 8},
        {"f4", {34}, {2, 2, 2, 2}, {}, 8},
        {"f8", {32, 24, 24}, {1, 0, 0}, {{640, 280}, {640, 232}, {640, 328}}, 3},
        {"f0", {24}, {0, 0, 0, 0}, {}, 8},
        {"g1", {35}, {0}, {{538, -16}, {447, -16}, {355, -16}, {264, -16}, {172, -16}, {81, -16}}, 6},
        {"g4", {35}, {0}, {{81, 384}, {172, 384}, {264, 384}, {355, 384}, {447, 384}, {538, 384}}, 6},
        {"p6", {31}, {0}, {{640, 280}, {640, 184}}, 2},
        {"i3", {100}, {0}, {{640, 184}, {680, 184}, {720, 184}, {760, 184}}, 4},
        {"a0", {10}, {0}, {{640, 0}, {640, 0}, {640, 0}, {640, 0}}, 4},
        {"b0", {2, 2, 2, 2, 2, 2, 2, 2, 29}, {0, 0, 0, 0, 0, 0, 0, 0, 1},
         {{831, 184}, {831, 184}, {831, 184}, {831, 184}, {831, 184}, {831, 184}, {831, 184}, {831, 184}, {831, 184}},
         9},
        {"g8", {36}, {1}, {{650, 280}}, 1},
        {"q1", {37}, {0}, {{650, -24}, {650, -24}, {650, -24}, {650, -24}}, 4},
        {"q4", {37}, {1}, {{-30, 392}, {-30, 392}, {-30, 392}, {-30, 392}}, 4},
        {"j1", {38}, {0}, {{470, -16}, {470, -16}, {470, -16}, {470, -16}}, 8},
        {"j4", {38}, {2}, {{140, 384}, {140, 384}, {140, 384}, {140, 384}}, 8},
        {"j8", {39}, {1}, {{470, 384}}, 1},
        {"r1", {31}, {0}, {{640, 88}, {640, 88}, {640, 88}, {640, 88}}, 4},
        {"r4", {31}, {0}, {{-20, 280}, {-20, 280}, {-20, 280}, {-20, 280}}, 4},
        {"d5", {27}, {0}, {{640, 156}, {640, 211}, {640, 101}, {640, 266}, {640, 46}, {640, 321}}, 6},
        {"e6", {28}, {2}, {{-20, 156}, {-20, 211}, {-20, 101}, {-20, 266}, {-20, 46}, {-20, 321}}, 6},
    };
    // The d5 and e6 waves fan out from the middle: the heights are 384 * n / 7 rounded down, less
    // 8, with n in the order 3, 4, 2, 5, 1, 6, which gives 156, 211, 101, 266, 46 and 321.
    for (const Case& c : cases) {
        const std::int32_t kind = Base36DigitValue(c.code[0]);
        // A copy taken right before the spawn; DrawsSince steps it forward until it meets
        // GameRand, so nothing else may draw in between.
        const CRand before = GameRand;
        CTaviskSTGEnemyBase* result = SpawnEnemyByCode(c.code[0], c.code[1], false, 0, 0, 0);
        EXPECT_EQ(DrawsSince(before), c.draws) << c.code;
        const std::vector<CTaviskSTGEnemy1*> made = Made();
        // A list of one entry stands for the whole formation, so the longest list gives the size:
        // 93 has 4 positions, while f1, with no positions, repeats its variant four times to say
        // 4.
        const std::size_t count = std::max(c.variants.size(), std::max(c.patterns.size(), c.positions.size()));
        ASSERT_EQ(made.size(), count) << c.code;
        EXPECT_EQ(result, made.back()) << c.code << ": the last one made stands for the code";
        for (std::size_t i = 0; i < made.size(); ++i) {
            const std::size_t p = c.patterns.size() == 1 ? 0 : i, v = c.variants.size() == 1 ? 0 : i;
            EXPECT_EQ(made[i]->pattern, c.patterns[p]) << c.code << " #" << i;
            EXPECT_EQ(VariantOf(made[i], kind), c.variants[v]) << c.code << " #" << i;
            if (!c.positions.empty()) {
                EXPECT_EQ(Pos(made[i]->x, made[i]->y), c.positions[i]) << c.code << " #" << i;
            }
            EXPECT_FALSE(made[i]->countsForClear) << c.code;
        }
        KillObjectsUpTo(9999);
    }
}

TEST_F(FormationFactoryTest, RandomHeightsFollowTheDrawOrder) {
    // Per enemy: the constructor's draw, then the height.
    struct Case {
        const char* code;
        std::int32_t x;
        std::int32_t band;
        // A height is band + word % range. The range 176 is a 192 high band less the 16 high
        // picture, so f2 gives 192 to 367 and the picture's bottom edge is at most 383; f0 takes 0
        // to 383.
        std::int32_t range;
    };
    const Case cases[] = {{"f1", 640, 0, 176}, {"f2", 640, 192, 176}, {"f3", -20, 0, 176}, {"f0", 640, 0, 384}};
    for (const Case& c : cases) {
        // The copy starts where the spawn starts, so it replays the same words in the same order.
        CRand replay = GameRand;
        SpawnEnemyByCode(c.code[0], c.code[1], false, 0, 0, 0);
        const std::vector<CTaviskSTGEnemy1*> made = Made();
        ASSERT_EQ(made.size(), 4u) << c.code;
        for (CTaviskSTGEnemy1* enemy : made) {
            // The constructor's word is thrown away; leaving this out would compare each height
            // with the wrong word.
            replay.NextWord();
            EXPECT_EQ(enemy->x, c.x) << c.code;
            EXPECT_EQ(enemy->y, c.band + static_cast<std::int32_t>(replay.NextWord() % c.range)) << c.code;
        }
        KillObjectsUpTo(9999);
    }

    // The same seed puts an f0 wave at the same heights again.
    std::vector<std::int32_t> heights[2];
    for (auto& run : heights) {
        // The earlier cases moved GameRand on, so both runs are set back to the same point before
        // they spawn.
        GameRand.Reseed(100);
        SpawnEnemyByCode('f', '0', false, 0, 0, 0);
        for (CTaviskSTGEnemy1* enemy : Made())
            run.push_back(enemy->y);
        KillObjectsUpTo(9999);
    }
    EXPECT_EQ(heights[0], heights[1]);
}

TEST_F(FormationFactoryTest, APictureAsTallAsTheBandStillDrawsItsHeight) {
    // Kind 15 is f, and six slots are its three frames with their flash copies. A height of 200
    // leaves 192 - 200 = -8 to choose from, so the enemies stay at the band's top, 192, yet the
    // two draws for each are still made and the random sequence does not shift.
    for (std::int32_t slot = 0; slot < 6; ++slot)
        host.sprites[EnemySpriteIndex(15, 0, slot)] = TestPlane(20, 200, 0x4040);
    const CRand before = GameRand;
    SpawnEnemyByCode('f', '2', false, 0, 0, 0);
    EXPECT_EQ(DrawsSince(before), 8);
    for (CTaviskSTGEnemy1* enemy : Made())
        EXPECT_EQ(enemy->y, 192);
}

TEST_F(FormationFactoryTest, TheResultCountsForClearWithTheBossFlag) {
    CTaviskSTGEnemyBase* counted = SpawnEnemyByCode('a', '1', true, 0, 0, 0);
    ASSERT_NE(counted, nullptr);
    EXPECT_TRUE(counted->countsForClear);
    EXPECT_EQ(EnemyClearTarget, 1);
    // A quarter of the 20 pixel width, 5, comes off each side, so x runs from 5 to 15 and the
    // height stays 16.
    EXPECT_EQ(counted->hit, (RECT{5, 0, 15, 16})) << "the middle half of the picture";
    EXPECT_EQ(counted->body, counted->hit);
    const std::vector<CTaviskSTGEnemy1*> made = Made();
    for (std::size_t i = 0; i + 1 < made.size(); ++i)
        EXPECT_FALSE(made[i]->countsForClear) << "only the result counts";
    KillObjectsUpTo(9999);

    // A pair counts each half; its own result is null.
    EnemyClearTarget = EnemyKillCounter = 0;
    EXPECT_EQ(SpawnEnemyByCode('c', '5', true, 0, 0, 0), nullptr);
    EXPECT_EQ(Made().size(), 8u);
    EXPECT_EQ(EnemyClearTarget, 2);
    KillObjectsUpTo(9999);

    // The pair left the target at 2, and the check for 0 below needs it back at 0.
    EnemyClearTarget = EnemyKillCounter = 0;
    CTaviskSTGEnemyBase* plain = SpawnEnemyByCode('b', '0', false, 0, 0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->countsForClear);
    EXPECT_EQ(plain->hit, (RECT{0, 0, 20, 16}));
    EXPECT_EQ(EnemyClearTarget, 0);
}

TEST_F(FormationFactoryTest, SceneryCodesTakeLanePositionAndLayer) {
    // Only lane 2 scrolls in this test; the rock at the end takes its speed, 120, from here.
    host.laneRates[2] = 120;
    struct Case {
        char variant;
        std::int32_t lane;
        std::int32_t kind;
        std::int32_t layer;
        std::int32_t enemyClass;
        bool absorbs;
        bool bonus;
    };
    // The lane decides as much as the variant: variant 2 in lane 2 is an absorbing enemy on layer
    // 12, but in lane 0 it is decoration on layer 14 that no longer absorbs and still keeps its
    // bonus flag.
    const Case cases[] = {
        {'0', 2, ObjectKind::Enemy, 9, 0, false, false}, {'1', 2, ObjectKind::Enemy, 12, 1, true, false},
        {'2', 2, ObjectKind::Enemy, 12, 1, true, true},  {'2', 0, ObjectKind::Decoration, 14, 1, false, true},
        {'1', 3, ObjectKind::Decoration, 4, 1, false, false}, {'3', 1, ObjectKind::Enemy, 9, 0, false, false},
    };
    for (const Case& c : cases) {
        const CRand before = GameRand;
        CTaviskSTGEnemyBase* result = SpawnEnemyByCode('h', c.variant, false, c.lane, 300, 0);
        EXPECT_EQ(DrawsSince(before), 1);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->pattern, 15);
        EXPECT_EQ(result->x, 300);
        EXPECT_EQ(result->y, 0);
        EXPECT_EQ(result->params[1], 1) << "a height of 0 or less becomes 1";
        EXPECT_EQ(result->kind, c.kind) << c.variant << " lane " << c.lane;
        EXPECT_EQ(result->layer, c.layer) << c.variant << " lane " << c.lane;
        EXPECT_EQ(result->enemyClass, c.enemyClass) << c.variant;
        EXPECT_EQ(result->params[2] != 0, c.absorbs) << c.variant << " lane " << c.lane;
        EXPECT_EQ(result->params[3] == 1, c.bonus) << c.variant;
        // This follows the variant alone: variant 2 has it both as an enemy in lane 2 and as
        // decoration in lane 0.
        EXPECT_EQ(result->deathEffectsGiven, c.variant == '1' || c.variant == '2');
        KillObjectsUpTo(9999);
    }

    CTaviskSTGEnemyBase* rock = SpawnEnemyByCode('7', '0', false, 2, 500, 40);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->pattern, 14);
    EXPECT_EQ(rock->x, 500);
    EXPECT_EQ(rock->y, 40);
    EXPECT_EQ(rock->speed, 120);
}

TEST_F(FormationFactoryTest, TurretCodesMakeTurretsThatNeverCount) {
    using Pos = std::pair<std::int32_t, std::int32_t>;
    struct Case {
        const char* code;
        std::int32_t kind;
        std::vector<std::int32_t> variants; // the turret's variant, one per turret
    };
    // Pictures 20 x 16: each start centre lies 96 + 8 from its post on both axes. Turrets on
    // the left (corners 2 and 3) wear the mirrored pictures, variant 1.
    const Pos starts[4] = {{366, -16}, {366, 384}, {254, -16}, {254, 384}}; // by corner
    // The posts lie at x 480 on the right and 160 on the left, y 96 at the top and 288 at the
    // bottom. Corner 0 starts centred 104 in from its post and 104 above it, at 480 - 104 = 376
    // and 96 - 104 = -8; less half the picture, 10 and 8, that is (366, -16). Codes ending in 5 or
    // 6 make two turrets.
    const Case cases[] = {
        {"l1", 21, {0}},    {"l2", 21, {1}},  {"l3", 21, {2}},  {"l4", 21, {3}},  {"m1", 22, {4}},
        {"m2", 22, {5}},    {"m3", 22, {6}},  {"m4", 22, {7}},  {"n1", 23, {8}},  {"n2", 23, {9}},
        {"n3", 23, {10}},   {"n4", 23, {11}}, {"l5", 21, {0, 1}}, {"l6", 21, {2, 3}}, {"m5", 22, {4, 5}},
        {"m6", 22, {6, 7}}, {"n5", 23, {8, 9}}, {"n6", 23, {10, 11}},
    };
    for (const Case& c : cases) {
        const CRand before = GameRand;
        // The boss flag is on, yet the result is null even when a single turret was made, so the
        // test finds its turrets through the list.
        EXPECT_EQ(SpawnEnemyByCode(c.code[0], c.code[1], true, 0, 0, 0), nullptr) << c.code;
        EXPECT_EQ(DrawsSince(before), 0) << c.code;
        EXPECT_EQ(EnemyClearTarget, 0) << c.code << ": a turret never counts, even with the boss flag";
        std::vector<CTaviskSTGEnemy2*> made;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* turret = dynamic_cast<CTaviskSTGEnemy2*>(object)) made.push_back(turret);
        ASSERT_EQ(made.size(), c.variants.size()) << c.code;
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), made.size()) << c.code;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const CTaviskSTGEnemy2& turret = *made[i];
            // Patterns run in fours, one four for each kind: 10 is the third of kind 23, and 10 %
            // 4 = 2 is a left corner with sprite variant 1.
            const std::int32_t corner = c.variants[i] % 4;
            EXPECT_EQ(turret.pattern, c.variants[i]) << c.code;
            EXPECT_EQ(VariantOf(&turret, c.kind), corner < 2 ? 0 : 1) << c.code;
            EXPECT_EQ(Pos(turret.x, turret.y), starts[corner]) << c.code;
            EXPECT_EQ(turret.animationPeriod, 4);
            EXPECT_EQ(turret.enemyClass, CTaviskSTGEnemyBase::Medium);
            EXPECT_EQ(turret.scoreValue, 1000);
            EXPECT_EQ(turret.hp, 64);
            EXPECT_EQ(turret.drop, 1);
            EXPECT_FALSE(turret.countsForClear);
        }
        KillObjectsUpTo(9999);
    }
}

TEST_F(FormationFactoryTest, LargeEnemyCodesMakeOneCountedEnemyWithALifeBar) {
    using Pos = std::pair<std::int32_t, std::int32_t>;
    struct Case {
        const char* code;
        std::int32_t kind;
        std::int32_t variant;
        std::int32_t pattern;
        Pos position;
        std::int32_t animationPeriod;
    };
    const Case cases[] = {
        {"m9", 22, 8, 8000, {-200, -200}, 4},
        {"n9", 23, 8, 8001, {-200, -200}, 4},
        {"z5", 35, 1, 10002, {640, 184}, 0},
    };
    for (const Case& c : cases) {
        EnemyClearTarget = EnemyKillCounter = 0;
        const CRand before = GameRand;
        CTaviskSTGEnemyBase* result = SpawnEnemyByCode(c.code[0], c.code[1], true, 0, 0, 0);
        EXPECT_EQ(DrawsSince(before), 1) << c.code;
        const std::vector<CTaviskSTGEnemy1*> made = Made();
        ASSERT_EQ(made.size(), 1u) << c.code;
        ASSERT_EQ(result, made[0]) << c.code;
        EXPECT_EQ(result->pattern, c.pattern) << c.code;
        EXPECT_EQ(VariantOf(result, c.kind), c.variant) << c.code;
        EXPECT_EQ(Pos(result->x, result->y), c.position) << c.code;
        EXPECT_EQ(result->animationPeriod, c.animationPeriod) << c.code;
        EXPECT_EQ(result->enemyClass, CTaviskSTGEnemyBase::Large) << c.code;
        EXPECT_EQ(result->scoreValue, 20000) << c.code;
        EXPECT_EQ(result->hp, 3600) << c.code;
        EXPECT_TRUE(result->countsForClear) << c.code;
        EXPECT_EQ(EnemyClearTarget, 1) << c.code;
        EXPECT_EQ(result->hit, (RECT{5, 0, 15, 16})) << c.code;
        ASSERT_FALSE(host.lifeBars.empty()) << c.code;
        EXPECT_EQ(host.lifeBars.back().parts, std::vector<CTaviskSTGEnemyBase*>{result}) << c.code;
        // The host keeps its bars in a deque, which does not move existing elements when one is
        // added at the end, so the pointer the enemy holds stays valid.
        EXPECT_EQ(result->lifeBar, &host.lifeBars.back()) << c.code;
        KillObjectsUpTo(9999);
        // The bar belongs to the host and outlives the enemy; without RemovePart its list would
        // keep a pointer to a dead object.
        EXPECT_TRUE(host.lifeBars.back().parts.empty()) << c.code << ": the enemy leaves its bar as it goes";
    }

    // z5 wears eight planes of (z, 1) and narrows its boxes without the boss flag too.
    CTaviskSTGEnemyBase* z5 = SpawnEnemyByCode('z', '5', false, 0, 0, 0);
    ASSERT_NE(z5, nullptr);
    EXPECT_EQ(z5->planes[6], host.sprites[EnemySpriteIndex(35, 1, 6)]);
    EXPECT_EQ(z5->hit, (RECT{5, 0, 15, 16}));
    EXPECT_FALSE(z5->countsForClear);
}

// Every cell of the table that names an enemy makes something, the bosses included (also
// 93 and 97, which no script reaches); the empty cells make nothing.
TEST_F(FormationFactoryTest, EveryCodeThatNamesAnEnemyMakesOne) {
    const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (std::int32_t kind = 0; kind < 36; ++kind)
        for (std::int32_t variant = 0; variant < 10; ++variant) {
            const char code[] = {digits[kind], digits[variant], 0};
            SpawnEnemyByCode(code[0], code[1], false, 0, 100, 100);
            // The registry is asked and not the result, because turrets and pairs return null
            // although they make enemies.
            const bool made = CGameObjectBase::RegisteredCount() > 0;
            EXPECT_EQ(made, EnemyTypeFromCode(kind, variant) > 0) << code;
            KillObjectsUpTo(9999);
        }
}

} // namespace
