#include <gtest/gtest.h>

#include <map>

#include "input/KeyMap.h"
#include "platform/input/sdl/SdlKeys.h"

namespace {

using platform::input::sdl::DirectInputCodeOf;

// SDL scancodes are USB HID usage numbers, stable across SDL versions.
constexpr int scancodeCount = 512;

TEST(ScancodeTable, EachCodeHasOneKeyAndEveryBoundCodeIsReachable) {
    std::map<int, int> scancodeOf;
    for (int scancode = 0; scancode < scancodeCount; ++scancode) {
        int code = DirectInputCodeOf(scancode);
        if (code == 0) continue;
        EXPECT_GT(code, 0);
        EXPECT_LT(code, 256);
        EXPECT_TRUE(scancodeOf.emplace(code, scancode).second) << "code " << code << " from two keys";
    }
    for (const keymap::Binding& binding : keymap::keyboardBindings)
        EXPECT_TRUE(scancodeOf.count(binding.code)) << "no key gives code " << binding.code;
}

TEST(ScancodeTable, TheGamesKeysSitWhereExpected) {
    const struct {
        int scancode;
        int code;
    } cases[] = {
        {41, 1},   // Escape
        {43, 15},  // Tab
        {19, 25},  // P
        {7, 32},   // D
        {9, 33},   // F
        {225, 42}, // left Shift
        {29, 44},  // Z
        {27, 45},  // X
        {229, 54}, // right Shift
        {58, 59},  // F1
        {96, 72},  // numeric pad 8
        {92, 75},  // numeric pad 4
        {94, 77},  // numeric pad 6
        {90, 80},  // numeric pad 2
        {82, 200}, // up arrow
        {80, 203}, // left arrow
        {79, 205}, // right arrow
        {81, 208}, // down arrow
    };
    for (const auto& c : cases) EXPECT_EQ(DirectInputCodeOf(c.scancode), c.code) << "scancode " << c.scancode;
    EXPECT_EQ(DirectInputCodeOf(-1), 0);
    EXPECT_EQ(DirectInputCodeOf(scancodeCount), 0);
}

} // namespace
