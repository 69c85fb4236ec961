/*
 * Verifies that skipping the drawing of frames changes nothing in play. Play runs the same mix of
 * effects from the same seed and gathers an Outcome, with a callback choosing which frames are
 * skipped. The test then compares a fully drawn, a fully skipped and a mixed run. Each run must
 * begin with cleared records and end with an empty registry, or the next one would differ for
 * reasons unrelated to skipping.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Random.h"
#include "effects/BonusBanner.h"
#include "effects/BossWarning.h"
#include "effects/DangerBeacon.h"
#include "effects/EyeCatch1.h"
#include "effects/FacetHurryUp.h"
#include "effects/FacetPartsDemoLogo.h"
#include "effects/LevelUp2.h"
#include "effects/StageShowEffect.h"
#include "effects/ExplosionAnime.h"
#include "effects/ParticleEffect.h"
#include "EffectTestSupport.h"

namespace {

using FrameSkipTest = EffectTest;

// What the effects did, frame by frame, that play can see.
struct Outcome {
    // Taken after each frame, so an object that is born or dies a frame early or late shows up
    // even if the end result agrees.
    std::vector<std::size_t> objectsPerFrame;
    std::vector<std::int64_t> scorePerFrame;
    std::vector<std::int32_t> sounds;
    std::vector<std::pair<std::int32_t, std::int32_t>> volleys;
    std::vector<std::int32_t> fieldFlashes;
    std::vector<std::int32_t> screenFlashes;
    std::vector<bool> holds;
    // The word drawn after the run reveals a run that used more or fewer random numbers than
    // another.
    std::uint32_t nextRandom = 0;
    // The default comparison covers all members, so a field added here is compared without further
    // code.
    bool operator==(const Outcome&) const = default;
};

// Every kind of effect and overlay at once, with frames skipped where `skipped` says.
Outcome Play(RecordingEffectHost& host, CFastPlane& target, const std::function<bool(int)>& skipped) {
    SystemRand.Reseed(7);
    host.sounds.clear();
    host.volleys.clear();
    host.score = 0;
    host.scrollSpeed = 2;
    host.fieldFlashes.clear();
    host.screenFlashes.clear();
    host.holds.clear();
    // Each result is used unchecked, so every type listed, 99 included, has to give an object.
    for (std::int32_t type : {1, 3, 4, 5, 99})
        SpawnParticleEffect(type, 320, 370, 2, 0)->SetLayer(7);
    SpawnParticleEffect(ParticleType::BossExplosion, 300, 150, 80, 60)->SetLayer(7);
    new CTaviskSTGExplosionAnime1(500, 100);
    ShowBonusBanner(0, 80000);
    // The play-field overlays.
    new CTaviskSTGBossWarning();
    new CTaviskSTGDangerBeacon(5);
    new CTaviskSTGFacetHurryUp();
    new CTaviskSTGFacetPartsDemoLogo();
    new CTaviskSTGLevelUp2(TestPicture(36));
    new CTaviskSTGStageShowEffect(37, 320, 256, -30, 13);
    ShowEyeCatch(TestPicture(38));

    Outcome out;
    // Long enough for the boss explosion, done on frame 107, and the bonus banner, dead on frame
    // 112.
    for (int frame = 0; frame < 130; ++frame) {
        if (skipped(frame))
            RunSkippedFrame(&target);
        else
            RunFrame(&target);
        out.objectsPerFrame.push_back(CGameObjectBase::RegisteredCount());
        out.scorePerFrame.push_back(host.score);
    }
    out.sounds = host.sounds;
    out.volleys = host.volleys;
    out.fieldFlashes = host.fieldFlashes;
    out.screenFlashes = host.screenFlashes;
    out.holds = host.holds;
    // Drawn before the clean-up, so only the frames themselves influence it.
    out.nextRandom = SystemRand.NextWord();
    // Some overlays, such as the demo logo, never end by themselves and would be counted in the
    // next run.
    KillObjectsUpTo(9999);
    return out;
}

TEST_F(FrameSkipTest, SkippedFramesRunTheSameLogicAndDrawNothing) {
    const Outcome drawn = Play(host, target, [](int) { return false; });
    // Without this, a world that draws nothing at all would pass the empty-target check below.
    EXPECT_GT(LitCount(target, RECT{0, 0, 640, 480}), 0);

    ClearTarget();
    const Outcome skipped = Play(host, target, [](int) { return true; });
    EXPECT_EQ(LitBox(target).right, 0) << "not a pixel on skipped frames, the status band included";
    EXPECT_EQ(skipped, drawn);

    // Draws frames 0, 3, 6 and so on, so the run keeps switching between drawn and skipped frames.
    const Outcome mixed = Play(host, target, [](int frame) { return frame % 3 != 0; });
    EXPECT_EQ(mixed, drawn);
    // Fixed totals guard against runs that agree only because nothing happened: one banner
    // payment, 16 boss bursts and 12 level-up flashes.
    EXPECT_EQ(drawn.scorePerFrame.back(), 80000);
    EXPECT_EQ(drawn.volleys.size(), 16u);
    EXPECT_EQ(drawn.holds, (std::vector<bool>{true, false})) << "the cut-in ended";
    EXPECT_EQ(drawn.fieldFlashes.size(), 12u);
}

} // namespace
