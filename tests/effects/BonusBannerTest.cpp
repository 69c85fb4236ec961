/*
 * Steps bonus banners through their life one frame at a time and checks state, score, sounds and
 * the row table. Show creates a banner, RunFrame advances the whole world, and the recording host
 * collects what the banner pays and plays. The frame constants tie the tests to one timeline, so a
 * change in the banner's timing must be made there as well. BonusBannerRows is shared by all
 * banners, and the fixture empties it before each test and expects it empty afterwards.
 */
#include <gtest/gtest.h>

#include "core/PauseFlags.h"
#include "effects/BonusBanner.h"
#include "EffectTestSupport.h"

namespace {

using BonusBannerTest = EffectTest;

// 25 frames sliding in, 61 holding, 25 fading, 1 ending.
constexpr int PayFrame = 25;
// With these lengths a banner pays on frame 25, starts fading on frame 86 and is dead on frame
// 112.
constexpr int FadeStartFrame = 25 + 61;
constexpr int KillFrame = 25 + 61 + 25 + 1;

// The caller need not delete the banner: the world deletes it once it is dead, or the fixture's
// TearDown clears it away.
CTaviskSTGShowBonus* Show(std::int32_t kind, std::int32_t value) {
    auto* banner = new CTaviskSTGShowBonus(kind, value);
    EXPECT_EQ(banner->layer, 0);
    return banner;
}

TEST_F(BonusBannerTest, PlaysItsJingleAtOncePaysOnceAndEnds) {
    auto* banner = Show(CTaviskSTGShowBonus::Target, 20000);
    for (int frame = 1; frame <= KillFrame; ++frame) {
        RunFrame(&target);
        if (frame == 1) {
            EXPECT_EQ(host.sounds, std::vector<std::int32_t>{17});
        }
        // The total must stay at 20000 up to the last frame; a second payment would show as 40000.
        EXPECT_EQ(host.score, frame < PayFrame ? 0 : 20000) << frame;
        // State 0 covers frames 1 to 24, state 1 frames 25 to 85, state 2 frames 86 to 110, and
        // state 3 frames 111 and 112.
        EXPECT_EQ(banner->State(), frame < PayFrame         ? 0
                                   : frame < FadeStartFrame ? 1
                                   : frame < KillFrame - 1  ? 2
                                                            : 3)
            << frame;
        // The pointer is still readable on KillFrame because DeleteDead runs before the draw pass,
        // so a banner that dies while drawing stays in memory until the next frame.
        EXPECT_EQ(banner->alive, frame < KillFrame) << frame;
    }
    EXPECT_EQ(host.sounds.size(), 1u);
    EXPECT_EQ(BonusBannerRows[0], nullptr);
}

TEST_F(BonusBannerTest, BannersStackInRowsAndAFadingOneGivesUpItsRow) {
    auto* first = Show(0, 80000);
    auto* second = Show(1, 5000);
    EXPECT_EQ(first->rowY, 40);
    EXPECT_EQ(second->rowY, 96);
    EXPECT_EQ(BonusBannerRows[0], first);
    EXPECT_EQ(BonusBannerRows[1], second);

    for (int frame = 0; frame < FadeStartFrame; ++frame)
        RunFrame(&target);
    EXPECT_EQ(first->State(), 2);
    // The slot is given up when the fade starts, not when the banner dies.
    EXPECT_EQ(BonusBannerRows[0], nullptr);
    auto* third = Show(2, 20000);
    EXPECT_EQ(third->rowY, 40) << "row 0 again, while the first still fades there";
    EXPECT_TRUE(first->alive);
    EXPECT_EQ(BonusBannerRows[0], third);
}

TEST_F(BonusBannerTest, SeventhBannerUsesTheBottomRowAndHoldsNoSlot) {
    std::vector<CTaviskSTGShowBonus*> banners;
    for (int i = 0; i < 7; ++i)
        banners.push_back(Show(0, 100));
    EXPECT_EQ(banners[5]->rowY, 40 + 56 * 5);
    // 376 is 40 + 56 * 6, one step below the sixth row, though the table has no slot for it.
    EXPECT_EQ(banners[6]->rowY, 376);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(BonusBannerRows[row], banners[row]);
    // Freeing a banner that holds no slot must leave the six real owners in place.
    banners[6]->FreeRow();
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(BonusBannerRows[row], banners[row]);
}

TEST_F(BonusBannerTest, HoldsInPlaceAtTheRightEdge) {
    auto* banner = Show(0, 100);
    for (int frame = 0; frame < PayFrame + 1; ++frame)
        RunFrame(&target);
    // RunFrame does not clear the target, so the trail of the slide has to be wiped before
    // measuring.
    ClearTarget();
    RunFrame(&target);
    const RECT box = LitBox(target);
    EXPECT_EQ(box.left, 640 - 200);
    EXPECT_EQ(box.right, 640);
    EXPECT_EQ(box.top, 40);
    EXPECT_EQ(box.bottom, 80);
    EXPECT_EQ(banner->State(), 1);
}

TEST_F(BonusBannerTest, PausedBannerStandsStill) {
    auto* banner = Show(0, 100);
    for (int frame = 0; frame < 10; ++frame)
        RunFrame(&target);
    PauseFlag = 1;
    for (int frame = 0; frame < 100; ++frame)
        RunFrame(&target);
    EXPECT_EQ(banner->State(), 0);
    EXPECT_EQ(banner->y, 10);
    EXPECT_EQ(host.score, 0);
    PauseFlag = 0;
    // Counting resumes at 10, which makes 25 unpaused frames in total; the 100 paused ones must
    // not bring the payment nearer.
    for (int frame = 10; frame < PayFrame; ++frame)
        RunFrame(&target);
    EXPECT_EQ(host.score, 100);
}

TEST_F(BonusBannerTest, BannerRemovedBeforeItPaysPaysNothingAndFreesItsRow) {
    Show(1, 5000);
    // Stops after 24 frames, one short of the payment.
    for (int frame = 0; frame < PayFrame - 1; ++frame)
        RunFrame(&target);
    KillObjectsUpTo(9999);
    EXPECT_EQ(host.score, 0);
    EXPECT_EQ(BonusBannerRows[0], nullptr);
}

TEST_F(BonusBannerTest, UnknownKindsShowAndSoundAsTheTechnicalBonus) {
    for (std::int32_t kind : {-1, 3, 99}) {
        host.sounds.clear();
        auto* banner = Show(kind, 1);
        EXPECT_EQ(banner->kind, 0);
        EXPECT_EQ(banner->image, TestPicture(135));
        // Draw is called directly, without running a frame, and that alone must play the jingle.
        banner->Draw(&target);
        EXPECT_EQ(host.sounds, std::vector<std::int32_t>{15});
        delete banner;
    }
}

TEST_F(BonusBannerTest, ShowBonusBannerMakesOne) {
    ShowBonusBanner(1, 3000);
    ASSERT_NE(BonusBannerRows[0], nullptr);
    EXPECT_EQ(BonusBannerRows[0]->kind, 1);
    EXPECT_EQ(BonusBannerRows[0]->value, 3000);
    // 180 is the width of test picture 136, which shows that kind 1 picked its own picture.
    EXPECT_EQ(BonusBannerRows[0]->width, 180);
}

} // namespace
