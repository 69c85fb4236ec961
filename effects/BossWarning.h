#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The warning that a boss is coming: a caption between two tapes that run in opposite
// directions, fading in, pulsing three times with a growing copy and a warning sound each
// time, and fading out. Caption and tapes blink in pairs of frames. Pausing holds it all.
// A missing or empty tape picture shows no tapes; the warning still runs its course.
class CTaviskSTGBossWarning : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Ended = 5;

    // On layer 3.
    CTaviskSTGBossWarning();
    void Draw(CFastPlane* target) override;

    CFastPlane* Caption = nullptr;
    CFastPlane* Tape = nullptr;
    std::int32_t Blink = 0; // 0..3: the caption shows on 0 and 1 in the fades, all of it on 2 and 3 in the pulses
    std::int32_t CaptionX = 0;
    std::int32_t CaptionY = 0;
    std::int32_t TapeWidth = 0;
    std::int32_t TapeHeight = 0;
    std::int32_t TopTapeY = 0;
    std::int32_t BottomTapeY = 0;
    std::int32_t TapeOffset = 0;
    bool SoundPlayed = false;
    std::int32_t Phase = 0;
    std::int32_t Counter = 0;

  private:
    void DrawTapes(CFastPlane* target, std::int32_t opacity);
};
