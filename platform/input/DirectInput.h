#pragma once

#include "platform/input/KeyDevice.h"

// The keyboard as a key device, in DirectInput key codes (platform/input/KeyCodes.h).
class CDirectInput : public CKeyDevice {
public:
    CDirectInput();

protected:
    void Read(std::vector<bool>& held) override;
};
