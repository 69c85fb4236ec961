// On the real backend a key pressed and let go between two polls of the input, a tap shorter
// than a frame, counts as held and pressed on the next poll and on that one only. The key
// events go into SDL's event queue and reach the keys through the main window's event pump,
// as the keyboard's do (SDL's dummy video driver: no display needed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "input/Input.h"
#include "input/KeyMap.h"
#include "platform/Backend.h"
#include "platform/app/Window.h"
#include "platform/input/sdl/SdlKeys.h"

namespace {

// SDL scancodes (USB usage numbers).
constexpr int EscapeKey = 41;
constexpr int ZKey = 29;

class KeyTapTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform::UseBackend(platform::Backend::Sdl);
        window = platform::CreateMainWindow(platform::WindowOptions{});
        if (!window) GTEST_SKIP() << "SDL's dummy video driver gives no window";
    }
    void TearDown() override {
        window.reset();
        platform::UseBackend(platform::Backend::Headless);
    }

    // The end of one frame and the start of the next: the pump, then the poll.
    void NextFrame(CTaviskSTGInput& input) {
        window->PumpEvents();
        input.Poll();
    }

    std::unique_ptr<platform::Window> window;
};

TEST_F(KeyTapTest, ATapBetweenTwoPollsIsHeldAndPressedOnOnePoll) {
    CTaviskSTGInput input;
    NextFrame(input);
    EXPECT_FALSE(input.IsPressLive(keymap::Quit));

    platform::input::sdl::QueueKeyEvent(EscapeKey, true);
    platform::input::sdl::QueueKeyEvent(EscapeKey, false);
    NextFrame(input);
    EXPECT_TRUE(input.IsPressLive(keymap::Quit));
    EXPECT_TRUE(input.IsPushLive(keymap::Quit));
    EXPECT_FALSE(input.IsPressLive(keymap::Shot)) << "only the key that was tapped";

    NextFrame(input);
    EXPECT_FALSE(input.IsPressLive(keymap::Quit)) << "let go before this poll";
    EXPECT_FALSE(input.IsPushLive(keymap::Quit));
}

TEST_F(KeyTapTest, TwoTapsBetweenTwoPollsAreOnePressAndAReleaseAloneIsNothing) {
    CTaviskSTGInput input;
    NextFrame(input);
    for (int tap = 0; tap < 2; ++tap) {
        platform::input::sdl::QueueKeyEvent(ZKey, true);
        platform::input::sdl::QueueKeyEvent(ZKey, false);
    }
    NextFrame(input);
    EXPECT_TRUE(input.IsPushLive(keymap::Shot));
    NextFrame(input);
    EXPECT_FALSE(input.IsPressLive(keymap::Shot));

    platform::input::sdl::QueueKeyEvent(ZKey, false);
    NextFrame(input);
    EXPECT_FALSE(input.IsPressLive(keymap::Shot));
}

} // namespace
