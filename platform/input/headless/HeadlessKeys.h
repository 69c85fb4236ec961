#pragma once

#include <vector>

// The headless key devices: they read the key script (platform/input/KeyScript.h).
namespace platform::input::headless {

void BeginSample();
void ReadKeyboard(std::vector<bool>& held);
bool ReadJoystick(std::vector<bool>& held);

} // namespace platform::input::headless
