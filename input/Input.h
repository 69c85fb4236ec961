#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/DemoFrame.h"
#include "platform/input/DirectInput.h"
#include "platform/input/JoyStick.h"
#include "platform/input/VirtualKey.h"

// The game's input: keyboard and joystick turned into virtual buttons 0..13 (input/KeyMap.h),
// each answering "held" and "pressed this frame". While a demo plays, the steering buttons
// answer from the demo, so the ship, the menus and the scenes need no demo logic of their
// own; quit (0), quit-to-menu (9) and the FPS toggle (10) stay live. The live queries always
// answer from the devices. The main frame polls once at the start of every frame.
class CTaviskSTGInput : public CVirtualKey {
public:
    // Replayed states are kept for buttons 0..14.
    static constexpr int ReplayedButtonCount = 15;

    CTaviskSTGInput();
    ~CTaviskSTGInput() override;

    // Rebuilds the key map for joystick layout 0..5 (any other value means 0). The new map
    // answers from the next poll on.
    void SetKeyMap(std::int32_t layout);
    std::int32_t GetLayout() const { return layout; }

    // Samples the devices, then records or replays one demo frame.
    void Poll();

    bool IsPress(std::int32_t button) const;
    bool IsPush(std::int32_t button) const;
    bool IsPressLive(std::int32_t button) const { return IsKeyHeld(button); }
    bool IsPushLive(std::int32_t button) const { return IsKeyPushed(button); }

    // The live held states as a demo frame stores them: bit i = button i (1..6), bit 7 = button 11.
    std::int32_t GetKeyBits() const;

    // Demo recording and playback. Recording and playing exclude each other.
    void StartRecording();
    // Starts only when frames are loaded; with none every query stays live.
    void StartPlayback();
    // Ends both; the frames stay.
    void StopDemo();
    // Replaces the frames with the demo key file `name` (input/DemoFile.h), read through the
    // file layer; a file that cannot be read leaves no frames.
    void LoadDemo(const std::string& name);
    // Writes the frames as a demo key file; a failed write is not reported.
    void SaveDemo(const char* path) const;

    // The player's key states for the next recorded frame.
    void SetShotFlag(bool held) { shot = held; }
    void SetPowerUpFlag(bool held) { powerUp = held; }
    void SetSpecialFlag(bool held) { special = held; }
    // The play scene stores the player's position here at the end of every recorded frame;
    // during playback it holds the replayed position.
    void SetDemoPosition(std::int32_t x, std::int32_t y) {
        demoX = x;
        demoY = y;
    }
    std::int32_t GetDemoX() const { return demoX; }
    std::int32_t GetDemoY() const { return demoY; }

    // Appends one frame (called by Poll while recording).
    void RecordFrame();
    // Replays one frame (called by Poll while playing).
    void PlaybackStep();

    bool IsRecording() const { return recording; }
    bool IsPlaying() const { return playing; }
    const std::vector<DemoFrame>& GetDemoFrames() const { return frames; }
    std::int32_t GetPlaybackCounter() const { return playbackCounter; }
    const CJoyStick& GetJoystick() const { return joystick; }

private:
    static bool IsReplayed(std::int32_t button) { return button >= 0 && button < ReplayedButtonCount; }

    CDirectInput keyboard;
    CJoyStick joystick;
    std::vector<DemoFrame> frames;
    std::int32_t layout = 0;
    bool recording = false;
    bool playing = false;
    bool previous[ReplayedButtonCount] = {};
    bool current[ReplayedButtonCount] = {};
    std::int32_t playbackCounter = -1;
    std::int32_t demoX = 0;
    std::int32_t demoY = 0;
    bool shot = false;
    bool powerUp = false;
    bool special = false;
};
