#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

class CTaviskSTGPlayer;

// The flash of a taken power-up: twelve pictures added over the ship's centre, one a frame,
// then it ends.
class CTaviskSTGPlayerPowerUpEffect : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t FrameCount = 12;
    static constexpr std::int32_t FirstPicture = 140;
    static constexpr std::int32_t EffectLayer = 5;

    explicit CTaviskSTGPlayerPowerUpEffect(const CTaviskSTGPlayer& ship);
    void Draw(CFastPlane* target) override;

    // Brings the twelve pictures into the image cache ahead of play.
    static void LoadPictures();

    // The ship, held by serial: the effect ends once she is gone.
    std::uint64_t ownerSerial;
    std::int32_t frame = -1;
};

// Loaded once while the start-up logo runs: the blasts' pictures and the power-up flash.
void PreloadPlayerEffects();
