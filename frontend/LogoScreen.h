#pragma once

#include <cstdint>

#include "platform/audio/Sound.h"
#include "platform/gfx/Plane.h"

class CTaviskSTGMain;

// The first screen of the program: the caution page, up while the main loop loads in small
// steps, then the maker's logo wiped in and out to a short jingle. The main loop owns it,
// updates it once a frame, paces its loading on CautionFrameCount and writes LoadingDone;
// after an attract demo it makes one without the caution page and starts it at state 3.
// Timing is in milliseconds summed from the main frame's FrameMilliseconds, not frames.
class CTaviskSTGLogoScreen {
  public:
    // Bit 0: no caution page.
    static constexpr int NoCautionFlag = 1;
    // Update's value once the sequence is over.
    static constexpr int Finished = 9999;

    explicit CTaviskSTGLogoScreen(int flags);

    // Draws this frame into the main frame's back plane; the state after it, or Finished.
    int Update(CTaviskSTGMain& main);
    // The frame itself, for a given back plane, frame time and skip request (button 5 or 6
    // newly pressed). Drawing follows SkipDrawFlag.
    int Step(CFastPlane& back, int frameMilliseconds, bool skipRequest);

    bool JinglePlaying() const { return jingle.IsPlaying(); }

    // Milliseconds spent in the current state.
    std::int32_t LogoElapsedMs = 0;
    // 0 caution fade-in, 1 caution, 2 caution to white, 3 logo wipe-in, 4 logo, 5 wipe-out.
    std::int32_t LogoState = 0;
    // Frames on which state 1 really drew the caution page.
    std::int32_t CautionFrameCount = 0;
    // Set by the main loop once its start-up loading is finished.
    bool LoadingDone = false;

  private:
    int Advance();
    void DrawLogoWipe(CFastPlane& back, int phase);

    CFastPlane logo;
    CFastPlane caution;
    CSound jingle;
    std::int32_t logoX = 0;
    std::int32_t logoY = 0;
};
