/*
 * A pad device that acquires the joystick source for its whole lifetime and masks buttons past its
 * count.
 */
#include "platform/input/JoyStick.h"

#include <algorithm>

#include "platform/input/KeyCodes.h"
#include "platform/input/KeySource.h"

CJoyStick::CJoyStick() : CKeyDevice(platform::joy::CodeCount) { platform::input::AcquireJoystick(); }

CJoyStick::~CJoyStick() { platform::input::ReleaseJoystick(); }

void CJoyStick::SetButtonCount(int count) { buttons = std::clamp(count, 1, platform::joy::MaxButtons); }

// With 6 buttons, codes 10 to 19 are cleared and the directions stay.
void CJoyStick::Read(std::vector<bool>& held) {
    connected = platform::input::ReadJoystick(held);
    // Buttons past the count are not read.
    for (int n = buttons + 1; n <= platform::joy::MaxButtons; ++n) held[platform::joy::Button(n)] = false;
}
