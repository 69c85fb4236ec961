#pragma once

#include <cstdint>

#include "weapons/Shot2Blast.h"

// The burst a mascot missile leaves where it hit: twelve frames of its own pictures, weaker
// than a bomb's blast, hitting every enemy it covers on every frame.
class CTaviskSTGShotGlumpoMissileBlast : public CTaviskSTGShot2Blast {
  public:
    static constexpr std::int32_t Power = 2;

    CTaviskSTGShotGlumpoMissileBlast(std::int32_t centreX, std::int32_t centreY);
};

// Fills the blast's frames once; forgetting them makes the next blast load them again.
void LoadGlumpoBlastImages();
void ForgetGlumpoBlastImages();
