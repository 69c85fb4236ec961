/*
 * Drives power-up and recovery capsules through frames and checks their drop position, wave,
 * blinking, collection and removal. A capsule is built around a centre point, so tests add 10,
 * half the picture's height, to y to compare it with the wave's line. A capsule that is collected
 * or leaves the field is deleted while frames run, so those tests keep its creation serial and
 * look that up instead of using the old pointer.
 */
#include "PlayerTestSupport.h"

#include "core/PauseFlags.h"
#include "enemies/EnemyHost.h"
#include "player/PlayerWindow.h"
#include "player/PowerUpCapsule.h"

namespace {

// Capsule pictures 28 x 20, as the sample data has them.
class CapsuleTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        effects.servePictures = true;
        for (std::int32_t id = 32; id <= 35; ++id)
            effects.sizes[id] = {28, 20};
    }
};

TEST_F(CapsuleTest, EnemiesDropCapsulesCentredWhereTheyDied) {
    for (bool recovery : {false, true}) {
        EnemyHost().DropCapsule(300, 150, recovery);
        CTaviskSTGPowerUpCapsule* capsule = nullptr;
        // DropCapsule is used here without a returned pointer, so the new capsule is found by
        // trying serials in turn.
        for (std::uint64_t s = 0; s < 100000 && !capsule; ++s)
            if (auto* c = dynamic_cast<CTaviskSTGPowerUpCapsule*>(CGameObjectBase::FindBySerial(s)))
                if (c->alive) capsule = c;
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(capsule->kind, recovery ? ObjectKind::RecoveryCapsule : ObjectKind::PowerUpCapsule);
        EXPECT_EQ(capsule->image, effects.GetImage(recovery ? 34 : 32, true));
        EXPECT_EQ(capsule->x, 300 - 14);
        EXPECT_EQ(capsule->y, 150 - 10);
        EXPECT_EQ(capsule->baseY, 150);
        EXPECT_EQ(capsule->layer, 11);
        EXPECT_EQ(capsule->hit.right - capsule->hit.left, 28) << "the whole picture";
        // The first capsule must be gone before the second pass, whose search takes the first live
        // capsule it meets.
        capsule->Kill();
        CGameObjectBase::DeleteDead();
    }
}

// Leftward at 100 pixels a second on a wave of 24 pixels and 256 pixels, blinking A A B B.
TEST_F(CapsuleTest, DriftsLeftOnAWaveAndBlinks) {
    auto* capsule = new CTaviskSTGPowerUpCapsule(400, 150, false);
    std::vector<CFastPlane*> pictures;
    for (int i = 0; i < 4; ++i) {
        RunFrame();
        pictures.push_back(capsule->image);
    }
    // The blink is joined at its second step, so the first four frames show A B B A.
    EXPECT_EQ(pictures, (std::vector<CFastPlane*>{capsule->pictureA, capsule->pictureB, capsule->pictureB,
                                                  capsule->pictureA}));
    // With the 4 frames above this makes 60, one second. The left edge began at 400 - 14 = 386.
    RunFrames(56);
    EXPECT_NEAR(capsule->x, 386 - 100, 1) << "a second later";
    capsule->x = 64;
    RunFrame();
    EXPECT_EQ(capsule->y + 10, 150 + 24) << "x 64 is the wave's low point";
    capsule->x = 192;
    RunFrame();
    EXPECT_EQ(capsule->y + 10, 150 - 24);
}

TEST_F(CapsuleTest, HoversWhileACutInIsShownAndStillBlinksAndBobs) {
    auto* capsule = new CTaviskSTGPowerUpCapsule(400, 150, false);
    RunFrame();
    CutInShownFlag = 1;
    RunFrame();
    const std::int32_t x = capsule->x;
    CFastPlane* before = capsule->image;
    // A picture lasts two frames, so two frames later the other one must show; after a single
    // frame it could still be the same.
    RunFrames(2);
    EXPECT_EQ(capsule->x, x);
    EXPECT_NE(capsule->image, before);
    capsule->x = 64;
    RunFrame();
    EXPECT_EQ(capsule->y + 10, 150 + 24);
    CutInShownFlag = 0;
    RunFrame();
    EXPECT_LT(capsule->x, 64);
}

// Only the ship's own 2 x 2 box collects; her near-miss box does not.
TEST_F(CapsuleTest, TheShipsSmallBoxCollects) {
    MakeShip(0, 100, 100); // 32 x 16: the 2 x 2 box at (115..117, 107..109), near miss from 102
    effects.sounds.clear();
    // The wave puts the capsule about 15 pixels below its line here.
    auto* capsule = new CTaviskSTGPowerUpCapsule(134, 93, false);
    capsule->speed = 0;
    capsule->ApplySpeed();
    RunFrame();
    EXPECT_TRUE(capsule->alive) << "inside the near-miss box only";
    EXPECT_EQ(ship->pendingCapsuleSteps, 0);
    // At x 120 the capsule was right of the small box, which ends at 117. From 100 it spans 100 to
    // 128, and about 15 pixels of wave put its top near 93 - 10 + 15 = 98, so it covers the box
    // both ways.
    capsule->x = 100;
    const std::uint64_t serial = capsule->CreationSerial();
    RunFrame();
    EXPECT_EQ(CGameObjectBase::FindBySerial(serial), nullptr) << "collected and gone";
    EXPECT_EQ(ship->pendingCapsuleSteps, 0) << "used for the cursor in the same frame";
    EXPECT_EQ(ship->GetStatusWindow()->cursor, 1);
    EXPECT_EQ(effects.sounds, std::vector<std::int32_t>{2});
}

TEST_F(CapsuleTest, RecoveryCapsuleHeals) {
    MakeShip(5, 100, 100);
    ship->hp = 0;
    ship->life = 5;
    const std::uint64_t capsule = (new CTaviskSTGPowerUpCapsule(116, 93, true))->CreationSerial();
    RunFrame();
    EXPECT_EQ(CGameObjectBase::FindBySerial(capsule), nullptr);
    EXPECT_EQ(ship->life, ship->maxLife);
    // A sixth of 60 goes onto an hp of 0, giving 10, while life is filled up from 5.
    EXPECT_EQ(ship->hp, 60 / 6);
}

TEST_F(CapsuleTest, LeavesTheFieldAndGoes) {
    auto* capsule = new CTaviskSTGPowerUpCapsule(10, 150, false);
    const std::uint64_t serial = capsule->CreationSerial();
    // The capsule starts at x -4 with its right edge at 24. In 120 frames it drifts about 200
    // pixels, well past the edge.
    RunFrames(120);
    EXPECT_EQ(CGameObjectBase::FindBySerial(serial), nullptr);
}

} // namespace
