#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

// Heroine 5's special: a wave that flies right through every enemy and wipes out the
// bullets it touches (not the lasers).
class CTaviskSTGShotSonicWave : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t WaveLayer = 5;
    static constexpr std::int32_t Speed = 1920;

    CTaviskSTGShotSonicWave(std::int32_t centreX, std::int32_t centreY);
    void Update(CTaviskSTGMain* main) override;
};

void FireSonicWave(std::int32_t x, std::int32_t y);
