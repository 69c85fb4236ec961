/*
 * Records input as one entry per frame and replays it in place of the live buttons. RecordFrame is
 * called once per frame after StartRecording; for a replay, frames must be filled before
 * StartPlayback, and PlaybackStep then turns each entry into button states. Recording and playback
 * exclude each other.
 */
#include <algorithm>

#include "core/PauseFlags.h"
#include "input/DemoFile.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "resources/File.h"

void CTaviskSTGInput::StartRecording() {
    playing = false;
    recording = true;
    frames.clear();
    demoX = 0;
    demoY = 0;
    shot = powerUp = special = false;
}

void CTaviskSTGInput::StartPlayback() {
    if (frames.empty()) return;
    playing = true;
    recording = false;
    // PlaybackStep advances before it reads, so -1 makes entry 0 the first one played.
    playbackCounter = -1;
    std::fill(std::begin(current), std::end(current), false);
}

void CTaviskSTGInput::StopDemo() {
    recording = false;
    playing = false;
}

void CTaviskSTGInput::LoadDemo(const std::string& name) {
    // Cleared before reading, so after a failed load StartPlayback finds no frames and does
    // nothing.
    frames.clear();
    CFile file;
    if (file.Read(name) != 0) return;
    frames = DecodeDemoFrames(file.GetData(), file.GetSize());
}

void CTaviskSTGInput::SaveDemo(const char* path) const {
    if (!path) return;
    std::vector<std::uint8_t> bytes = EncodeDemoFrames(frames);
    WriteWholeFile(path, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void CTaviskSTGInput::RecordFrame() {
    // Packs three states into one number, for example shot with special gives 1 + 4 = 5. Playback
    // takes its buttons from the key bits instead.
    std::int32_t flags = (shot ? 1 : 0) | (powerUp ? 2 : 0) | (special ? 4 : 0);
    frames.push_back({demoX, demoY, flags, GetKeyBits()});
}

void CTaviskSTGInput::PlaybackStep() {
    // A paused demo holds its frame.
    StepIfNotPaused(playbackCounter);
    std::int32_t keys = 0;
    // Past the last entry keys stays 0, which releases the replayed buttons, while demoX and demoY
    // keep their last values.
    if (playbackCounter >= 0 && playbackCounter < static_cast<std::int32_t>(frames.size())) {
        const DemoFrame& frame = frames[playbackCounter];
        demoX = frame.x;
        demoY = frame.y;
        keys = frame.keys;
    }
    for (int button = 0; button < ReplayedButtonCount; ++button) {
        // Saved before current changes, so that a press can be told from a held button.
        previous[button] = current[button];
        switch (button) {
        case keymap::Quit:
        case keymap::MenuQuit:
        case keymap::FpsToggle:
            current[button] = IsPressLive(button);
            break;
        case 7:
        case keymap::Pause:
            // A demo can never pause.
            current[button] = false;
            break;
        case keymap::Special:
            // Special is stored in bit 7, not under its own button number; button 7 itself is
            // forced off above.
            current[button] = (keys & 1 << 7) != 0;
            break;
        case keymap::Up:
        case keymap::Down:
        case keymap::Left:
        case keymap::Right:
        case keymap::Shot:
        case keymap::PowerUp:
            current[button] = (keys & 1 << button) != 0;
            break;
        default:
            // Buttons 12..14 keep what they had (false since StartPlayback).
            break;
        }
    }
}
