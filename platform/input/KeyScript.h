#pragma once

#include <climits>
#include <string>
#include <string_view>
#include <vector>

// Scripted keys for the headless backend: a table of frame ranges, each holding some
// keyboard codes and some joystick codes. A frame is one poll of the virtual keys: the
// first poll after SetKeyScript reads frame 0, the next frame 1, and so on. A code is held
// on a frame when any range covering that frame holds it. Tests and the frame runner use it.
namespace platform::input {

struct KeyScriptRange {
    static constexpr int Forever = INT_MAX;

    int firstFrame = 0;
    int lastFrame = Forever; // inclusive
    std::vector<int> keyboard; // DirectInput codes (platform/input/KeyCodes.h)
    std::vector<int> joystick; // joystick codes (platform/input/KeyCodes.h)
};

// Replaces the script; the next poll reads frame 0. An empty script holds nothing.
void SetKeyScript(std::vector<KeyScriptRange> ranges);
void ClearKeyScript();
// The frame the last poll read; -1 before the first poll of the script.
int KeyScriptFrame();

// Whether a scripted pad is plugged in (default yes). Without one every joystick code is up.
void SetScriptedJoystickConnected(bool connected);

// Reads a script from text, one range per line:
//     <first>[-[<last>]] <key> <key> ...
// "12-40 Z Right" holds Z and the right arrow on frames 12 to 40, "5 Esc" on frame 5 only,
// "100- JoyButton1" from frame 100 on. Keys are names (Esc Tab P D F Z X LShift RShift F1
// Up Down Left Right Num8 Num2 Num4 Num6, JoyUp JoyDown JoyLeft JoyRight, JoyButton1..6),
// case-blind, or raw codes "kb:44" and "joy:4". '#' starts a comment; blank lines are skipped.
// Returns false with `error` naming the line when a line cannot be read.
bool ParseKeyScript(std::string_view text, std::vector<KeyScriptRange>& ranges, std::string& error);

} // namespace platform::input
