#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyLaser.h"
#include "EnemyTestSupport.h"

namespace {

using namespace BossPart;
using Pos = std::pair<std::int32_t, std::int32_t>;

constexpr std::int32_t Diagonal = 46340; // the cosine of 45 degrees in the table

// z3 made by the factory, with a 100 x 80 core, 20 x 20 satellites, 10 x 10 bouncing shots,
// 12 x 12 drones and a 200 x 24 laser; the ship far to the left, out of the drones' reach.
class Enemy3SatellitesTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        ASSERT_EQ(CosineOfStep(64), Diagonal);
        for (std::int32_t slot = 0; slot < 4; ++slot)
            host.sprites[EnemySpriteIndex(35, 2, slot)] = TestPlane(100, 80, 0x400000 + slot);
        for (std::int32_t slot = 2; slot < 4; ++slot)
            host.sprites[EnemySpriteIndex(0, 1, slot)] = TestPlane(20, 20, 0x004000 + slot);
        for (std::int32_t slot = 6; slot < 8; ++slot)
            host.sprites[EnemySpriteIndex(0, 1, slot)] = TestPlane(10, 10, 0x000040 + slot);
        for (std::int32_t slot = 0; slot < 2; ++slot)
            host.sprites[EnemySpriteIndex(0, 2, slot)] = TestPlane(12, 12, 0x404000 + slot);
        effects.pictures[3] = TestPlane(200, 24, 0x202040);
        MakeShip(20, 300);
    }
    // The end of a scene: everything goes, the ship too; a new one for the next round.
    void EndScene() {
        KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        core = nullptr;
        satellites.clear();
        MakeShip(20, 300);
    }
    // Makes z3 and finds its parts.
    void MakeBoss(bool counts = true) {
        EXPECT_EQ(SpawnEnemyByCode('z', '3', counts, 0, 0, 0), nullptr) << "a boss is no code's result";
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* part = dynamic_cast<CTaviskSTGEnemy3*>(object)) {
                if (part->pattern == SatelliteCore) core = part;
                else satellites.push_back(part);
            }
        ASSERT_NE(core, nullptr);
        ASSERT_EQ(satellites.size(), 4u);
    }
    std::int32_t Phase() const { return core->stateArray.Get(2); }
    static Pos CentreOf(const CTaviskSTGObjectBase& o) { return {o.x + o.SourceWidth() / 2, o.y + o.SourceHeight() / 2}; }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }
    // What each frame made, by kind, with the play generator's draws.
    struct Made {
        std::vector<CTaviskSTGEnemy1*> shots;     // bouncing shots (pattern 31)
        std::vector<CTaviskSTGEnemy3*> drones;    // homing drones
        std::vector<CTaviskSTGObjectMove*> fans;  // fast bullets (the core's fans)
        std::vector<CTaviskSTGObjectMove*> pairs; // slow bullets (the inner satellites')
        std::vector<CTaviskSTGEnemyLaser*> lasers;
        int draws = 0;
        bool Empty() const { return shots.empty() && drones.empty() && fans.empty() && pairs.empty() && lasers.empty(); }
    };
    Made RunFrameAndSeeWhatIsMade() {
        const CRand before = GameRand;
        const std::uint64_t newest = Newest();
        RunFrame();
        Made made;
        made.draws = DrawsSince(before);
        for (const auto& list : ObjectLists)
            for (CTaviskSTGObjectMove* object : list) {
                if (object->CreationSerial() <= newest) continue;
                if (auto* e1 = dynamic_cast<CTaviskSTGEnemy1*>(object)) made.shots.push_back(e1);
                else if (auto* e3 = dynamic_cast<CTaviskSTGEnemy3*>(object)) made.drones.push_back(e3);
                else if (auto* laser = dynamic_cast<CTaviskSTGEnemyLaser*>(object)) made.lasers.push_back(laser);
                else if (object->kind == ObjectKind::EnemyBullet) (object->speed == 600 ? made.fans : made.pairs).push_back(object);
            }
        return made;
    }
    std::uint64_t Newest() const {
        std::uint64_t newest = 0;
        for (const auto& list : ObjectLists)
            for (CTaviskSTGObjectMove* object : list) newest = std::max(newest, object->CreationSerial());
        return newest;
    }
    static Pos HeadingOf(const CTaviskSTGObjectMove& o) { return {o.directionX, o.directionY}; }

    CTaviskSTGEnemy3* core = nullptr;
    std::vector<CTaviskSTGEnemy3*> satellites; // in the order they were made, types 1 to 4
};

