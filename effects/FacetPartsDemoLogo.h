#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The demo logo of an attract demo: after ten frames it slides in at the top right over 30
// frames while brightening, and stays. It gives its picture back when it goes.
class CTaviskSTGFacetPartsDemoLogo : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t SlideFrames = 30;

    // On layer 0.
    CTaviskSTGFacetPartsDemoLogo();
    ~CTaviskSTGFacetPartsDemoLogo() override;
    void Draw(CFastPlane* target) override;

    std::int32_t Counter = -10;
};
