/*
 * Maps device codes to virtual keys and keeps two polls of their states, from which the queries
 * answer.
 */
#include "platform/input/VirtualKey.h"

#include <algorithm>

#include "platform/input/KeySource.h"

namespace {
bool IsVirtualKey(int key) { return key >= 0 && key < CVirtualKey::KeyCount; }
} // namespace

void CVirtualKey::ClearKeyMap() {
    devices.clear();
    // Bindings hold device indexes, so they must go together with the devices.
    bindings.clear();
}

int CVirtualKey::AddDevice(CKeyDevice* device) {
    devices.push_back(device);
    return static_cast<int>(devices.size()) - 1;
}

void CVirtualKey::BindKey(int virtualKey, int deviceIndex, int code) {
    // The code is not checked here, as IsDown is false for one outside the device.
    if (!IsVirtualKey(virtualKey) || deviceIndex < 0 || deviceIndex >= static_cast<int>(devices.size())) return;
    bindings.push_back({virtualKey, deviceIndex, code});
}

void CVirtualKey::PollDevices() {
    // Comes before the devices are read, so they all see the same script frame.
    platform::input::BeginSample();
    for (CKeyDevice* device : devices) device->Poll();
    // Must precede the clearing below, or every held key would count as newly pushed.
    std::copy(std::begin(heldNow), std::end(heldNow), std::begin(heldLast));
    std::fill(std::begin(heldNow), std::end(heldNow), false);
    for (const Binding& binding : bindings)
        if (devices[binding.device]->IsDown(binding.code)) heldNow[binding.virtualKey] = true;
}

bool CVirtualKey::IsKeyHeld(int virtualKey) const { return IsVirtualKey(virtualKey) && heldNow[virtualKey]; }

bool CVirtualKey::IsKeyPushed(int virtualKey) const {
    return IsVirtualKey(virtualKey) && heldNow[virtualKey] && !heldLast[virtualKey];
}
