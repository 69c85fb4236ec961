#pragma once

#include <cstdint>
#include <iterator>

#include "platform/input/KeyCodes.h"

// The game's virtual buttons and what drives them. Button numbers are stored in demo
// files (bits of the keys byte) and layouts in system.dat: never renumber them.
namespace keymap {

// Virtual buttons 0..13.
constexpr int Quit = 0;        // read live every frame
constexpr int Up = 1;
constexpr int Down = 2;
constexpr int Left = 3;
constexpr int Right = 4;
constexpr int Shot = 5;        // also decide in menus
constexpr int PowerUp = 6;     // also cancel in menus
constexpr int Pause = 8;
constexpr int MenuQuit = 9;    // quit to the menu while paused
constexpr int FpsToggle = 10;
constexpr int Special = 11;
constexpr int Spare = 12;      // bound, read by no screen
constexpr int DemoStart = 13;  // start an attract demo at once on the title
constexpr int ButtonCount = 14;

struct Binding {
    int button;
    int code; // DirectInput key code, or joystick code
};

// Keyboard bindings, in binding order.
constexpr Binding keyboardBindings[] = {
    {Quit, platform::dik::Escape},     {Up, platform::dik::Numpad8},       {Up, platform::dik::Up},
    {Down, platform::dik::Numpad2},    {Down, platform::dik::Down},        {Left, platform::dik::Numpad4},
    {Left, platform::dik::Left},       {Right, platform::dik::Numpad6},    {Right, platform::dik::Right},
    {Shot, platform::dik::Z},          {PowerUp, platform::dik::X},        {Pause, platform::dik::Tab},
    {MenuQuit, platform::dik::F1},     {FpsToggle, platform::dik::F},      {Special, platform::dik::LeftShift},
    {Special, platform::dik::RightShift}, {Spare, platform::dik::P},       {DemoStart, platform::dik::D},
};
static_assert(std::size(keyboardBindings) == 18);

// The stick's directions drive buttons 1..4 in every layout.
constexpr Binding joystickDirections[] = {
    {Up, platform::joy::Up}, {Down, platform::joy::Down}, {Left, platform::joy::Left}, {Right, platform::joy::Right},
};
static_assert(std::size(joystickDirections) == 4);

// The buttons a layout assigns, in the order of each row of joystickLayouts.
constexpr int layoutButtons[] = {Shot, PowerUp, Special, Pause};
static_assert(std::size(layoutButtons) == 4);

// Indexed by layout 0..5: the joystick button (1..6) that drives Shot, PowerUp, Special, Pause.
constexpr int joystickLayouts[][4] = {
    {1, 2, 3, 4}, {1, 3, 2, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {2, 4, 1, 3}, {3, 1, 4, 2},
};
constexpr int LayoutCount = 6;
static_assert(std::size(joystickLayouts) == LayoutCount);

} // namespace keymap