TEST_F(Enemy3SatellitesTest, TheFactoryMakesTheCoreItsSatellitesAndALifeBar) {
    const CRand before = GameRand;
    MakeBoss();
    EXPECT_EQ(DrawsSince(before), 0);
    EXPECT_EQ(core->planes[0], host.sprites[EnemySpriteIndex(35, 2, 0)]);
    EXPECT_EQ(core->animationPeriod, 4);
    EXPECT_EQ(core->hit, (RECT{25, 0, 75, 80})) << "narrow";
    EXPECT_EQ(core->layer, 9);
    EXPECT_TRUE(core->countsForClear);
    EXPECT_EQ(EnemyClearTarget, 1);
    ASSERT_EQ(host.lifeBars.size(), 1u);
    EXPECT_EQ(host.lifeBars.front().parts, std::vector<CTaviskSTGEnemyBase*>{core});
    std::vector<std::int32_t> types;
    for (CTaviskSTGEnemy3* satellite : satellites) {
        types.push_back(satellite->pattern);
        EXPECT_EQ(satellite->planes[0], host.sprites[EnemySpriteIndex(0, 1, 2)]);
        EXPECT_EQ(satellite->planes[1], host.sprites[EnemySpriteIndex(0, 1, 3)]);
        EXPECT_EQ(satellite->layer, 8);
        EXPECT_EQ(satellite->Partner(), core);
        EXPECT_TRUE(satellite->stateArray.IsSharedWith(core->stateArray));
        EXPECT_FALSE(satellite->countsForClear);
    }
    EXPECT_EQ(types, (std::vector<std::int32_t>{1, 2, 3, 4})) << "made in order";
    KillObjectsUpTo(9999);
    SpawnEnemyByCode('z', '3', false, 0, 0, 0);
    EXPECT_EQ(EnemyClearTarget, 1) << "without the boss flag nothing counts";
}

// The core's phases frame by frame: its centre in the state array and where it stands.
TEST_F(Enemy3SatellitesTest, TheCoreSlidesInAndSwingsOnItsPhaseTable) {
    MakeBoss();
    struct Row {
        int frame;
        std::int32_t phase, counter, length;
        Pos centre;
    };
    const Row rows[] = {
        {30, 0, 30, 0, {690 - 178 * Diagonal / 65536, 192}}, // the slide: E(30, 60) is the diagonal
        {60, 0, 60, 0, {512, 192}},
        {61, 1, 0, 30, {512, 192}},
        {91, 1, 30, 30, {512, 192}},
        {92, 2, 0, 160, {512, 192}},
        {112, 2, 20, 160, {486, 232}}, // a swing: (512 - ((cos + 1) / 16 x 180) / 8192, 192 + 40 sin)
        {132, 2, 40, 160, {422, 192}},
        {152, 2, 60, 160, {359, 152}},
        {172, 2, 80, 160, {332, 192}},
        {212, 2, 120, 160, {422, 192}},
        {252, 2, 160, 160, {512, 192}},
        {253, 3, 0, 160, {512, 192}},
        {293, 3, 40, 160, {422, 192}},
        {575, 5, 0, 160, {512, 192}},
        {736, 6, 0, 60, {512, 192}},
        {797, 7, 0, 60, {512, 192}},
        {858, 8, 0, 60, {512, 192}},
        {919, 9, 0, 60, {512, 192}},
        {980, 10, 0, 60, {512, 192}},
        {981, 2, 0, 160, {512, 192}}, // phase 10 is one frame, not counted
        {1021, 2, 40, 160, {422, 192}},
    };
    int frame = 0;
    for (const Row& row : rows) {
        RunFrames(row.frame - frame);
        frame = row.frame;
        SCOPED_TRACE(frame);
        EXPECT_EQ(Phase(), row.phase);
        EXPECT_EQ(core->stateArray.Get(3), row.counter);
        if (row.phase > 0) {
            EXPECT_EQ(core->stateArray.Get(4), row.length);
        }
        EXPECT_EQ(Pos(core->stateArray.Get(0), core->stateArray.Get(1)), row.centre);
        EXPECT_EQ(CentreOf(*core), row.centre);
    }
}

