#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The vulcan's muzzle flash at the ship's nose: two frames, then it ends. At most one
// exists; Current points at it while it does.
class CTaviskSTGParticleVulcanFire : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t FlashLayer = 6;

    explicit CTaviskSTGParticleVulcanFire(std::int32_t heroine);
    // Clears Current however the flash ends, also when a scene's teardown kills it.
    ~CTaviskSTGParticleVulcanFire() override;
    void Draw(CFastPlane* target) override;

    static CTaviskSTGParticleVulcanFire* Current;
    std::int32_t firstPicture;
    std::int32_t frame = 0;
};
