#pragma once

#include <vector>

// The SDL key devices: the keyboard state after the event pump, and the first game pad.
namespace platform::input::sdl {

void BeginSample();
// The keys held now, and every key pressed since the last read even when it was already let
// go again: a tap shorter than a frame still counts as held on one poll.
void ReadKeyboard(std::vector<bool>& held);
// The main window's event pump reports every key press here, for ReadKeyboard.
void NoteKeyPressed(int scancode);
// Puts a key press or release into SDL's event queue as the keyboard does (for tests; it does
// not change SDL's keyboard state).
void QueueKeyEvent(int scancode, bool pressed);
bool ReadJoystick(std::vector<bool>& held);
void AcquireJoystick();
void ReleaseJoystick();

// The DirectInput code of an SDL scancode, or 0 when the game has none for it.
int DirectInputCodeOf(int scancode);

} // namespace platform::input::sdl
