#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// Heroine 2's pet rocket: it darts forward from the ship, stops, shields against the
// bullets it touches and drops napalm shots, then fades out. Not a shot: it hits no enemy.
class CTaviskSTGShotTibbetRocket : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t RocketLayer = 7;
    static constexpr std::int32_t DartFrames = 12;
    static constexpr std::int32_t FadeFrom = 48;
    static constexpr std::int32_t LifeFrames = 60;

    // Centred on the ship's centre (x, y); shipWidth is the ship picture's width.
    CTaviskSTGShotTibbetRocket(std::int32_t x, std::int32_t y, std::int32_t shipWidth);
    // All its behaviour runs here, once per frame.
    void Draw(CFastPlane* target) override;

    // The rocket's opacity at a frame.
    static std::int32_t Opacity(std::int32_t frame);

    std::int32_t frame = 0;
    std::int32_t targetX = 0;
    std::int32_t startX = 0;
    std::int32_t baseY = 0;
};
