#pragma once

#include <cstdint>

#include "core/ObjectMove.h"

class CFastPlane;

// A capsule an enemy leaves when it dies: it drifts left on a gentle wave, blinking, until
// the ship's own 2 x 2 box touches it or it leaves the field. A power-up capsule moves the
// power-up cursor one step, a recovery capsule heals the ship. It hovers while a cut-in is
// shown.
class CTaviskSTGPowerUpCapsule : public CTaviskSTGObjectMove {
  public:
    static constexpr std::int32_t CapsuleLayer = 11;
    static constexpr std::int32_t Speed = 100;

    // Centred on (x, y), which also gives the wave's centre line; recovery makes a recovery
    // capsule.
    CTaviskSTGPowerUpCapsule(std::int32_t x, std::int32_t y, bool recovery);
    void Update(CTaviskSTGMain* main) override;

    CFastPlane* pictureA = nullptr;
    CFastPlane* pictureB = nullptr;
    std::int32_t baseY;
    std::int32_t counter = 0; // 0..3: two frames of each picture
    bool hovering = false;
};
