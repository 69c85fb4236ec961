/*
 * Routes each key request to the SDL or the scripted source, choosing anew on every call.
 */
#include "platform/input/KeySource.h"

#include "platform/Backend.h"
#include "platform/input/headless/HeadlessKeys.h"
#include "platform/input/sdl/SdlKeys.h"

namespace platform::input {

namespace {
bool scriptOnSdl = false;
bool Scripted() { return IsHeadless() || scriptOnSdl; }
} // namespace

void UseKeyScriptOnSdl(bool use) {
    scriptOnSdl = use;
}

void BeginSample() {
    if (Scripted())
        headless::BeginSample();
    else
        sdl::BeginSample();
}

void ReadKeyboard(std::vector<bool>& held) {
    if (Scripted())
        headless::ReadKeyboard(held);
    else
        sdl::ReadKeyboard(held);
}

bool ReadJoystick(std::vector<bool>& held) {
    return Scripted() ? headless::ReadJoystick(held) : sdl::ReadJoystick(held);
}

void AcquireJoystick() {
    // Tests IsHeadless and not Scripted, so switching scriptOnSdl between acquire and release
    // cannot leave the SDL calls unpaired.
    if (!IsHeadless()) sdl::AcquireJoystick();
}

void ReleaseJoystick() {
    if (!IsHeadless()) sdl::ReleaseJoystick();
}

} // namespace platform::input