// The satellites wait hidden, fly in from 384 pixels to the orbit of 110, circle during
// the swings turning 2 steps a frame, line up in front of the core and go back to their
// orbit.
TEST_F(Enemy3SatellitesTest, TheSatellitesFlyInCircleLineUpAndReturn) {
    MakeBoss();
    std::map<std::int32_t, CTaviskSTGEnemy3*> byType;
    for (CTaviskSTGEnemy3* s : satellites) byType[s->pattern] = s;
    const std::int32_t far = Diagonal * 384 / 65536, near = Diagonal * 110 / 65536;
    const std::map<std::int32_t, Pos> lineUp = {{1, {452, 76}}, {2, {412, 153}}, {3, {412, 230}}, {4, {452, 307}}};
    struct Row {
        int frame;
        std::map<std::int32_t, Pos> centres; // by type
    };
    const Row rows[] = {
        {60, {{1, {-190, -190}}, {4, {-190, -190}}}}, // waiting off the field
        {61, {{1, {512 + far, 192 + far}}, {2, {512 - far, 192 + far}}, {3, {512 - far, 192 - far}}, {4, {512 + far, 192 - far}}}},
        {91, {{1, {512 + near, 192 + near}}, {2, {512 - near, 192 + near}}, {3, {512 - near, 192 - near}}, {4, {512 + near, 192 - near}}}},
        {796, lineUp}, // the end of phase 6
        {918, lineUp}, // the end of phase 8
    };
    EXPECT_EQ(byType[1]->blend, 99999) << "hidden";
    int frame = 0;
    std::map<std::int32_t, Pos> afterSwings;
    const auto runTo = [&](int to) {
        for (; frame < to; ++frame) {
            RunFrame();
            if (frame + 1 == 60) {
                EXPECT_EQ(byType[1]->blend, 99999);
            }
            if (frame + 1 == 61) {
                EXPECT_EQ(byType[1]->blend, BlendMode::Keyed) << "shown on the first frame of phase 1";
            }
            if (frame + 1 == 200) {
                for (CTaviskSTGEnemy3* s : satellites) {
                    const Pos c = CentreOf(*s);
                    const double dx = c.first - core->stateArray.Get(0), dy = c.second - core->stateArray.Get(1);
                    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 110.0, 1.5) << "on the orbit";
                    EXPECT_EQ(s->params[2], 2 * (200 - 91));
                }
            }
            if (frame + 1 == 735)
                for (CTaviskSTGEnemy3* s : satellites) {
                    EXPECT_EQ(s->params[2], 2 * 644) << "turned on each of the 644 swing frames";
                    afterSwings[s->pattern] = CentreOf(*s);
                }
        }
    };
    for (const Row& row : rows) {
        runTo(row.frame);
        SCOPED_TRACE(frame);
        for (const auto& [type, centre] : row.centres) EXPECT_EQ(CentreOf(*byType[type]), centre) << "type " << type;
    }
    // Still in the first half of phase 6 (frames 736 to 765) they had stayed where the
    // swings left them; checked again from a replay below.
    runTo(919 + 30);
    for (CTaviskSTGEnemy3* s : satellites) {
        const std::int32_t a = s->params[1] + s->params[2];
        EXPECT_EQ(CentreOf(*s), Pos(512 + ScaledByTable(CosineOfStep(a), 110), 192 + ScaledByTable(SineOfStep(a), 110)))
            << "back on the orbit halfway through phase 9";
    }
    EndScene();
    MakeBoss();
    RunFrames(765);
    for (CTaviskSTGEnemy3* s : satellites) EXPECT_EQ(CentreOf(*s), afterSwings[s->pattern]);
}

