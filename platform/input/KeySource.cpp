#include "platform/input/KeySource.h"

#include "platform/Backend.h"
#include "platform/input/headless/HeadlessKeys.h"
#include "platform/input/sdl/SdlKeys.h"

namespace platform::input {

void BeginSample() {
    if (IsHeadless())
        headless::BeginSample();
    else
        sdl::BeginSample();
}

void ReadKeyboard(std::vector<bool>& held) {
    if (IsHeadless())
        headless::ReadKeyboard(held);
    else
        sdl::ReadKeyboard(held);
}

bool ReadJoystick(std::vector<bool>& held) {
    return IsHeadless() ? headless::ReadJoystick(held) : sdl::ReadJoystick(held);
}

void AcquireJoystick() {
    if (!IsHeadless()) sdl::AcquireJoystick();
}

void ReleaseJoystick() {
    if (!IsHeadless()) sdl::ReleaseJoystick();
}

} // namespace platform::input
