/*
 * Tries combinations of the three global flag bytes against the two tests and the three counter
 * steps that depend on them. The pause flag both pauses and freezes, the cut-in flag only freezes.
 */
#include <gtest/gtest.h>

#include "core/PauseFlags.h"

namespace {

// Clears the globals on each way out of the test, so other tests do not inherit the last case's
// flags.
struct FlagGuard {
    ~FlagGuard() { PauseFlag = CutInFreezeFlag = CutInShownFlag = 0; }
};

TEST(PauseFlagsTest, CountersStopWithTheFlagsThatStopThem) {
    struct Case {
        std::uint8_t pause, cutIn, shown;
        bool paused, frozen;
    };
    const Case cases[] = {
        {0, 0, 0, false, false},
        {1, 0, 0, true, true},
        {0, 1, 0, false, true}, // a cut-in freezes, it does not pause
        {1, 1, 0, true, true},
        {0, 0, 1, false, false}, // the shown flag enters neither test
    };
    FlagGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pause) << int(c.cutIn) << int(c.shown));
        PauseFlag = c.pause;
        CutInFreezeFlag = c.cutIn;
        CutInShownFlag = c.shown;
        EXPECT_EQ(IsGamePaused(), c.paused);
        EXPECT_EQ(IsGameFrozen(), c.frozen);
        // StepIfNotPaused changes its argument, so a shared counter would carry its step into the
        // next check.
        std::int32_t up = 5, down = 5, frozen = 5;
        EXPECT_EQ(StepIfNotPaused(up), c.paused ? 5 : 6);
        EXPECT_EQ(StepBackIfNotPaused(down), c.paused ? 5 : 4);
        EXPECT_EQ(StepIfNotFrozen(frozen), c.frozen ? 5 : 6);
        EXPECT_EQ(up, c.paused ? 5 : 6);
        EXPECT_EQ(frozen, c.frozen ? 5 : 6);
    }
}

} // namespace
