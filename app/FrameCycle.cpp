#include "app/FPSLayer.h"
#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "input/Input.h"
#include "platform/gfx/Plane.h"
#include "resources/SoundTable.h"

// What the main frame does at the start and at the end of every frame. A skipped frame (frame
// skip on and the last frame late) still runs the whole update; every clip points at the empty
// rectangle, so nothing is drawn, and nothing is presented.

namespace {
constexpr int EscapeButton = 0;
constexpr int FpsButton = 10;
} // namespace

void CTaviskSTGMain::SetFrameSkipMode(int mode) {
    FrameSkipMode = mode == 2 ? 2 : 0;
}

bool CTaviskSTGMain::BeginFrame() {
    bool skip = FrameSkipMode == 2 && FramePacer.IsLate();
    PlayFieldClip = skip ? &EmptyClipRect : &PlayFieldRect;
    HudPanelClip = skip ? &EmptyClipRect : &HudPanelRect;
    SkipDrawFlag = skip ? &EmptyClipRect : nullptr;

    Input->Poll();

    FrameMilliseconds = FrameMilliseconds < 0 ? 0 : FrameStopwatch.Elapsed();
    FrameStopwatch.Restart();

    // Both keys are read live: a demo that replays its own buttons cannot hold or hide them.
    if (Input->IsPressLive(EscapeButton)) return true;
    if (Input->IsPushLive(FpsButton) && FpsLayer) FpsLayer->Visible = !FpsLayer->Visible;
    return false;
}

void CTaviskSTGMain::EndFrame() {
    if (FlashAlpha > 0 && FlashPlane)
        GetBackPlane()->BlendByAlpha(FlashPlane, 0, 0, static_cast<std::uint8_t>(FlashAlpha & 0xFF), nullptr,
                                     nullptr, SkipDrawFlag);
    FlashAlpha = 0;

    if (PlayFieldClip != &EmptyClipRect) {
        Display.WaitForVerticalBlank();
        Display.Present();
    }
    if (SoundTable) SoundTable->Tick();
    UpdateMusicFade();
    FramePacer.Pace();
}
