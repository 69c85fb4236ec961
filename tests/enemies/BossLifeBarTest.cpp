#include <gtest/gtest.h>

#include "core/PauseFlags.h"
#include "enemies/BossLifeBar.h"
#include "EnemyTestSupport.h"

namespace {

// A 120 x 10 frame and a 60 x 10 filling in colours of their own, so that a drawn row shows
// where the filling ends.
class BossLifeBarTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        UsePictures(120, 60);
    }
    void UsePictures(std::int32_t frameWidth, std::int32_t barWidth) {
        effects.pictures[20] = framePicture = TestPlane(frameWidth, 10, 0x0000C0);
        effects.pictures[21] = barPicture = TestPlane(barWidth, 10, 0xC00000);
    }
    CTaviskSTGEnemyBase* Part(std::int32_t hp) {
        auto* part = new CTaviskSTGEnemyBase(nullptr, 0);
        part->hp = hp;
        return part;
    }
    // Frames until the bar is shown and fully faded in.
    void ShowFully() {
        for (int frame = 0; frame < CTaviskSTGBossLifeBar::ShowDelay + 32; ++frame) RunFrame();
    }
    // The filling's drawn width: the run of filling pixels along the bar's top row.
    std::int32_t DrawnFilling(CTaviskSTGBossLifeBar& bar) {
        target.FillArea(nullptr);
        bar.Draw(&target);
        std::int32_t n = 0;
        while (target.GetPixel(bar.x + CTaviskSTGBossLifeBar::FillingInset + n, bar.y) == barPicture->GetPixel(0, 0))
            ++n;
        return n;
    }
    bool DrawsAnything(CTaviskSTGBossLifeBar& bar) {
        target.FillArea(nullptr);
        bar.Draw(&target);
        for (std::int32_t x = bar.x; x < bar.x + framePicture->Width(); ++x)
            if (target.GetPixel(x, bar.y) != 0) return true;
        return false;
    }

    CFastPlane* framePicture = nullptr;
    CFastPlane* barPicture = nullptr;
};

TEST_F(BossLifeBarTest, SitsInTheTopRightCornerHiddenForASecondThenFadesIn) {
    auto* bar = new CTaviskSTGBossLifeBar;
    Part(100)->AttachLifeBar(bar);
    EXPECT_EQ(bar->x, 640 - 120 - 15);
    EXPECT_EQ(bar->y, 15);
    EXPECT_EQ(bar->layer, 3);
    EXPECT_EQ(bar->kind, ObjectKind::Decoration);
    for (int frame = 1; frame <= 60; ++frame) {
        EXPECT_FALSE(DrawsAnything(*bar)) << frame;
        RunFrame();
    }
    EXPECT_EQ(bar->ShowTimer(), 0);
    EXPECT_EQ(bar->opacity, 0);
    for (int frame = 1; frame <= 32; ++frame) {
        RunFrame();
        EXPECT_EQ(bar->opacity, std::min(8 * frame, 255)) << frame;
    }
    RunFrame();
    EXPECT_EQ(bar->opacity, 255) << "never above";
    EXPECT_EQ(DrawnFilling(*bar), 60);
}

// The two cores of one boss on one bar: the maximum is their sum, damage shrinks the
// filling, a core destroyed drops its share at once, and a second after the last one the
// bar fades by 10 a frame and ends.
TEST_F(BossLifeBarTest, WidthFollowsThePartsAsTheyTakeDamageAndGo) {
    auto* bar = new CTaviskSTGBossLifeBar;
    CTaviskSTGEnemyBase* first = Part(300);
    CTaviskSTGEnemyBase* second = Part(100);
    first->AttachLifeBar(bar);
    second->AttachLifeBar(bar);
    second->AttachLifeBar(bar); // joining twice changes nothing
    EXPECT_EQ(bar->parts.size(), 2u);
    EXPECT_EQ(bar->maximum, 400);
    ShowFully();

    struct Step {
        CTaviskSTGEnemyBase* part;
        std::int32_t power;
        std::int32_t width; // 60 x the hit points left / 400
    };
    const Step steps[] = {
        {first, 100, 45}, // 300 left
        {second, 50, 37}, // 250 left: 60 x 250 / 400 = 37.5
        {first, 150, 15}, // 100 left
        {second, 50, 7},  // the second destroyed: its share goes at once, 50 left
    };
    for (const Step& step : steps) {
        ShootWithPower(*step.part, step.power);
        RunFrame();
        EXPECT_EQ(bar->FillingWidth(), step.width) << "after " << step.power;
        EXPECT_EQ(DrawnFilling(*bar), step.width);
    }
    EXPECT_EQ(bar->parts.size(), 1u);
    EXPECT_EQ(bar->current, 50);
    EXPECT_EQ(bar->maximum, 400) << "kept when a part leaves";

    ShootWithPower(*first, 50);
    EXPECT_TRUE(bar->parts.empty());
    for (int frame = 1; frame < 60; ++frame) {
        RunFrame();
        EXPECT_EQ(bar->opacity, 255) << frame;
    }
    for (int frame = 1; frame <= 25; ++frame) {
        RunFrame();
        EXPECT_EQ(bar->opacity, 255 - 10 * frame);
        ASSERT_TRUE(bar->alive);
    }
    RunFrame();
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u) << "killed at 0 and deleted";
}

