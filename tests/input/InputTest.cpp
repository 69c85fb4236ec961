/*
 * Runs CTaviskSTGInput against scripted keys and checks its answers, first live and then through a
 * recorded demo. A test hands SetKeyScript ranges of frames with the codes held in them, and each
 * Poll moves on by one frame, counted from 0 again with each new script. The queries then answer
 * for the last Poll until the next one. IsPress and IsPush may answer from the demo during
 * playback, while their Live variants follow the keys. The script and PauseFlag outlive a test, so
 * the fixture resets both.
 */
#include <gtest/gtest.h>

#include "core/PauseFlags.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"

using platform::input::KeyScriptRange;
using platform::input::SetKeyScript;
namespace dik = platform::dik;
namespace joy = platform::joy;

namespace {

// As the last frame of a range, it keeps the codes held however often a test polls.
constexpr int Forever = KeyScriptRange::Forever;

class InputTest : public testing::Test {
protected:
    // gtest runs this even after a failed ASSERT, so neither a script nor a pause leaks into the
    // next test.
    void TearDown() override {
        platform::input::ClearKeyScript();
        PauseFlag = 0;
    }
    // The buttons 0..13 held at the last poll, as a bit set.
    static int HeldButtons(const CTaviskSTGInput& input) {
        // Reads the live state, so a demo being played does not change the result. Shot alone,
        // button 5, gives 1 << 5 = 32.
        int held = 0;
        for (int button = 0; button < keymap::ButtonCount; ++button)
            if (input.IsPressLive(button)) held |= 1 << button;
        return held;
    }
    CTaviskSTGInput input;
};

// Compares the whole bit set, so a code that also drove a second button would fail. Two codes may
// share a button: Numpad8 and Up both give 1 << 1 = 2.
TEST_F(InputTest, KeyboardBindings) {
    const struct {
        int code;
        int button;
    } cases[] = {
        {dik::Escape, 0}, {dik::Numpad8, 1}, {dik::Up, 1},   {dik::Numpad2, 2}, {dik::Down, 2},
        {dik::Numpad4, 3}, {dik::Left, 3},   {dik::Numpad6, 4}, {dik::Right, 4}, {dik::Z, 5},
        {dik::X, 6},      {dik::Tab, 8},     {dik::F1, 9},      {dik::F, 10},    {dik::LeftShift, 11},
        {dik::RightShift, 11}, {dik::P, 12}, {dik::D, 13},      {0x1E, -1} /* A drives nothing */,
    };
    for (const auto& c : cases) {
        SetKeyScript({{0, Forever, {c.code}, {}}});
        input.Poll();
        EXPECT_EQ(HeldButtons(input), c.button < 0 ? 0 : 1 << c.button) << "code " << c.code;
    }
}

// Presses one joystick button at a time. In layout 3, for example, button 1 drives 11 and button 3
// drives 5, so the sets are 0x800 and 0x20.
TEST_F(InputTest, JoystickLayouts) {
    // For each layout, the virtual button that joystick buttons 1..6 drive (-1: none).
    const int expected[][6] = {
        {5, 6, 11, 8, -1, -1}, {5, 11, 6, 8, -1, -1}, {6, 5, 8, 11, -1, -1},
        {11, 8, 5, 6, -1, -1}, {11, 5, 8, 6, -1, -1}, {6, 8, 5, 11, -1, -1},
    };
    for (int layout = 0; layout < 6; ++layout) {
        input.SetKeyMap(layout);
        for (int n = 1; n <= 6; ++n) {
            SetKeyScript({{0, Forever, {}, {joy::Button(n)}}});
            input.Poll();
            int want = expected[layout][n - 1];
            EXPECT_EQ(HeldButtons(input), want < 0 ? 0 : 1 << want) << "layout " << layout << " button " << n;
        }
    }
}

// Opposite directions held together do not cancel out: bits 1 to 4 are set in each layout.
TEST_F(InputTest, StickDirectionsInEveryLayout) {
    for (int layout = 0; layout < 6; ++layout) {
        input.SetKeyMap(layout);
        SetKeyScript({{0, Forever, {}, {joy::Up, joy::Down, joy::Left, joy::Right}}});
        input.Poll();
        EXPECT_EQ(HeldButtons(input), 0b11110) << layout;
    }
}

TEST_F(InputTest, LayoutsOutsideTheTableMeanLayoutZero) {
    for (int layout : {7, 6, -1, 1000}) {
        // Starting from layout 3 shows that a bad number falls back to 0 rather than leaving the
        // layout as it was. Joystick button 1 tells the two apart, as it drives 11 in layout 3 and
        // shot in layout 0.
        input.SetKeyMap(3);
        input.SetKeyMap(layout);
        EXPECT_EQ(input.GetLayout(), 0) << layout;
        SetKeyScript({{0, Forever, {}, {joy::Button(1)}}});
        input.Poll();
        EXPECT_TRUE(input.IsPressLive(keymap::Shot)) << layout;
    }
}

// A press lasts as long as the key is down, a push only for the poll on which it went down. Z is
// down on polls 0 to 2, and the fourth Poll lies outside the range and releases it.
TEST_F(InputTest, HoldingZForThreeFrames) {
    SetKeyScript({{0, 2, {dik::Z}, {}}});
    for (int frame = 0; frame < 3; ++frame) {
        input.Poll();
        EXPECT_TRUE(input.IsPress(keymap::Shot)) << frame;
        EXPECT_EQ(input.IsPush(keymap::Shot), frame == 0) << frame;
    }
    input.Poll();
    EXPECT_FALSE(input.IsPress(keymap::Shot));
}

TEST_F(InputTest, KeyMapRebuildKeepsStatesUntilTheNextPoll) {
    // Joystick button 1 is shot in layout 0 and special in layout 3.
    SetKeyScript({{0, Forever, {dik::Z}, {joy::Button(1)}}});
    input.Poll();
    ASSERT_TRUE(input.IsPush(keymap::Shot));
    input.SetKeyMap(3);
    EXPECT_TRUE(input.IsPush(keymap::Shot)) << "the rebuilt map answers from the next poll";
    EXPECT_FALSE(input.IsPress(keymap::Special));
    input.Poll();
    EXPECT_TRUE(input.IsPress(keymap::Shot)) << "Z still holds shot";
    EXPECT_FALSE(input.IsPush(keymap::Shot)) << "a held key is no new press after a rebuild";
    EXPECT_TRUE(input.IsPush(keymap::Special));
}

TEST_F(InputTest, QueriesOutsideTheButtonsAreFalse) {
    // Escape holds button 0, so an index of -1 clamped into the range would read true.
    SetKeyScript({{0, Forever, {dik::Z, dik::Escape}, {}}});
    input.Poll();
    for (int button : {-1, 14, 15, 1000}) {
        EXPECT_FALSE(input.IsPress(button));
        EXPECT_FALSE(input.IsPush(button));
    }
}

// Bits 1 to 6 stand for the buttons of the same numbers, and button 11 is packed into bit 7. Up
// and Z give 1 << 1 | 1 << 5 = 0x22, the third frame sets bits 2, 3, 4, 6 and 7 = 0xDC, and
// Escape, Tab, F1, P and D add nothing.
TEST_F(InputTest, GetKeyBitsPacksTheSteeringButtons) {
    SetKeyScript({{0, 0, {dik::Up, dik::Z}, {}},
                  {1, 1, {dik::Escape, dik::Tab, dik::F1, dik::P, dik::D}, {}},
                  {2, 2, {dik::Down, dik::Left, dik::Right, dik::X, dik::RightShift}, {}}});
    const int expected[] = {0x22, 0x00, 0xDC};
    for (int bits : expected) {
        input.Poll();
        EXPECT_EQ(input.GetKeyBits(), bits);
    }
}

// Records `frames` polls of the key script, handing a position to each recorded frame.
void RecordScript(CTaviskSTGInput& input, int frames) {
    input.StartRecording();
    for (int frame = 0; frame < frames; ++frame) {
        // Poll stores the frame before the two calls below, so their values go into the frame of
        // the next Poll. Those set after the last Poll reach no frame.
        input.Poll();
        input.SetShotFlag(frame % 2 == 0);
        input.SetDemoPosition(100 + frame, 50 - frame);
    }
    input.StopDemo();
}

// Frame 0 has no earlier position and stores zeros. Frame 1 stores the 100, 50 and flag 1 set
// after poll 0, next to its own keys 0x22.
TEST_F(InputTest, RecordingTakesThePositionOfThePreviousFrame) {
    SetKeyScript({{1, 1, {dik::Up, dik::Z}, {}}});
    RecordScript(input, 3);
    const std::vector<DemoFrame> expected = {{0, 0, 0, 0}, {100, 50, 1, 0x22}, {101, 49, 0, 0}};
    EXPECT_EQ(input.GetDemoFrames(), expected);
}

TEST_F(InputTest, PlaybackAnswersFromTheDemoWhileLiveQueriesFollowTheKeys) {
    // Recorded: up held on frames 0..3, shot on 2..3.
    SetKeyScript({{0, 3, {dik::Up}, {}}, {2, 3, {dik::Z}, {}}});
    RecordScript(input, 4);

    // Played back against live keys: X and Tab held all the time, Z from frame 1, Esc on 2.
    SetKeyScript({{0, Forever, {dik::X, dik::Tab}, {}}, {1, Forever, {dik::Z}, {}}, {2, 2, {dik::Escape}, {}}});
    // From here pushes come from changes between recorded frames: shot is pushed on frame 2, where
    // the demo first holds it, although the live Z went down on frame 1.
    input.StartPlayback();
    ASSERT_TRUE(input.IsPlaying());
    const struct {
        bool up, upPush, shot, shotPush, shotLive, quit;
    } expected[] = {
        {true, true, false, false, false, false},
        {true, false, false, false, true, false},
        {true, false, true, true, true, true},
        {true, false, true, false, true, false},
        {false, false, false, false, true, false}, // past the end: nothing held
    };
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        input.Poll();
        EXPECT_EQ(input.IsPress(keymap::Up), expected[frame].up);
        EXPECT_EQ(input.IsPush(keymap::Up), expected[frame].upPush);
        EXPECT_EQ(input.IsPress(keymap::Shot), expected[frame].shot);
        EXPECT_EQ(input.IsPush(keymap::Shot), expected[frame].shotPush);
        EXPECT_EQ(input.IsPressLive(keymap::Shot), expected[frame].shotLive);
        EXPECT_FALSE(input.IsPress(keymap::PowerUp)) << "X is live only";
        EXPECT_TRUE(input.IsPressLive(keymap::PowerUp));
        EXPECT_EQ(input.IsPress(keymap::Quit), expected[frame].quit) << "Esc stays live";
        EXPECT_FALSE(input.IsPush(keymap::Pause)) << "Tab never pauses a demo";
        EXPECT_FALSE(input.IsPress(keymap::Pause));
    }
    // The recorded positions are (0, 0), (100, 50), (101, 49) and (102, 48). The pair (103, 47),
    // set after the last recorded Poll, is in none of them.
    EXPECT_EQ(input.GetDemoX(), 102) << "past the end the last position stays";
    EXPECT_EQ(input.GetDemoY(), 48);
}