// Everything the boss fires in its first cycle, frame by frame: the bouncing shots of the
// swings (each drawing the play generator once), the drones, the core's fans, the inner
// satellites' pairs and the outer satellites' lasers; nothing else.
TEST_F(Enemy3SatellitesTest, ShotsOfTheFirstCycleFrameByFrame) {
    MakeBoss();
    std::map<int, std::string> expected;
    for (int swing = 0; swing < 4; ++swing) {
        expected[92 + 161 * swing + 80] = "shots";
        expected[92 + 161 * swing + 158] = "drones";
    }
    for (int start : {797, 858}) {
        for (int c : {1, 13, 25, 37}) expected[start + c] = "fan";
        for (int c : {15, 30, 45}) expected[start + c] = "pairs";
    }
    expected[797] = "lasers";
    for (int frame = 1; frame <= 981; ++frame) {
        effects.sounds.clear();
        const Pos coreCentre = CentreOf(*core);
        const Made made = RunFrameAndSeeWhatIsMade();
        SCOPED_TRACE(frame);
        const auto what = expected.find(frame);
        if (what == expected.end()) {
            EXPECT_TRUE(made.Empty());
            EXPECT_EQ(made.draws, 0);
            continue;
        }
        if (what->second == "shots") {
            ASSERT_EQ(made.shots.size(), 4u);
            EXPECT_EQ(made.draws, 4) << "one construction each";
            EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{4});
            const std::int32_t diagonals[] = {225, 135, 315, 45};
            for (std::size_t i = 0; i < 4; ++i) {
                CTaviskSTGEnemy1& shot = *made.shots[i];
                EXPECT_EQ(shot.pattern, 31);
                EXPECT_EQ(shot.planes[0], host.sprites[EnemySpriteIndex(0, 1, 6)]);
                EXPECT_EQ(HeadingOf(shot), Heading(diagonals[i]));
                EXPECT_EQ(shot.drop, 0);
                EXPECT_EQ(shot.power, RecordingEnemyHost::BulletPower);
                EXPECT_EQ(Pos(shot.x + 5, shot.y + 5), coreCentre) << "at the core's centre";
            }
        } else if (what->second == "drones") {
            ASSERT_EQ(made.drones.size(), 4u);
            EXPECT_EQ(made.draws, 0);
            EXPECT_EQ(effects.sounds, std::vector<std::int32_t>(4, 4));
            for (CTaviskSTGEnemy3* drone : made.drones) {
                EXPECT_EQ(drone->pattern, Drone);
                EXPECT_EQ(drone->planes[0], host.sprites[EnemySpriteIndex(0, 2, 0)]);
                EXPECT_EQ(drone->power, RecordingEnemyHost::BulletPower);
                // Made at a satellite's centre, then moved one step (under 2 pixels) to the left.
                const bool atASatellite = std::any_of(satellites.begin(), satellites.end(), [&](auto* s) {
                    const std::int32_t dx = CentreOf(*drone).first - CentreOf(*s).first;
                    return CentreOf(*s).second == CentreOf(*drone).second && dx <= 0 && dx >= -2;
                });
                EXPECT_TRUE(atASatellite);
            }
        } else if (what->second == "fan") {
            ASSERT_EQ(made.fans.size(), 4u);
            EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{5});
            const std::int32_t degrees[] = {210, 190, 170, 150};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(HeadingOf(*made.fans[i]), Heading(degrees[i]));
                // Made at the core's left edge and centre height, then moved one step.
                EXPECT_LE(std::abs(made.fans[i]->x - core->x), 10);
                EXPECT_LE(std::abs(made.fans[i]->y - CentreOf(*core).second), 10);
            }
        } else if (what->second == "pairs") {
            ASSERT_EQ(made.pairs.size(), 4u) << "two from each inner satellite";
            EXPECT_EQ(effects.sounds, std::vector<std::int32_t>(2, 5));
            for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(HeadingOf(*made.pairs[i]), Heading(i % 2 == 0 ? 210 : 150));
        } else {
            ASSERT_EQ(made.lasers.size(), 2u) << "one from each outer satellite";
            for (CTaviskSTGEnemyLaser* laser : made.lasers) {
                EXPECT_EQ(laser->marks, CTaviskSTGEnemyLaser::DefaultMarks);
                const bool fromAnOuter = std::any_of(satellites.begin(), satellites.end(), [&](auto* s) {
                    return (s->pattern == 1 || s->pattern == 4) && s->child.Get() == laser &&
                           laser->x == s->x - 200 && laser->centreY == CentreOf(*s).second;
                });
                EXPECT_TRUE(fromAnOuter);
            }
        }
    }
}

