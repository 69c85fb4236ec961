#pragma once

#include <cstdint>

#include "core/ObjectMove.h"

// A picture that rises from a point, one pixel per unpaused frame but never above the top
// of the field, and vanishes after 45 frames. The ship's weapons use it as a ready mark.
// It never collides, so its frame counter lives in the power field.
class CTaviskSTGScore : public CTaviskSTGObjectMove {
  public:
    static constexpr std::int32_t Lifetime = 45;
    static constexpr std::int32_t PopupLayer = 11;

    // Keyed, centred on (x, y), in layer 11; callers that want it additive set the blend.
    CTaviskSTGScore(std::int32_t x, std::int32_t y, CFastPlane* picture);
    void Init(std::int32_t x, std::int32_t y, CFastPlane* picture);
    void Update(CTaviskSTGMain* main) override;
};
