/*
 * Binds device codes to virtual buttons and answers queries from the devices or, while a demo
 * plays, from the replayed states. Poll samples the devices before it records or replays a frame.
 */
#include "input/Input.h"

#include <iterator>

#include "input/KeyMap.h"

CTaviskSTGInput::CTaviskSTGInput() {
    joystick.SetButtonCount(6);
    SetKeyMap(0);
}

CTaviskSTGInput::~CTaviskSTGInput() { ClearKeyMap(); }

void CTaviskSTGInput::SetKeyMap(std::int32_t newLayout) {
    // Checked before the value indexes joystickLayouts: 6 or -1 becomes layout 0.
    layout = newLayout >= 0 && newLayout < keymap::LayoutCount ? newLayout : 0;
    ClearKeyMap();
    int keyboardDevice = AddDevice(&keyboard);
    int joystickDevice = AddDevice(&joystick);
    for (const keymap::Binding& binding : keymap::keyboardBindings)
        BindKey(binding.button, keyboardDevice, binding.code);
    for (const keymap::Binding& binding : keymap::joystickDirections)
        BindKey(binding.button, joystickDevice, binding.code);
    for (std::size_t i = 0; i < std::size(keymap::layoutButtons); ++i)
        BindKey(keymap::layoutButtons[i], joystickDevice, platform::joy::Button(keymap::joystickLayouts[layout][i]));
}

void CTaviskSTGInput::Poll() {
    PollDevices();
    if (recording) RecordFrame();
    if (playing) PlaybackStep();
}

bool CTaviskSTGInput::IsPress(std::int32_t button) const {
    if (!playing) return IsPressLive(button);
    // The range test must come first, as it guards the array index; a button outside 0..14 is
    // simply not held.
    return IsReplayed(button) && current[button];
}

bool CTaviskSTGInput::IsPush(std::int32_t button) const {
    if (!playing) return IsPushLive(button);
    return IsReplayed(button) && current[button] && !previous[button];
}

std::int32_t CTaviskSTGInput::GetKeyBits() const {
    std::int32_t bits = 0;
    // Up and Shot held give 2 + 32 = 34.
    for (int button = keymap::Up; button <= keymap::PowerUp; ++button)
        if (IsPressLive(button)) bits |= 1 << button;
    // Bit 11 would be lost in the record's single keys byte, so button 11 uses bit 7.
    if (IsPressLive(keymap::Special)) bits |= 1 << 7;
    return bits;
}