// The recorded frames hold no buttons, so what reads true here comes from the live script.
TEST_F(InputTest, PlaybackKeepsButtons12To14AndReadsLiveF1AndF) {
    SetKeyScript({});
    RecordScript(input, 2);
    SetKeyScript({{0, Forever, {dik::P, dik::D, dik::F1, dik::F}, {}}});
    input.StartPlayback();
    input.Poll();
    EXPECT_FALSE(input.IsPress(keymap::Spare));
    EXPECT_FALSE(input.IsPush(keymap::DemoStart)) << "the title's demo key reads false in a demo";
    EXPECT_TRUE(input.IsPushLive(keymap::DemoStart));
    EXPECT_TRUE(input.IsPush(keymap::MenuQuit));
    EXPECT_TRUE(input.IsPush(keymap::FpsToggle));
}

TEST_F(InputTest, APausedDemoHoldsItsFrame) {
    SetKeyScript({{0, 0, {dik::Z}, {}}, {1, 1, {dik::X}, {}}});
    RecordScript(input, 2);
    // The script's two ranges were used up while recording, so the answers below can only come
    // from the demo.
    input.StartPlayback();
    input.Poll();
    ASSERT_TRUE(input.IsPush(keymap::Shot));
    // A nonzero PauseFlag keeps the playback counter at 0, so shot stays held without being pushed
    // again. Once it is cleared, the next Poll moves to frame 1, where X was recorded.
    PauseFlag = 1;
    for (int frame = 0; frame < 3; ++frame) {
        input.Poll();
        EXPECT_EQ(input.GetPlaybackCounter(), 0);
        EXPECT_TRUE(input.IsPress(keymap::Shot));
        EXPECT_FALSE(input.IsPush(keymap::Shot)) << "nothing new while paused";
    }
    PauseFlag = 0;
    input.Poll();
    EXPECT_TRUE(input.IsPush(keymap::PowerUp));
    EXPECT_FALSE(input.IsPress(keymap::Shot));
}

