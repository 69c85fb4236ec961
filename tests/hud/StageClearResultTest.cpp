#include <gtest/gtest.h>

#include <algorithm>

#include "HudTestSupport.h"
#include "hud/FacetStageClearResult.h"

namespace {

using StageClearResultTest = HudTest;

// Frames of the phases before the payment: the opening 21, the open heading 7, the heading's
// move 13, the numbers' slide 31, the static panel 46.
constexpr int PaymentStart = 21 + 7 + 13 + 31 + 46;
constexpr int PaymentSound = 12;

struct BonusCase {
    std::int32_t shield, maxShield, timeLeft;
    std::int32_t percent, seconds, total, payments;
};

// The bonuses of a clear, then the payout frame by frame: 500 points with a sound on every
// second frame, the last payment what is left, then the 121-frame hold and the 13-frame
// close. A total of nothing goes straight to the hold.
TEST_F(StageClearResultTest, PaysItsTotalFrameByFrame) {
    const BonusCase cases[] = {
        {50, 50, 5400, 100, 90, 38000, 76}, // full shield, 90 seconds
        {50, 50, 5460, 100, 91, 38200, 77}, // the last payment is 200
        {1, 3, 59, 33, 0, 6600, 14},        // 59 frames count no second
        {2, 3, 0, 67, 0, 13400, 27},
        {0, 50, 59, 0, 0, 0, 0},            // nothing to pay
        {0, 50, -100, 0, 0, 0, 0},          // a clock below 0 counts as no time
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "shield " << c.shield << "/" << c.maxShield << " time " << c.timeLeft);
        host.score = 1000;
        host.sounds.clear();
        auto* panel = new CTaviskSTGFacetStageClearResult(c.shield, c.maxShield, c.timeLeft);
        EXPECT_EQ(panel->layer, 0);
        EXPECT_EQ(panel->ShieldPercent, c.percent);
        EXPECT_EQ(panel->ShieldBonus, c.percent * 200);
        EXPECT_EQ(panel->SecondsLeft, c.seconds);
        EXPECT_EQ(panel->TimeBonus, c.seconds * 200);
        EXPECT_EQ(panel->Total, c.total);

        const int doneAfter = PaymentStart + 2 * c.payments + 1 + 1 + 121 + 13;
        std::int32_t paid = 0;
        for (int frame = 0; frame < doneAfter; ++frame) {
            ASSERT_NE(panel->Phase, CTaviskSTGFacetStageClearResult::Done) << frame;
            Frame();
            const int step = frame - PaymentStart;
            const bool pays = step >= 0 && step % 2 == 0 && step / 2 < c.payments;
            if (pays) paid = std::min(c.total, paid + 500);
            ASSERT_EQ(host.score, 1000 + paid) << frame;
            ASSERT_EQ(static_cast<int>(std::count(host.sounds.begin(), host.sounds.end(), PaymentSound)),
                      step < 0 ? 0 : std::min(step / 2 + 1, c.payments))
                << frame;
        }
        EXPECT_EQ(panel->Phase, CTaviskSTGFacetStageClearResult::Done);
        EXPECT_EQ(host.score, 1000 + c.total);
        panel->Kill();
        Frame();
    }
}

// Decide or cancel skips ahead: the opening to the static panel, the static panel to the
// payment, the payment to paying the rest at once, the hold and the close to their ends.
TEST_F(StageClearResultTest, APressSkipsAhead) {
    struct Case {
        int frame;       // the press
        int phaseBefore; // the phase the press falls in
        int phaseAfter;
    };
    const int hold = PaymentStart + 2 * 76 + 2; // the hold's first frame for a total of 38000
    const Case cases[] = {
        {5, 0, 4},    {25, 1, 4},   {30, 2, 4},   {50, 3, 4},          {80, 4, 5},
        {124, 5, 7},  {125, 6, 7},  {hold + 10, 8, 9},                 {hold + 125, 9, CTaviskSTGFacetStageClearResult::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press on frame " << c.frame);
        host.frame = 0;
        host.score = 0;
        host.skipFrames = {c.frame};
        auto* panel = new CTaviskSTGFacetStageClearResult(50, 50, 5400);
        Frames(c.frame);
        ASSERT_EQ(panel->Phase, c.phaseBefore);
        Frame();
        EXPECT_EQ(panel->Phase, c.phaseAfter);
        if (c.phaseAfter == 7) {
            Frame();
            EXPECT_EQ(host.score, 38000) << "the rest is paid at once";
            EXPECT_EQ(panel->Phase, 8);
        }
        panel->Kill();
        Frame();
    }
}

TEST_F(StageClearResultTest, DrawsTheHeadingAtRestAndGivesItsPicturesBack) {
    auto* panel = new CTaviskSTGFacetStageClearResult(50, 50, 5400);
    Frames(PaymentStart - 1);
    ClearTarget();
    Frame();
    // The heading rests at y 20 between the ends of the 480-pixel underline.
    EXPECT_NE(target.GetPixel(320 - 240, 20), 0);
    EXPECT_NE(target.GetPixel(320 + 239, 20 + 55), 0);
    EXPECT_EQ(target.GetPixel(320 - 241, 20), 0);
    EXPECT_EQ(target.GetPixel(320, 19), 0);
    panel->Kill();
    Frame();
    std::vector<std::int32_t> dropped = host.dropped;
    std::sort(dropped.begin(), dropped.end());
    EXPECT_EQ(dropped, (std::vector<std::int32_t>{248, 249, 250, 251, 252, 253, 254, 255, 256}));
}

} // namespace
