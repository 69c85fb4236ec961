#pragma once

#include <cstdint>

#include "core/ObjectBase.h"
#include "platform/gfx/Plane.h"

// A score-attack banner at the right edge, above the score: the best score at a minute
// mark, or the player's new best there. It waits, slides in while brightening, holds,
// rises while fading and ends. Its counter runs every frame, also while the game is
// paused, as the score-attack clock does.
class CTaviskSTGFacetHalfwayBest : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t KindCount = 5; // the marks of 1 to 5 minutes

    // The caption of mark `kind` (0..4) beside `value` in score digits, drawn once into
    // the banner's own plane. On layer 0; becomes HalfwayBestBanner.
    CTaviskSTGFacetHalfwayBest(std::int32_t kind, std::int32_t value, std::int32_t duration, std::int32_t delay);
    ~CTaviskSTGFacetHalfwayBest() override;
    void Draw(CFastPlane* target) override;

    CFastPlane Banner;
    std::int32_t Delay = 0;
    std::int32_t Duration = 0;
    std::int32_t Value = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t BannerY = 0;
    std::int32_t Phase = 0; // -1 waiting, 0 in, 1 hold, 2 out, 3 end
    std::int32_t Counter = 0;
};

// The banner made last, while it lives.
extern CTaviskSTGFacetHalfwayBest* HalfwayBestBanner;
