#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// One start banner of a stage: after its wait it opens from the centre as a band across the
// whole field, holds, then narrows to nothing while it grows to the field's height. Its
// voice plays on its tenth frame. It stands still while the game is frozen. A missing or
// empty picture shows nothing but keeps its timeline.
class CTaviskSTGStageShowEffect : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Ended = 3;

    // On layer 3; `counter` below 0 waits that many frames; `sound` -1 plays none.
    CTaviskSTGStageShowEffect(std::int32_t imageId, std::int32_t centreX, std::int32_t centreY, std::int32_t counter,
                              std::int32_t sound);
    void Draw(CFastPlane* target) override;

    std::int32_t CentreX = 0;
    std::int32_t CentreY = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Zoom = 64; // in 1/64: how far the closing stretch grows the height
    std::int32_t Counter = 0;
    std::int32_t Phase = 0;
    std::int32_t Sound = -1;
};
