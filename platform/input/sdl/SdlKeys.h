#pragma once

#include <vector>

// The SDL key devices: the keyboard state after the event pump, and the first game pad.
namespace platform::input::sdl {

void BeginSample();
void ReadKeyboard(std::vector<bool>& held);
bool ReadJoystick(std::vector<bool>& held);
void AcquireJoystick();
void ReleaseJoystick();

// The DirectInput code of an SDL scancode, or 0 when the game has none for it.
int DirectInputCodeOf(int scancode);

} // namespace platform::input::sdl