// A laser outlasts the two firing phases; it is killed at the start of the next cycle's
// first firing phase and a new one made on the frame after.
TEST_F(Enemy3SatellitesTest, AFinishedLaserIsReplacedInTheNextCycle) {
    MakeBoss();
    CTaviskSTGEnemy3* outer = *std::find_if(satellites.begin(), satellites.end(), [](auto* s) { return s->pattern == 1; });
    RunFrames(797);
    CTaviskSTGEnemyLaser* first = outer->child.Get();
    ASSERT_NE(first, nullptr);
    const std::uint64_t firstSerial = first->CreationSerial();
    RunFrames(919 - 797);
    EXPECT_EQ(outer->child.Get(), first) << "kept after the firing phases";
    EXPECT_FALSE(first->IsFinished());
    RunFrames(797 + 889 - 919);
    EXPECT_EQ(Phase(), 7);
    EXPECT_EQ(CGameObjectBase::FindBySerial(firstSerial), nullptr) << "finished, and killed at the next cycle's first firing frame";
    EXPECT_EQ(outer->child.Get(), nullptr);
    RunFrame();
    ASSERT_NE(outer->child.Get(), nullptr);
    EXPECT_GT(outer->child.Get()->CreationSerial(), firstSerial);
}

TEST_F(Enemy3SatellitesTest, SatellitesTakeHitsButNoDamage) {
    MakeBoss();
    RunFrames(100);
    CTaviskSTGEnemy3& satellite = *satellites[0];
    effects.sounds.clear();
    ShootWithPower(satellite, 5000);
    EXPECT_EQ(satellite.hp, 65536);
    EXPECT_EQ(satellite.flash, 2);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{6});
    EXPECT_EQ(satellite.hit, (RECT{0, 0, 20, 20})) << "the whole picture while the core lives";
}

