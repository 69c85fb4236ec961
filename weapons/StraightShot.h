#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

// A shot that flies straight from its centre point, drawn additively in layer 7, met by
// solid scenery and hit by enemies with its whole picture; it dies on the first enemy it
// touches. The vulcan, swing and shot-gun shots differ only in picture, speed and power.
class CTaviskSTGShotStraight : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t ShotLayer = 7;

    // Null pictures make a shot without size; it still flies.
    CTaviskSTGShotStraight(CFastPlane* picture, std::int32_t centreX, std::int32_t centreY,
                           std::int32_t degrees, std::int32_t pixelsPerSecond);
    void Update(CTaviskSTGMain* main) override;
};
