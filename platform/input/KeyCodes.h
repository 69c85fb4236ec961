#pragma once

// Key codes the game binds. The keyboard speaks DirectInput key codes, which are positions
// on a PC keyboard (set-1 scan codes, with 0x80 added for the extended keys such as the
// arrows), so they do not depend on the keyboard layout or on Num Lock.
namespace platform::dik {

constexpr int Escape = 1;
constexpr int Tab = 15;
constexpr int P = 25;
constexpr int D = 32;
constexpr int F = 33;
constexpr int LeftShift = 42;
constexpr int Z = 44;
constexpr int X = 45;
constexpr int RightShift = 54;
constexpr int F1 = 59;
constexpr int Numpad8 = 72;
constexpr int Numpad4 = 75;
constexpr int Numpad6 = 77;
constexpr int Numpad2 = 80;
constexpr int Up = 200;
constexpr int Left = 203;
constexpr int Right = 205;
constexpr int Down = 208;

// Every keyboard code is below this.
constexpr int CodeCount = 256;

} // namespace platform::dik

// Joystick codes: the four directions from the stick (and the pad's cross), then button n
// (n = 1..) as code 3 + n.
namespace platform::joy {

constexpr int Up = 0;
constexpr int Down = 1;
constexpr int Left = 2;
constexpr int Right = 3;
constexpr int Button(int n) { return 3 + n; }

// The most buttons a joystick device reads; the game sets it to 6.
constexpr int MaxButtons = 16;
constexpr int CodeCount = 4 + MaxButtons;

} // namespace platform::joy
