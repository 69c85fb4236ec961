#include <gtest/gtest.h>

#include <algorithm>

#include "HudTestSupport.h"
#include "core/PauseFlags.h"
#include "hud/FacetPartsTimeAndScore.h"
#include "stage/StageTestHost.h"

namespace {

constexpr int BeepSound = 18;
constexpr int TimeLimitSound = 13;
// The picture sizes of the test host: score digits 10 x 12, clock glyphs 10 x 14.
constexpr int ScoreTop = 384 - 12;
constexpr int ClockTop = 384 - 14;

class TimeAndScoreTest : public HudTest {
  protected:
    CTaviskSTGFacetPartsTimeAndScore* Facet() { return new CTaviskSTGFacetPartsTimeAndScore(world.stage); }
    // The lit columns of one row, as [left, right).
    std::pair<int, int> LitSpan(int y) const {
        int left = 640, right = 0;
        for (int x = 0; x < 640; ++x)
            if (target.GetPixel(x, y) != 0) left = std::min(left, x), right = x + 1;
        return {left, right};
    }
    StageUnderTest world;
};

// The score ends at the field's right edge with as many digits as it has; the clock ends one
// digit further left, its minutes as wide as they need.
TEST_F(TimeAndScoreTest, ScoreAndClockSitAboveThePanel) {
    struct Case {
        std::int32_t score, timeLeft;
        int scoreDigits, clockGlyphs;
    };
    const Case cases[] = {
        {0, 5400, 1, 4},          // 1:30
        {1205, 600, 4, 4},        // 0:10
        {1234567890, 3660 * 61, 10, 5}, // 62:01
    };
    auto* facet = Facet();
    EXPECT_EQ(facet->layer, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        host.score = c.score;
        world.stage.TimeLeft = c.timeLeft;
        ClearTarget();
        Frame();
        const int scoreLeft = 640 - 10 * c.scoreDigits;
        const int clockRight = scoreLeft - 10;
        EXPECT_EQ(LitSpan(ClockTop), std::make_pair(clockRight - 10 * c.clockGlyphs, clockRight)) << "the clock alone";
        EXPECT_EQ(LitSpan(ScoreTop).second, 640);
        for (int x = clockRight; x < scoreLeft; ++x) ASSERT_EQ(target.GetPixel(x, ScoreTop), 0) << x;
        EXPECT_NE(target.GetPixel(scoreLeft, ScoreTop), 0);
    }
}

// One beep for each of the last ten seconds and one at 0, eleven in all, however long the
// game stands paused on a second.
TEST_F(TimeAndScoreTest, BeepsOncePerSecondOverTheLastTen) {
    Facet();
    int firstBeep = -1;
    for (std::int32_t time = 700; time >= 0; --time) {
        world.stage.TimeLeft = time;
        PauseFlag = time % 97 == 0;
        Frames(PauseFlag ? 3 : 1);
        if (firstBeep < 0 && !host.sounds.empty()) firstBeep = time;
    }
    PauseFlag = 0;
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), BeepSound), 11);
    EXPECT_EQ(firstBeep, 600);
}

// At 0 the clock's digits give way to the time-up picture, 30 frames on and 30 off; a clock
// below 0 shows the same and neither beeps nor reaches outside its glyphs.
TEST_F(TimeAndScoreTest, TimeUpBlinksWhereTheClockWas) {
    for (std::int32_t time : {0, -500}) {
        SCOPED_TRACE(time);
        host.sounds.clear();
        auto* facet = Facet();
        world.stage.TimeLeft = time;
        int lit = 0;
        for (int frame = 0; frame < 60; ++frame) {
            ClearTarget();
            Frame();
            const auto span = LitSpan(ClockTop);
            if (span.first < span.second) {
                ++lit;
                EXPECT_EQ(span, std::make_pair(620 - 60, 620)) << "the time-up picture, right edge at the clock's";
            }
        }
        EXPECT_EQ(lit, 30);
        EXPECT_EQ(host.sounds.size(), time == 0 ? 1u : 0u) << "second 0 beeps once";
        facet->Kill();
        Frame();
    }
}

// A score-attack stage first shows its time limit large in the middle, then moves it into
// the corner; the stage clock waits for the 33 + 31 + 31 + 31 frames of that entrance.
TEST_F(TimeAndScoreTest, ScoreAttackEntranceHoldsTheClock) {
    world.stage.ScoreAttack = true;
    world.stage.TimeLeft = 7200;
    auto* facet = Facet();
    EXPECT_TRUE(world.stage.ClockHeld);
    EXPECT_EQ(facet->Phase, 0);
    for (int frame = 1; frame <= 126; ++frame) {
        ASSERT_TRUE(world.stage.ClockHeld) << frame;
        Frame();
        const bool voiced = std::count(host.sounds.begin(), host.sounds.end(), TimeLimitSound) > 0;
        ASSERT_EQ(voiced, frame >= 33 + 31) << frame;
        if (frame == 33 + 31 + 15) {
            // Held large: the caption at y 224, the 2:00 clock four times its size below it.
            const int width = 4 * 10 * 4;
            EXPECT_EQ(LitSpan(224 + 28 + 20), std::make_pair(320 - width / 2, 320 + width / 2));
            EXPECT_NE(target.GetPixel(320, 224), 0);
        }
        ClearTarget();
    }
    EXPECT_FALSE(world.stage.ClockHeld);
    EXPECT_EQ(facet->Phase, CTaviskSTGFacetPartsTimeAndScore::Running);
    Frame();
    const int clockRight = 640 - 10 - 10;
    EXPECT_EQ(LitSpan(ClockTop), std::make_pair(clockRight - 40, clockRight));
}

} // namespace
