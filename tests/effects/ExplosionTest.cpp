/*
 * Checks the small explosion and the boss explosion that sets off a series of them. Tests of the
 * small one call Update directly, which isolates it and leaves a dead object in memory to be
 * inspected; tests of the boss explosion run whole frames, since its bursts create other objects.
 * Bursts are counted through the volleys and sounds that the host records.
 */
#include <gtest/gtest.h>

#include "core/ObjectBase.h"
#include "core/PauseFlags.h"
#include "effects/BossExplosion.h"
#include "effects/ExplosionAnime.h"
#include "effects/ParticleEffect.h"
#include "effects/Particles.h"
#include "EffectTestSupport.h"

namespace {

using ExplosionTest = EffectTest;

// The cast is unchecked and holds only because the type passed is BossExplosion. The layer set
// here is the one its sparks are later expected in.
CTaviskSTGBossExplosion* SpawnBossExplosion(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    auto* boss =
        static_cast<CTaviskSTGBossExplosion*>(SpawnParticleEffect(ParticleType::BossExplosion, x, y, w, h));
    boss->SetLayer(7);
    return boss;
}

TEST_F(ExplosionTest, ShowsTwelveCentredFramesDriftingWithTheScroll) {
    // Must be set before the explosion is made, since its sparks already carry the drift when they
    // are checked below.
    host.scrollSpeed = 3;
    auto* explosion = new CTaviskSTGExplosionAnime1(300, 200);
    EXPECT_EQ(explosion->layer, 8);
    EXPECT_EQ(explosion->blend, BlendMode::Add);
    EXPECT_EQ(explosion->kind, ObjectKind::Decoration);
    EXPECT_EQ(explosion->image, TestPicture(84));
    // Picture 84 is 20 x 10, so centring takes off 10 and 5.
    EXPECT_EQ(explosion->x, 300 - 10);
    EXPECT_EQ(explosion->y, 200 - 5);

    auto sparks = Objects<CTaviskSTGParticle1>();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->layer, 8);
    EXPECT_EQ(sparks[0]->drift, 3);
    EXPECT_EQ(sparks[0]->centreX, 300);
    EXPECT_EQ(sparks[0]->centreY, 200);

    for (int frame = 0; frame < 12; ++frame) {
        // Twenty paused updates in mid-animation must change nothing, or the picture and position
        // checks that follow would be off.
        if (frame == 5) {
            PauseFlag = 1;
            for (int i = 0; i < 20; ++i)
                explosion->Update(nullptr);
            PauseFlag = 0;
        }
        explosion->Update(nullptr);
        const CFastPlane* picture = TestPicture(84 + frame);
        EXPECT_EQ(explosion->image, picture) << frame;
        // The first update shows frame 0 without drift. On frame 5 the picture is 30 x 30, so x is
        // 300 - 15 - 15 = 270 and y is 200 - 15 = 185.
        EXPECT_EQ(explosion->x, 300 - 3 * frame - picture->Width() / 2) << frame;
        EXPECT_EQ(explosion->y, 200 - picture->Height() / 2) << frame;
        EXPECT_TRUE(explosion->alive);
    }
    explosion->Update(nullptr);
    EXPECT_FALSE(explosion->alive) << "gone on the 13th unpaused frame";
}

TEST_F(ExplosionTest, WithoutAStageTheExplosionStaysPut) {
    auto* explosion = new CTaviskSTGExplosionAnime1(300, 200);
    for (int frame = 0; frame < 12; ++frame)
        explosion->Update(nullptr);
    EXPECT_EQ(explosion->centreX, 300);
    EXPECT_EQ(Objects<CTaviskSTGParticle1>()[0]->drift, 0);
}

TEST_F(ExplosionTest, BossExplosionBurstsSixteenTimesAndIsDoneOnFrame107) {
    auto* boss = SpawnBossExplosion(320, 180, 64, 48);
    std::vector<int> burstFrames;
    int doneFrame = 0;
    for (int frame = 1; frame <= 120 && !doneFrame; ++frame) {
        // A burst shows as a growth of the volley list within one frame.
        const std::size_t before = host.volleys.size();
        RunFrame(&target);
        if (host.volleys.size() > before) burstFrames.push_back(frame);
        if (boss->IsDone()) doneFrame = frame;
        // One frame before the last burst, no big explosion may exist yet.
        if (frame == 105) {
            EXPECT_TRUE(Objects<CTaviskSTGExplosionAnime1>().empty());
        }
    }
    EXPECT_EQ(doneFrame, 107);
    ASSERT_EQ(burstFrames.size(), 16u);
    // Bursts come every 7 frames: 1, 8, 15 and so on up to 1 + 7 * 15 = 106, one frame before the
    // done flag.
    for (std::size_t k = 0; k < burstFrames.size(); ++k)
        EXPECT_EQ(burstFrames[k], 1 + 7 * static_cast<int>(k));
    for (const auto& v : host.volleys)
        EXPECT_EQ(v, std::pair(320, 180));
    EXPECT_EQ(host.sounds, std::vector<std::int32_t>(16, 1));
    // The last burst is the big explosion, with its own sparks in layer 8.
    EXPECT_EQ(Objects<CTaviskSTGExplosionAnime1>().size(), 1u);
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(8), 2u);
}

TEST_F(ExplosionTest, BossExplosionSparksCoverAtLeastThirtyByThirty) {
    // Both sides are below the minimum and are raised to 30, which lets sparks appear up to 15
    // pixels either side of the centre.
    auto* boss = SpawnBossExplosion(320, 180, 20, 10);
    EXPECT_EQ(boss->width, 30);
    EXPECT_EQ(boss->height, 30);
    std::vector<CTaviskSTGParticle1*> seen;
    // The 15th burst falls on frame 99 and the 16th on frame 106, so 100 frames see the small
    // bursts without the final big explosion.
    for (int frame = 0; frame < 100; ++frame) {
        RunFrame(&target);
        for (CTaviskSTGParticle1* s : Objects<CTaviskSTGParticle1>()) {
            // Age 0 marks sparks born in this frame, so each is counted once.
            if (s->age != 0) continue;
            seen.push_back(s);
            EXPECT_EQ(s->layer, 7);
            EXPECT_EQ(s->drift, 0);
            EXPECT_GE(s->centreX, 320 - 15);
            EXPECT_LT(s->centreX, 320 + 15);
            EXPECT_GE(s->centreY, 180 - 15);
            EXPECT_LT(s->centreY, 180 + 15);
        }
    }
    EXPECT_EQ(seen.size(), 15u);
}

TEST_F(ExplosionTest, PauseHoldsTheBurstsButNotTheDoneFlag) {
    auto* boss = SpawnBossExplosion(100, 100, 40, 40);
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(&target);
    PauseFlag = 1;
    for (int frame = 0; frame < 30; ++frame)
        RunFrame(&target);
    // The two bursts are those of frames 1 and 8.
    EXPECT_EQ(host.volleys.size(), 2u) << "nothing bursts while paused";
    PauseFlag = 0;
    // 10 + 96 gives 106 unpaused frames: the last burst has just happened and the flag is due on
    // the next one.
    for (int frame = 0; frame < 96; ++frame)
        RunFrame(&target);
    EXPECT_EQ(host.volleys.size(), 16u);
    EXPECT_FALSE(boss->IsDone());
    // The sequence is over: the flag comes on the next frame even though play is paused.
    PauseFlag = 1;
    RunFrame(&target);
    EXPECT_TRUE(boss->IsDone());
}

} // namespace
