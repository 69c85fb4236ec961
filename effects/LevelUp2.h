#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The full-field level-up effect after a clear: the heroine's picture flies in from the
// right while the large caption wipes in from the left under a fading white flash; both
// slow down, the caption wipes out as everything fades, then they fly off. Phase 3 is the
// invisible end, where it stays until the stage removes it.
class CTaviskSTGLevelUp2 : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Ended = 3;

    // On layer 3, with the heroine's eye-catch picture (may be null).
    explicit CTaviskSTGLevelUp2(CFastPlane* picture);
    void Draw(CFastPlane* target) override;

    std::int32_t Phase = 0;
    std::int32_t Counter = 0;
    std::int32_t Speed = 26;
    std::int32_t Opacity = 255;
    std::int32_t FlashCount = 0;
    CFastPlane* Picture = nullptr;
    CFastPlane* Caption = nullptr;
    std::int32_t PictureX = 664; // centre
    std::int32_t CaptionX = -24; // centre
};
