#pragma once

#include "platform/input/KeyDevice.h"

// The first joystick or game pad as a key device: codes 0..3 are up, down, left and right
// (stick or cross), code 3 + n is button n for n = 1 up to the button count. With no pad
// plugged in every code is up; a pad plugged in later is picked up at a later poll.
class CJoyStick : public CKeyDevice {
public:
    CJoyStick();
    ~CJoyStick() override;

    // How many buttons are read (1..platform::joy::MaxButtons; others clamp).
    void SetButtonCount(int count);
    int ButtonCount() const { return buttons; }
    // A pad was present at the last poll.
    bool IsConnected() const { return connected; }

protected:
    void Read(std::vector<bool>& held) override;

private:
    int buttons = 6;
    bool connected = false;
};