// Destroyed by the player: the core's explosion runs with 9999 in the phase while the
// satellites, no longer hittable, stand still; the frame after the core's deletion (99)
// they are destroyed, without score, and their lasers go with them.
TEST_F(Enemy3SatellitesTest, DestroyedByThePlayerTheSatellitesGoTheFrameAfterTheCore) {
    MakeBoss();
    RunFrames(830); // the first firing phase, lasers on
    std::vector<CTaviskSTGEnemyLaser*> lasers;
    for (CTaviskSTGEnemy3* s : satellites)
        if (s->child.Get()) lasers.push_back(s->child.Get());
    ASSERT_EQ(lasers.size(), 2u);
    effects.score = 0;
    ShootWithPower(*core, 3000);
    ShootWithPower(*core, 3000);
    EXPECT_EQ(core->hp, 0);
    EXPECT_TRUE(host.lifeBars.front().parts.empty()) << "off the bar with the destroying hit";
    std::vector<Pos> standing;
    RunFrame();
    for (CTaviskSTGEnemy3* s : satellites) {
        EXPECT_EQ(s->list, -1) << "out of the enemy list";
        EXPECT_GT(s->hit.left, s->hit.right) << "no hit box";
        standing.push_back({s->x, s->y});
    }
    EXPECT_EQ(Phase(), 9999);
    const std::uint64_t coreSerial = core->CreationSerial();
    int frames = 1;
    while (CGameObjectBase::FindBySerial(coreSerial) && frames < 200) {
        ASSERT_EQ(Phase(), 9999);
        RunFrame();
        ++frames;
        for (std::size_t i = 0; i < satellites.size(); ++i) ASSERT_EQ(Pos(satellites[i]->x, satellites[i]->y), standing[i]);
    }
    EXPECT_EQ(frames, 108) << "the explosion ends on its 107th frame, the core goes on the next";
    EXPECT_EQ(satellites[0]->stateArray.Get(2), 99) << "written as the core went";
    EXPECT_EQ(effects.score, 3600 * 10 + 20000);
    EXPECT_EQ(EnemyKillCounter, 1);
    EXPECT_TRUE(host.killTargetReached);
    for (CTaviskSTGEnemyLaser* laser : lasers) EXPECT_TRUE(laser->alive) << "the lasers stay until their satellites go";
    std::vector<std::uint64_t> serials;
    for (CTaviskSTGEnemy3* s : satellites) serials.push_back(s->CreationSerial());
    effects.sounds.clear();
    RunFrame();
    for (std::uint64_t serial : serials) EXPECT_EQ(CGameObjectBase::FindBySerial(serial), nullptr) << "destroyed";
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>(4, 1)) << "the medium blast each";
    EXPECT_EQ(effects.score, 3600 * 10 + 20000) << "satellites pay nothing";
    RunFrame();
    for (const auto& list : ObjectLists)
        for (CTaviskSTGObjectMove* object : list) {
            EXPECT_EQ(dynamic_cast<CTaviskSTGEnemyLaser*>(object), nullptr) << "the lasers are gone";
            EXPECT_EQ(dynamic_cast<CTaviskSTGEnemy3*>(object), nullptr) << "and every part";
        }
}

// The scene may end at any moment of the fight, the core dying or not: everything goes in
// one pass.
TEST_F(Enemy3SatellitesTest, TheSceneMayEndMidFight) {
    for (const int frames : {0, 61, 172, 251, 798, 830, 900}) {
        for (const bool dying : {false, true}) {
            SCOPED_TRACE(testing::Message() << frames << (dying ? " dying" : ""));
            MakeBoss();
            RunFrames(frames);
            if (dying) {
                ShootWithPower(*core, 100000);
                RunFrames(50);
            }
            EndScene();
        }
    }
}

// A drone heads left at 100 pixels per second, gains 20 a frame up to 700 and bends toward
// the ship by 2 degrees a frame, at most 30 times, while the ship is within 100 pixels of
// its x.
TEST_F(Enemy3SatellitesTest, DronesSpeedUpAndBendTowardANearShip) {
    for (const bool near : {true, false}) {
        SCOPED_TRACE(near);
        EndScene();
        MakeShip(near ? 460 - 8 : 520 - 8, 300 - 8); // below the drone, 60 pixels behind it or 120 ahead
        CFastPlane* planes[2] = {TestPlane(12, 12, 1), TestPlane(12, 12, 2)};
        auto* drone = new CTaviskSTGEnemy3(planes, 2);
        drone->SetType(Drone, nullptr);
        drone->PlaceCentre(400, 100);
        std::vector<std::int32_t> speeds, headings;
        for (int frame = 0; frame < 40; ++frame) {
            RunFrame();
            speeds.push_back(drone->speed);
            headings.push_back(drone->params[0]);
        }
        EXPECT_EQ(speeds[0], 120);
        EXPECT_EQ(speeds[29], 700);
        EXPECT_EQ(speeds[39], 700);
        if (!near) {
            EXPECT_EQ(headings, std::vector<std::int32_t>(40, 180)) << "never turns";
            continue;
        }
        // The ship lies behind and below: each turn is 2 degrees toward it, until the drone
        // has flown out of reach.
        const int turns = 30 - drone->params[1];
        EXPECT_GT(turns, 3);
        EXPECT_LT(turns, 30);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(headings[i], 180 - 2 * std::min(i + 1, turns)) << i;
    }
}

} // namespace
