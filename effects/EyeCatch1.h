#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The cut-in banner: a heroine picture slides in from the right under a fading white
// flash, drifts left, fades out while it drifts on, and ends. While it shows, play is
// frozen and the ship holds still without firing; the last fading frame lets them go. A
// missing picture shows nothing but keeps the timeline, so play always goes on.
class CTaviskSTGEyeCatch1 : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Ended = 3;

    // On layer 2; becomes EyeCatchBanner and freezes play at once.
    explicit CTaviskSTGEyeCatch1(CFastPlane* picture);
    ~CTaviskSTGEyeCatch1() override;
    void Draw(CFastPlane* target) override;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Phase = 0;
    std::int32_t Counter = 0;
};

// The banner shown now, or null.
extern CTaviskSTGEyeCatch1* EyeCatchBanner;

// Ends the banner shown, if any, and shows a new one with the picture.
void ShowEyeCatch(CFastPlane* picture);
bool NoEyeCatchShown();
