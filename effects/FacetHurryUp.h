#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The hurry-up banner a normal stage shows once, 20 seconds before its time runs out: four
// copies spiral in from the corners, the banner pulses in three times with a fading double,
// splits apart sideways and ends. It runs in Draw; its counter stands while the game is paused.
class CTaviskSTGFacetHurryUp : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Ended = 8;

    // On layer 0 with its picture (green key).
    CTaviskSTGFacetHurryUp();
    void Draw(CFastPlane* target) override;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Phase = 0;
    std::int32_t Counter = 0;
};
