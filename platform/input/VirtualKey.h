#pragma once

#include <vector>

#include "platform/input/KeyDevice.h"

// A table of virtual keys, each bound to any number of (device, code) pairs. A poll samples
// every device once and keeps, for every virtual key, whether it was held at this poll and at
// the last one. Queries answer from those kept states, so rebuilding the key map between two
// polls changes nothing until the next poll, and the states survive a rebuild.
class CVirtualKey {
public:
    // Virtual keys are numbered 0 .. KeyCount - 1.
    static constexpr int KeyCount = 32;

    CVirtualKey() = default;
    virtual ~CVirtualKey() = default;
    CVirtualKey(const CVirtualKey&) = delete;
    CVirtualKey& operator=(const CVirtualKey&) = delete;

    // Removes every device and every binding.
    void ClearKeyMap();
    // Adds a device (not owned; it must outlive its use here) and returns its index.
    int AddDevice(CKeyDevice* device);
    // Binds a code of a device to a virtual key; out-of-range keys or devices bind nothing.
    void BindKey(int virtualKey, int deviceIndex, int code);

    // Samples every device, then the virtual keys.
    void PollDevices();

    // Held at this poll on any of its bindings.
    bool IsKeyHeld(int virtualKey) const;
    // Held at this poll and not at the last one: true on one poll per press.
    bool IsKeyPushed(int virtualKey) const;

private:
    struct Binding {
        int virtualKey;
        int device;
        int code;
    };

    std::vector<CKeyDevice*> devices;
    std::vector<Binding> bindings;
    bool heldNow[KeyCount] = {};
    bool heldLast[KeyCount] = {};
};
