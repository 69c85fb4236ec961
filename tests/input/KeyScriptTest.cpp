/*
 * Checks the path from script text to virtual keys. ParseKeyScript turns a line into a range of
 * frames with the codes held in them, SetKeyScript makes ranges current, and PollDevices reads the
 * keyboard and the pad for the next frame. A virtual key is held while at least one of its bound
 * codes is down. The script and the scripted pad connection outlive a test, so the fixture
 * restores them.
 */
#include <gtest/gtest.h>

#include "platform/input/DirectInput.h"
#include "platform/input/JoyStick.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "platform/input/VirtualKey.h"

using namespace platform::input;
namespace dik = platform::dik;
namespace joy = platform::joy;

namespace {

// One line of script and the single range it should give. When ok is false, the numbers and codes
// are not compared.
struct ParseCase {
    const char* text;
    bool ok;
    int first;
    int last;
    std::vector<int> keyboard;
    std::vector<int> joystick;
};

// A lone number is a range of one frame, so 5 gives 5 to 5, and a dash with nothing after it runs
// to Forever. Key names match in upper or lower case. Raw codes are accepted within limits: kb:59
// passes, kb:256 and joy:-1 do not.
TEST(KeyScript, ParsesRangesAndKeyNames) {
    const ParseCase cases[] = {
        {"12-40 Z Right", true, 12, 40, {dik::Z, dik::Right}, {}},
        {"5 esc", true, 5, 5, {dik::Escape}, {}},
        {"100- JoyButton1 JoyUp", true, 100, KeyScriptRange::Forever, {}, {joy::Button(1), joy::Up}},
        {"  3-3 kb:59 joy:9  # F1 and button 6", true, 3, 3, {59}, {9}},
        {"0-4 LShift RSHIFT num8", true, 0, 4, {dik::LeftShift, dik::RightShift, dik::Numpad8}, {}},
        {"4-2 Z", false, 0, 0, {}, {}},
        {"x Z", false, 0, 0, {}, {}},
        {"-3 Z", false, 0, 0, {}, {}},
        {"1 Banana", false, 0, 0, {}, {}},
        {"1 kb:256", false, 0, 0, {}, {}},
        {"1 joy:-1", false, 0, 0, {}, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<KeyScriptRange> ranges;
        std::string error;
        ASSERT_EQ(ParseKeyScript(c.text, ranges, error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find("line 1"), std::string::npos);
            continue;
        }
        ASSERT_EQ(ranges.size(), 1u);
        EXPECT_EQ(ranges[0].firstFrame, c.first);
        EXPECT_EQ(ranges[0].lastFrame, c.last);
        EXPECT_EQ(ranges[0].keyboard, c.keyboard);
        EXPECT_EQ(ranges[0].joystick, c.joystick);
    }
}

// The four lines of the first text give two ranges, and the carriage return before a line feed
// does not become part of the key name.
TEST(KeyScript, SkipsBlankAndCommentLinesAndNamesTheBadLine) {
    std::vector<KeyScriptRange> ranges;
    std::string error;
    EXPECT_TRUE(ParseKeyScript("# a demo\n\n0-2 Z\r\n3 X\n", ranges, error));
    EXPECT_EQ(ranges.size(), 2u);
    EXPECT_FALSE(ParseKeyScript("0 Z\n1 X\n2 Nope\n", ranges, error));
    EXPECT_NE(error.find("line 3"), std::string::npos);
    EXPECT_EQ(ranges.size(), 2u) << "a failed parse leaves the ranges alone";
}

class VirtualKeyTest : public testing::Test {
protected:
    void SetUp() override {
        // Devices are numbered in the order they are added, so the second argument of BindKey is 0
        // for the keyboard and 1 for the pad. Key 1 gets three bindings across both.
        keys.AddDevice(&keyboard);
        keys.AddDevice(&pad);
        keys.BindKey(0, 0, dik::Z);
        keys.BindKey(1, 0, dik::Up);
        keys.BindKey(1, 0, dik::Numpad8);
        keys.BindKey(1, 1, joy::Up);
    }
    void TearDown() override {
        ClearKeyScript();
        SetScriptedJoystickConnected(true);
    }

    // Declared before keys, which is given their addresses, so that both devices outlive it.
    CDirectInput keyboard;
    CJoyStick pad;
    CVirtualKey keys;
};

// KeyScriptFrame gives the frame just polled, so it is 0 after the first call. Z goes down on
// frame 1, the one push, and is up again on frame 4.
TEST_F(VirtualKeyTest, HeldAndPushedPerPoll) {
    SetKeyScript({{1, 3, {dik::Z}, {}}});
    const bool held[] = {false, true, true, true, false};
    const bool pushed[] = {false, true, false, false, false};
    for (int frame = 0; frame < 5; ++frame) {
        keys.PollDevices();
        EXPECT_EQ(KeyScriptFrame(), frame);
        EXPECT_EQ(keys.IsKeyHeld(0), held[frame]) << frame;
        EXPECT_EQ(keys.IsKeyPushed(0), pushed[frame]) << frame;
    }
}

// Neighbouring ranges overlap by a frame, so key 1 is never fully released between bindings.
TEST_F(VirtualKeyTest, AnyBindingHoldsTheKeyAndHandingOverIsNoNewPress) {
    // Up arrow, then the numeric pad's 8 while the arrow is still down, then the pad's stick.
    SetKeyScript({{0, 1, {dik::Up}, {}}, {1, 2, {dik::Numpad8}, {}}, {2, 3, {}, {joy::Up}}});
    for (int frame = 0; frame < 4; ++frame) {
        keys.PollDevices();
        EXPECT_TRUE(keys.IsKeyHeld(1)) << frame;
        EXPECT_EQ(keys.IsKeyPushed(1), frame == 0) << frame;
    }
}

// The script holds the stick up throughout. The connection alone decides whether the code arrives,
// and a change shows on the next poll without binding again.
TEST_F(VirtualKeyTest, NoPadMeansNoJoystickCodes) {
    SetScriptedJoystickConnected(false);
    SetKeyScript({{0, KeyScriptRange::Forever, {}, {joy::Up}}});
    keys.PollDevices();
    EXPECT_FALSE(pad.IsConnected());
    EXPECT_FALSE(keys.IsKeyHeld(1));
    SetScriptedJoystickConnected(true);
    keys.PollDevices();
    EXPECT_TRUE(pad.IsConnected());
    EXPECT_TRUE(keys.IsKeyHeld(1));
}

// KeyCount is the first index past the end. The bad codes -4 and 9999 do not stop Z in the same
// range from being held.
TEST_F(VirtualKeyTest, OutOfRangeKeysAndCodesAreIgnored) {
    keys.BindKey(-1, 0, dik::Z);
    keys.BindKey(CVirtualKey::KeyCount, 0, dik::Z);
    keys.BindKey(2, 7, dik::Z);    // no such device
    keys.BindKey(3, 0, 100000);   // no such code
    SetKeyScript({{0, 0, {dik::Z, -4, 9999}, {}}});
    keys.PollDevices();
    EXPECT_TRUE(keys.IsKeyHeld(0));
    EXPECT_FALSE(keys.IsKeyHeld(2));
    EXPECT_FALSE(keys.IsKeyHeld(3));
    EXPECT_FALSE(keys.IsKeyHeld(-1));
    EXPECT_FALSE(keys.IsKeyPushed(CVirtualKey::KeyCount));
}

TEST_F(VirtualKeyTest, ButtonsPastTheCountAreNotRead) {
    // With a count of 2 the pad still reads button 2, but button 3 stays up although the script
    // holds it.
    pad.SetButtonCount(2);
    keys.BindKey(4, 1, joy::Button(2));
    keys.BindKey(5, 1, joy::Button(3));
    SetKeyScript({{0, 0, {}, {joy::Button(2), joy::Button(3)}}});
    keys.PollDevices();
    EXPECT_TRUE(keys.IsKeyHeld(4));
    EXPECT_FALSE(keys.IsKeyHeld(5));
}

} // namespace
