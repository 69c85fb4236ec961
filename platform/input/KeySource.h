#pragma once

#include <vector>

// Where the key devices get their states: the SDL keyboard and game pads on the SDL backend,
// the key script on the headless one (platform/input/KeyScript.h).
namespace platform::input {

// Whether the key script feeds the keys on the SDL backend too (default no), so that a scripted
// run can be watched in a real window. The frame runner's window mode with a key script sets it.
void UseKeyScriptOnSdl(bool use);

// Called once at the start of every poll of the virtual keys, before the devices are read.
// Headless: moves the key script to its next frame.
void BeginSample();

// Sets the DirectInput codes (platform/input/KeyCodes.h) held now; `held` is all false on entry.
void ReadKeyboard(std::vector<bool>& held);

// Sets the joystick codes held now and returns whether a pad is present.
bool ReadJoystick(std::vector<bool>& held);

// Joystick devices count their users, so the pad subsystem is open while one exists.
void AcquireJoystick();
void ReleaseJoystick();

} // namespace platform::input
