/*
 * Runs turrets through their whole course frame by frame and compares positions, states, sounds,
 * scores and shots with figures worked out by hand. The timeline is shared: a glide over frames 1
 * to 31, settling until state 2 at frame 56, the action from frame 57, then a pause in state 3 and
 * the drive off in state 4. The fixture supplies pictures of known size and a ship to aim at, the
 * turrets come mostly from the factory, and their missiles and bullets are found again through the
 * global object lists. Frame numbers in the tests therefore depend on counting from the spawn.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy2.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyLaser.h"
#include "EnemyTestSupport.h"

namespace {

using Pos = std::pair<std::int32_t, std::int32_t>;

// Turret pictures 40 x 48, missiles 20 x 10, a 400 x 26 beam, and a ship to aim at.
class Enemy2Test : public EnemyTest {
  protected:
    // The base set-up must run first, because it prepares the host and effects that are filled in
    // here. The picture sizes matter: edges and centres in the expectations, such as x + 40 or y +
    // 24, follow from them.
    void SetUp() override {
        EnemyTest::SetUp();
        for (std::int32_t kind : {21, 22, 23})
            for (std::int32_t slot = 0; slot < 8; ++slot)
                for (std::int32_t variant : {0, 1})
                    host.sprites[EnemySpriteIndex(kind, variant, slot)] =
                        TestPlane(40, 48, 0x400000 + variant);
        host.sprites[EnemySpriteIndex(0, 0, 4)] = TestPlane(20, 10, 0x500000);
        host.sprites[EnemySpriteIndex(0, 0, 5)] = TestPlane(20, 10, 0x500001);
        effects.pictures[3] = TestPlane(400, 26, 0x304050);
        // The ship is not deleted here; it goes with the other registered objects when the scene
        // is cleared, so a test that clears the scene and goes on must make a new one.
        ship = new CTaviskSTGObjectMove;
        ship->SetImage(TestPlane(16, 16, 0x010101), nullptr);
        ship->SetHitSize(-1, -1); // out of the way of everything
        ship->SetPos(100, 300);
        host.player = ship;
    }
    // Spawns through the factory and then searches the enemy list, since the spawn call does not
    // hand a turret back. A code that makes two turrets, such as l5, yields the first in list
    // order. Letter and digit together pick the variant, four to a letter: l2 is 1, m4 is 7 and n3
    // is 10.
    CTaviskSTGEnemy2* Turret(const char* code) {
        SpawnEnemyByCode(code[0], code[1], false, 0, 0, 0);
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (auto* turret = dynamic_cast<CTaviskSTGEnemy2*>(object)) return turret;
        return nullptr;
    }
    // Positions are top left corners, so half the picture is added: a 40 x 48 turret at (340, 384)
    // has its centre at (360, 408).
    static Pos Centre(const CTaviskSTGObjectBase& object) {
        return {object.x + object.SourceWidth() / 2, object.y + object.SourceHeight() / 2};
    }
    // Turrets and missiles share the enemy list, so the type has to separate them.
    std::vector<CTaviskSTGObjectMove*> Missiles() const {
        std::vector<CTaviskSTGObjectMove*> found;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
            if (dynamic_cast<CTaviskSTGEnemy1*>(object)) found.push_back(object);
        return found;
    }
    // Beams are kept in this list as well, so the kind filters them out.
    std::vector<CTaviskSTGObjectMove*> Bullets() const {
        std::vector<CTaviskSTGObjectMove*> found;
        for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::EnemyBullets])
            if (object->kind == ObjectKind::EnemyBullet) found.push_back(object);
        return found;
    }

    CTaviskSTGObjectMove* ship = nullptr;
};

// The glide eases along the diagonal by the table's sine of t x 128 / 30, t = 0..30.
TEST_F(Enemy2Test, GlidesToItsPostAndSettles) {
    CTaviskSTGEnemy2* turret = Turret("l2"); // variant 1: the lower right post
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(Centre(*turret), Pos(360, 408)) << "96 + 24 from the post on both axes";
    // The middle row of the trace rests on this value: frame 16 is t = 15, and 15 x 128 / 30 is
    // step 64. The offset is then 120 x 46340 / 65536 = 84, which puts the centre at (444, 324).
    ASSERT_EQ(SineOfStep(64), 46340);
    const struct {
        int frame;
        Pos centre;
    } trace[] = {
        {1, {360, 408}}, {16, {360 + 120 * 46340 / 65536, 408 - 120 * 46340 / 65536}}, {31, {480, 288}}};
    int frame = 0;
    // The frame counter carries on from row to row, so the rows must stay in rising order.
    for (const auto& at : trace) {
        while (frame < at.frame) {
            RunFrame();
            ++frame;
        }
        EXPECT_EQ(Centre(*turret), at.centre) << frame;
    }
    EXPECT_EQ(turret->state, 1);
    // The state is read before the frame runs, so it is seen as 1 after frames 31 to 55 and turns
    // 2 with frame 56.
    for (; frame < 56; ++frame) {
        EXPECT_EQ(turret->state, 1) << frame;
        RunFrame();
    }
    EXPECT_EQ(turret->state, 2) << "25 frames of settling";
    EXPECT_EQ(Centre(*turret), Pos(480, 288));
}

TEST_F(Enemy2Test, LaserTurretFiresOneBeamWaitsForItAndDrivesOff) {
    CTaviskSTGEnemy2* turret = Turret("l1"); // upper right: fires to the left
    for (int frame = 1; frame <= 56; ++frame)
        RunFrame();
    EXPECT_EQ(turret->Laser(), nullptr);
    RunFrame(); // 57: the action's first frame
    CTaviskSTGEnemyLaser* laser = turret->Laser();
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->x, turret->x - 400) << "from its left edge";
    EXPECT_EQ(laser->centreY, turret->y + 24) << "at its centre height";
    EXPECT_EQ(laser->counter, 1) << "the beam's draw runs in the frame it is made";
    // The same beam must stay linked after it has ended, until the turret's own update notices it;
    // a second beam would show here as a changed pointer.
    for (int frame = 58; frame <= 196; ++frame) {
        RunFrame();
        ASSERT_EQ(turret->state, 2) << frame;
        ASSERT_EQ(turret->Laser(), laser) << frame << ": one beam only";
    }
    EXPECT_TRUE(laser->IsFinished());
    RunFrame(); // 197
    EXPECT_EQ(turret->state, 3);
    EXPECT_TRUE(laser->alive) << "the ended beam waits, parked, for its turret";
    const std::int32_t settledX = turret->x;
    for (int frame = 198; frame <= 222; ++frame)
        RunFrame();
    EXPECT_EQ(turret->state, 4);
    EXPECT_GT(turret->x, settledX) << "it leaves to the right";
    // The upper bound stops the loop if the turret never leaves, so that the count below fails
    // instead of the test hanging.
    for (int frame = 223; frame <= 800 && Count(TypedList::Enemies) > 0; ++frame)
        RunFrame();
    EXPECT_EQ(Count(TypedList::Enemies), 0u) << "its allowed area ends it";
    EXPECT_EQ(Count(TypedList::EnemyBullets), 0u) << "and its beam with it";
}

TEST_F(Enemy2Test, ADestroyedTurretTakesItsBeamAtOnce) {
    CTaviskSTGEnemy2* turret = Turret("l3"); // upper left: fires to the right
    for (int frame = 1; frame <= 100; ++frame)
        RunFrame();
    CTaviskSTGEnemyLaser* laser = turret->Laser();
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->x, turret->x + 40) << "from its right edge";
    CTaviskSTGObjectMove shot;
    shot.kind = ObjectKind::PlayerShot;
    shot.power = 999;
    // Killing marks the objects dead but leaves them in memory, so both can still be read until
    // DeleteDead runs below.
    turret->OnHit(&shot);
    EXPECT_FALSE(turret->alive);
    EXPECT_FALSE(laser->alive) << "the beam stops in the same frame";
    // The score counts the turret's 64 hit points, not the shot's power of 999: 640 plus the 1000
    // for the kill.
    EXPECT_EQ(effects.score, 64 * 10 + 1000);
    EXPECT_EQ(host.capsules.size(), 1u) << "a power-up capsule";
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(Count(TypedList::EnemyBullets), 0u);
}

// At a scene's end the registry may delete the beam before its turret.
TEST_F(Enemy2Test, ABeamDeletedFirstLeavesNoDanglingLink) {
    CTaviskSTGEnemy2* turret = Turret("l1");
    for (int frame = 1; frame <= 80; ++frame)
        RunFrame();
    ASSERT_NE(turret->Laser(), nullptr);
    // Kills the beam alone, long before its normal end at frame 196, so the turret has to cope
    // with a link that vanishes during its action.
    turret->Laser()->Kill();
    CGameObjectBase::DeleteDead();
    EXPECT_EQ(turret->Laser(), nullptr);
    EXPECT_TRUE(turret->IsActDone()) << "a beam that is gone is done";
    RunFrame();
    EXPECT_EQ(turret->state, 3);
    turret->Kill(); // kills no deleted beam
    CGameObjectBase::DeleteDead();
}

TEST_F(Enemy2Test, TheSceneEndingMidBeamTearsDownCleanly) {
    Turret("l5"); // two turrets, two beams
    for (int frame = 1; frame <= 100; ++frame)
        RunFrame();
    ASSERT_EQ(Count(TypedList::EnemyBullets), 2u);
    KillObjectsUpTo(9999);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
}

TEST_F(Enemy2Test, MissileTurretLaunchesEightOneEveryFiveFrames) {
    CTaviskSTGEnemy2* turret = Turret("m1"); // variant 4: to the left
    for (int frame = 1; frame <= 56; ++frame)
        RunFrame();
    // Both generators are copied before the first launch: one copy counts the draws made since,
    // the other replays the same words to predict each heading.
    const CRand gameBefore = GameRand;
    CRand spread = SystemRand;
    std::vector<int> launched;
    std::vector<CTaviskSTGObjectMove*> missiles;
    for (int frame = 57; frame <= 100; ++frame) {
        const std::size_t before = effects.sounds.size();
        RunFrame();
        // A missile counts as launched in the frame where its pointer first appears, which works
        // as long as none is deleted and its address reused during the loop.
        for (CTaviskSTGObjectMove* m : Missiles())
            if (std::find(missiles.begin(), missiles.end(), m) == missiles.end()) {
                missiles.push_back(m);
                launched.push_back(frame);
            }
        // Frames 57 to 96 are the 40 frames of the action, so the last launch at 92 falls within
        // it.
        if (frame == 96) {
            EXPECT_EQ(turret->state, 3) << "the action ends at 40";
        }
        if (frame <= 92 && (frame - 57) % 5 == 0) {
            EXPECT_EQ(effects.sounds.size(), before + 1) << frame;
        }
    }
    EXPECT_EQ(launched, (std::vector<int>{57, 62, 67, 72, 77, 82, 87, 92}));
    EXPECT_EQ(DrawsSince(gameBefore), 8) << "only the missiles' constructions draw the play generator";
    for (std::size_t i = 0; i < missiles.size(); ++i) {
        auto* missile = static_cast<CTaviskSTGEnemy1*>(missiles[i]);
        // The remainder runs from 0 to 44, giving headings from 158 to 202 degrees around straight
        // left. A draw of 50 leaves 5 and gives 163. The replay must take one word per missile, in
        // launch order.
        const std::int32_t degrees = 180 - 22 + static_cast<std::int32_t>(spread.NextWord() % 45);
        EXPECT_EQ(Pos(missile->directionX, missile->directionY), Heading(degrees)) << i;
        EXPECT_EQ(missile->pattern, 32);
        EXPECT_EQ(missile->scoreValue, 50);
        EXPECT_EQ(missile->power, RecordingEnemyHost::BulletPower);
        EXPECT_FALSE(missile->countsForClear);
    }
    // Each left the turret's left edge centred on its centre height and dashed at once.
    auto* last = static_cast<CTaviskSTGEnemy1*>(missiles.back());
    EXPECT_EQ(last->speed, 250);
    EXPECT_EQ(EnemyClearTarget, 0);

    // Shot down, a missile pays 50 points and counts nothing.
    last->hp = 1;
    CTaviskSTGObjectMove shot;
    shot.kind = ObjectKind::PlayerShot;
    shot.power = 5;
    effects.score = 0;
    last->OnHit(&shot);
    EXPECT_FALSE(last->alive);
    // The missile had 1 hit point left, so the shot's power of 5 earns 10 points, and the kill
    // adds 50.
    EXPECT_EQ(effects.score, 1 * 10 + 50);
}

TEST_F(Enemy2Test, MissilesLeaveFromTheFiringEdge) {
    CTaviskSTGEnemy2* turret = Turret("m4"); // variant 7: lower left, to the right
    for (int frame = 1; frame <= 57; ++frame)
        RunFrame();
    const std::vector<CTaviskSTGObjectMove*> missiles = Missiles();
    ASSERT_EQ(missiles.size(), 1u);
    // Made in frame 57's update; it sets off on its own first update.
    const CTaviskSTGObjectMove& missile = *missiles[0];
    EXPECT_EQ(missile.x, turret->x + 40);
    // Half the turret's height of 48 leads to its centre line, and half the missile's height of 10
    // is taken off to centre it there.
    EXPECT_EQ(missile.y, turret->y + 24 - 5);
    const std::int32_t degrees = AngleDegrees(0, 0, missile.directionX, missile.directionY);
    // A spread of 22 degrees either way around 0 wraps past 360, so the range has two parts.
    EXPECT_TRUE(degrees >= 338 || degrees <= 22) << degrees;
}

// The spreads are turned after the aimed bullet is made: wherever the ship is, they go the
// same way.
TEST_F(Enemy2Test, SpreadTurretFiresThreeFansWhereverTheShipIs) {
    for (Pos shipAt : {Pos(100, 300), Pos(600, 20)}) {
        ship->SetPos(shipAt.first, shipAt.second);
        CTaviskSTGEnemy2* turret = Turret("n3"); // variant 10: upper left, to the right
        std::vector<int> fired;
        std::uint64_t newest = 0;
        for (int frame = 1; frame <= 200; ++frame) {
            RunFrame();
            std::vector<CTaviskSTGObjectMove*> fresh;
            // Serials grow with creation, so anything above the last one seen was made in this
            // frame. The last bullet in the list is taken as the newest.
            for (CTaviskSTGObjectMove* b : Bullets())
                if (b->CreationSerial() > newest) fresh.push_back(b);
            if (fresh.empty()) continue;
            newest = fresh.back()->CreationSerial();
            fired.push_back(frame);
            ASSERT_EQ(fresh.size(), 4u) << frame;
            const std::int32_t degrees[] = {330, 350, 10, 30};
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(Pos(fresh[i]->directionX, fresh[i]->directionY), Heading(degrees[i]))
                    << frame << " #" << i;
                EXPECT_EQ(fresh[i]->speed, 450);
            }
            if (frame == 57) {
                // Their corner starts at the turret's right edge, centre height; moved once.
                EXPECT_NEAR(fresh[0]->x, turret->x + 40 + 6, 1);
                // The first bullet heads for 330 degrees, right and upward, so its one move adds
                // about 6 to x and takes about 4 from y; the tolerance absorbs the rounding.
                EXPECT_NEAR(fresh[0]->y, turret->y + 24 - 4, 1);
            }
        }
        EXPECT_EQ(fired, (std::vector<int>{57, 87, 117}));
        EXPECT_EQ(turret->state, 4) << "90 frames of action and 25 of pause are over by 200";
        EXPECT_LT(turret->stepX, 0) << "a turret on the left leaves to the left";
        // Clearing the scene removes the ship too, so it is made again and the host's pointer
        // renewed before the next pass places it.
        KillObjectsUpTo(9999);
        ship = new CTaviskSTGObjectMove;
        ship->SetImage(TestPlane(16, 16, 0x010101), nullptr);
        ship->SetHitSize(-1, -1);
        host.player = ship;
    }
}

// A scenery picture may carry a turret's code: the turret ignores the lane and the place
// and flies its own course, and leaves the picture nothing to dress.
TEST_F(Enemy2Test, ATurretFromTheSceneryFliesItsOwnCourse) {
    // The lane gets a rate other than zero so that any drift would show in the final position.
    host.laneRates[2] = 120;
    EXPECT_EQ(SpawnEnemyByCode('l', '4', false, 2, 300, 50), nullptr);
    CTaviskSTGEnemy2* turret = nullptr;
    for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies])
        turret = dynamic_cast<CTaviskSTGEnemy2*>(object);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(Centre(*turret), Pos(256 + 24, 384 + 24));
    for (int frame = 1; frame <= 56; ++frame)
        RunFrame();
    // The glide covers 120 pixels on both axes, from (280, 408) to (160, 288); the 300 and 50
    // given to the spawn call play no part.
    EXPECT_EQ(Centre(*turret), Pos(160, 288)) << "no drift with the scenery lane";
}

TEST_F(Enemy2Test, FrozenTurretsWait) {
    CTaviskSTGEnemy2* turret = Turret("l1");
    for (int frame = 1; frame <= 10; ++frame)
        RunFrame();
    const Pos at = Centre(*turret);
    CutInFreezeFlag = 1;
    for (int frame = 0; frame < 30; ++frame)
        RunFrame();
    EXPECT_EQ(Centre(*turret), at);
    // The glide's counter has to stop along with the position, or the turret would jump ahead
    // after the freeze.
    EXPECT_EQ(turret->params[1], 10);
    CutInFreezeFlag = 0;
    // The 10 frames before the freeze and these 46 make up the usual 56.
    for (int frame = 0; frame < 46; ++frame)
        RunFrame();
    EXPECT_EQ(turret->state, 2) << "the glide and the settling resumed where they stood";
}

TEST_F(Enemy2Test, AVariantOutsideTheTableDoesNothing) {
    auto* turret = new CTaviskSTGEnemy2(EnemySpritePlanes(21, 0, 0), 4);
    turret->SetPos(300, 100);
    // The three letters with four variants each fill 0 to 11, so 12 is the first value outside. It
    // is stored all the same, but the turret stays in state 0 and reports its action as done.
    turret->SetVariant(12);
    EXPECT_EQ(turret->pattern, 12);
    for (int frame = 0; frame < 100; ++frame)
        RunFrame();
    EXPECT_EQ(Pos(turret->x, turret->y), Pos(300, 100));
    EXPECT_EQ(turret->state, 0);
    EXPECT_TRUE(turret->IsActDone());
    EXPECT_EQ(Count(TypedList::EnemyBullets), 0u);
}

} // namespace
