#include <gtest/gtest.h>

#include <map>

#include "BossTestSupport.h"

namespace {

using namespace BossPart;

constexpr std::int32_t Diagonal = 46340; // E(c, 2c)

// z8 made by the factory: a 100 x 80 part whose last four pictures are its bombs'; 32 x 32
// fire pictures.
class Enemy3BomberTest : public BossTest {
  protected:
    void SetUp() override {
        BossTest::SetUp();
        Pictures(35, 7, 0, 8, 100, 80);
        Pictures(0, 2, 5, 2, 32, 32);
        MakeBomber();
    }
    void MakeBomber() {
        const std::vector<CTaviskSTGEnemy3*> parts = Spawn("z8");
        ASSERT_EQ(parts.size(), 1u);
        bomber = parts[0];
    }

    CTaviskSTGEnemy3* bomber = nullptr;
};

TEST_F(Enemy3BomberTest, TheFactoryMakesOnePartWithALifeBar) {
    EXPECT_EQ(bomber->pattern, Bomber);
    EXPECT_EQ(bomber->animationPeriod, 4);
    EXPECT_EQ(bomber->hp, 4800);
    EXPECT_EQ(bomber->hit, (RECT{25, 0, 75, 80})) << "narrow";
    EXPECT_TRUE(bomber->countsForClear);
    EXPECT_EQ(EnemyClearTarget, 1);
    ASSERT_EQ(host.lifeBars.size(), 1u);
    EXPECT_EQ(host.lifeBars.front().parts, std::vector<CTaviskSTGEnemyBase*>{bomber});
}

TEST_F(Enemy3BomberTest, ItSlidesInAndRunsItsPhases) {
    struct Row {
        int frame;
        std::int32_t phase, counter;
        Pos centre;
    };
    const Row rows[] = {
        {1, 0, 1, {690, 192}},     {31, 0, 31, {690 - 178 * Diagonal / 65536, 192}},
        {61, 1, 0, {512, 192}},    {122, 2, 0, {512, 192}},
        {183, 3, 0, {512, 192}},   {610, 14, 0, {512, 192}},
        {731, 15, 0, {512, 192}},  {747, 16, 0, {512, 192}},
        {859, 23, 0, {512, 192}},  {860, 1, 0, {512, 192}}, // again from the wait
        {921, 2, 0, {512, 192}},
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(bomber->params[0], row.phase);
        EXPECT_EQ(bomber->params[1], row.counter);
        EXPECT_EQ(CentreOf(*bomber), row.centre);
    }
}

// Everything of one cycle, frame by frame: eight waves of eight bombs (each bomb drawing the
// play generator for its construction, then for its angle), the fire bursts and the closing
// streams of fast bullet pairs, with their sounds.
TEST_F(Enemy3BomberTest, EverythingTheBomberDropsAndThrowsInACycle) {
    struct Expect {
        int bombs = 0, bursts = 0, pairs = 0;
        std::vector<std::int32_t> sounds;
    };
    std::map<int, Expect> expected;
    for (int k = 0; k < 8; ++k) {
        expected[125 + 61 * k] = {8, 0, 0, {4}};
        expected[133 + 61 * k] = {0, 0, 0, {4}};
    }
    for (int k = 0; k < 8; ++k) {
        expected[734 + 16 * k].bursts = 6;
        expected[734 + 16 * k].sounds = {5, 5};
        expected[742 + 16 * k].sounds = {5};
    }
    for (int j = 0; j < 16; ++j) {
        expected[732 + 7 * j].pairs = 1;
        expected[732 + 7 * j].sounds.push_back(5);
    }
    int pair = 0;
    for (int frame = 1; frame <= 921; ++frame) {
        CRand replay = GameRand;
        Made made = RunFrameAndSee();
        SCOPED_TRACE(frame);
        // Bombs that land make fire columns with their own sound: theirs, not the bomber's.
        // (Their construction draws the play generator too, before the bombs when the bombs
        // that land are updated first.)
        std::vector<std::uint64_t> columns;
        for (CTaviskSTGEnemy1* e : made.enemies)
            if (e->pattern == 9902) columns.push_back(e->CreationSerial());
        std::erase_if(made.enemies, [](CTaviskSTGEnemy1* e) { return e->pattern == 9902; });
        std::erase(made.sounds, 19);
        const Expect want = expected.count(frame) ? expected[frame] : Expect{};
        EXPECT_EQ(made.sounds, want.sounds);
        ASSERT_EQ(made.enemies.size(), static_cast<std::size_t>(want.bombs + want.bursts));
        ASSERT_EQ(made.bullets.size(), static_cast<std::size_t>(2 * want.pairs));
        EXPECT_TRUE(made.parts.empty());
        EXPECT_EQ(made.draws, 2 * want.bombs + want.bursts + static_cast<int>(columns.size()));
        if (want.bombs) {
            for (const std::uint64_t column : columns)
                if (column < made.enemies.front()->CreationSerial()) replay.NextWord();
            for (CTaviskSTGEnemy1* bomb : made.enemies) {
                replay.NextWord(); // the construction's draw
                const std::int32_t angle = static_cast<std::int32_t>(replay.NextWord() % 50) + 40;
                EXPECT_EQ(bomb->pattern, 9901);
                EXPECT_EQ(HeadingOf(*bomb), Heading(angle + 180)) << "up and to the left, then falling";
                EXPECT_EQ(bomb->planes[0], Sprite(35, 7, 4));
                EXPECT_EQ(bomb->planes[2], Sprite(35, 7, 6)) << "four pictures";
            }
        } else if (want.bursts) {
            for (std::size_t i = 0; i < 6; ++i) {
                const CTaviskSTGEnemy1& burst = *made.enemies[i];
                EXPECT_EQ(burst.pattern, 9903);
                EXPECT_EQ(burst.blend, BlendMode::Add);
                EXPECT_EQ(burst.planes[0], Sprite(0, 2, 5));
                const std::int32_t degrees[] = {230, 210, 190, 170, 150, 130};
                EXPECT_EQ(HeadingOf(burst), Heading(degrees[i]));
            }
        }
        if (want.pairs) {
            EXPECT_EQ(HeadingOf(*made.bullets[0]), Heading(240 - 8 * pair));
            EXPECT_EQ(HeadingOf(*made.bullets[1]), Heading(240 - 8 * (15 - pair)));
            EXPECT_EQ(made.bullets[0]->speed, 1280);
            ++pair;
        }
    }
    EXPECT_EQ(pair, 16);
}

// Destroyed by the player it dies through its explosion and pays 20000; what it dropped
// and threw goes on by itself.
TEST_F(Enemy3BomberTest, DestroyedItLeavesItsBombsBehind) {
    RunFrames(130);
    std::size_t bombs = 0;
    for (CTaviskSTGObjectMove* o : ObjectLists[TypedList::Enemies]) bombs += dynamic_cast<CTaviskSTGEnemy1*>(o) ? 1 : 0;
    EXPECT_EQ(bombs, 8u);
    effects.score = 0;
    ShootWithPower(*bomber, 100000);
    const std::uint64_t serial = bomber->CreationSerial();
    EXPECT_EQ(RunUntilGone(serial), 108);
    EXPECT_EQ(effects.score, 4800 * 10 + 20000);
    EXPECT_EQ(EnemyKillCounter, 1);
    EXPECT_TRUE(host.killTargetReached);
}

TEST_F(Enemy3BomberTest, TheSceneMayEndMidFight) {
    for (const int frames : {0, 125, 130, 740, 800}) {
        for (const bool dying : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames << (dying ? " dying" : ""));
            EndScene();
            MakeBomber();
            RunFrames(frames);
            if (dying) {
                ShootWithPower(*bomber, 100000);
                RunFrames(50);
            }
            EndScene();
            MakeBomber();
        }
    }
}

} // namespace
