/*
 * A keyboard device with one slot per DirectInput code, filled through the key source.
 */
#include "platform/input/DirectInput.h"

#include "platform/input/KeyCodes.h"
#include "platform/input/KeySource.h"

CDirectInput::CDirectInput() : CKeyDevice(platform::dik::CodeCount) {}

void CDirectInput::Read(std::vector<bool>& held) { platform::input::ReadKeyboard(held); }