TEST_F(BossLifeBarTest, PausesHoldTheDelayAndTheFade) {
    auto* bar = new CTaviskSTGBossLifeBar;
    CTaviskSTGEnemyBase* part = Part(10);
    part->AttachLifeBar(bar);
    for (int frame = 0; frame < 30; ++frame) RunFrame();
    PauseFlag = 1;
    for (int frame = 0; frame < 40; ++frame) RunFrame();
    EXPECT_EQ(bar->ShowTimer(), -30) << "the hidden second waits for the pause";
    PauseFlag = 0;
    for (int frame = 0; frame < 30 + 40; ++frame) RunFrame();
    EXPECT_EQ(bar->opacity, 40 * 8 > 255 ? 255 : 40 * 8);

    part->Kill();
    for (int frame = 0; frame < 60 + 3; ++frame) RunFrame();
    EXPECT_EQ(bar->opacity, 255 - 30);
    PauseFlag = 1;
    for (int frame = 0; frame < 20; ++frame) RunFrame();
    EXPECT_EQ(bar->opacity, 255 - 30) << "the fade stands still";
    PauseFlag = 0;
}

// A part deleted without the destroying hit leaves through its destructor and the maximum
// stays; a bar deleted first (the scene's end) leaves no part pointing at it.
TEST_F(BossLifeBarTest, PartsAndBarMayBeDeletedInEitherOrder) {
    {
        auto* bar = new CTaviskSTGBossLifeBar;
        CTaviskSTGEnemyBase* part = Part(80);
        part->AttachLifeBar(bar);
        part->Kill();
        RunFrame();
        EXPECT_TRUE(bar->parts.empty());
        EXPECT_EQ(bar->maximum, 80);
        KillObjectsUpTo(9999);
    }
    {
        auto* bar = new CTaviskSTGBossLifeBar;
        CTaviskSTGEnemyBase* first = Part(80);
        CTaviskSTGEnemyBase* second = Part(80);
        first->AttachLifeBar(bar);
        second->AttachLifeBar(bar);
        bar->Kill();
        CGameObjectBase::DeleteDead();
        EXPECT_EQ(first->lifeBar, nullptr);
        EXPECT_EQ(second->lifeBar, nullptr);
        ShootWithPower(*first, 80); // destroyed: its detach finds no bar
        KillObjectsUpTo(9999);
    }
}

TEST_F(BossLifeBarTest, ABarWithoutPartsDrawsNothingAndEndsAfterItsWait) {
    auto* bar = new CTaviskSTGBossLifeBar;
    for (int frame = 1; frame < 60 + 60; ++frame) {
        RunFrame();
        ASSERT_TRUE(bar->alive) << frame;
        EXPECT_FALSE(DrawsAnything(*bar));
    }
    RunFrame();
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u) << "from opacity 0 it ends at the first fading frame";
}

// The filling starts 36 pixels into the frame: with a frame too narrow for it, or hit
// points above the maximum, it is cut at the frame's right edge.
TEST_F(BossLifeBarTest, FillingNeverReachesPastTheFrame) {
    UsePictures(70, 60);
    auto* bar = new CTaviskSTGBossLifeBar;
    CTaviskSTGEnemyBase* part = Part(100);
    part->AttachLifeBar(bar);
    ShowFully();
    EXPECT_EQ(bar->FillingWidth(), 70 - 36);
    EXPECT_EQ(DrawnFilling(*bar), 70 - 36);

    UsePictures(120, 60);
    auto* wide = new CTaviskSTGBossLifeBar;
    CTaviskSTGEnemyBase* healed = Part(100);
    healed->AttachLifeBar(wide);
    healed->hp = 400;
    ShowFully();
    EXPECT_EQ(wide->FillingWidth(), 60) << "never wider than the filling picture";
}

TEST_F(BossLifeBarTest, MissingPicturesDrawNothing) {
    effects.pictures[20] = nullptr;
    effects.pictures[21] = nullptr;
    auto* bar = new CTaviskSTGBossLifeBar;
    Part(10)->AttachLifeBar(bar);
    EXPECT_EQ(bar->x, 640 - 15);
    ShowFully();
    EXPECT_EQ(bar->FillingWidth(), 0);
    bar->Draw(&target);
}

} // namespace