// With nothing recorded, StartPlayback does not enter playback, so Tab still reaches Pause, which
// a running demo would hold back.
TEST_F(InputTest, StartPlaybackWithoutFramesLeavesEveryQueryLive) {
    input.StartPlayback();
    EXPECT_FALSE(input.IsPlaying());
    SetKeyScript({{0, Forever, {dik::Tab}, {}}});
    input.Poll();
    EXPECT_TRUE(input.IsPush(keymap::Pause));
}

// Each start ends the other mode. StartRecording also drops the three earlier frames, so the
// single Poll after it leaves exactly one.
TEST_F(InputTest, RecordingAndPlayingExcludeEachOther) {
    SetKeyScript({});
    RecordScript(input, 3);
    input.StartPlayback();
    EXPECT_TRUE(input.IsPlaying());
    input.StartRecording();
    EXPECT_TRUE(input.IsRecording());
    EXPECT_FALSE(input.IsPlaying());
    EXPECT_TRUE(input.GetDemoFrames().empty());
    input.Poll();
    input.StartPlayback();
    EXPECT_FALSE(input.IsRecording());
    input.StopDemo();
    EXPECT_FALSE(input.IsPlaying());
    EXPECT_EQ(input.GetDemoFrames().size(), 1u) << "the frames survive StopDemo";
}

} // namespace
