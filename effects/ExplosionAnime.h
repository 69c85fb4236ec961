#pragma once

#include <cstdint>

#include "core/ObjectMove.h"

// The explosion of a small or medium enemy: the 12 pictures of the explosion strip, each
// centred on the point and shown for one unpaused frame, drifting left with the scenery,
// over a spark burst of its own. It sits in layer 8, drawn additively, and collides with
// nothing.
class CTaviskSTGExplosionAnime1 : public CTaviskSTGObjectMove {
  public:
    static constexpr std::int32_t FrameCount = 12;

    CTaviskSTGExplosionAnime1(std::int32_t x, std::int32_t y);
    void Update(CTaviskSTGMain* main) override;

    std::int32_t frame = -1;
    std::int32_t centreX;
    std::int32_t centreY;
    std::int32_t drift = 0; // pixels per frame, the stage's scroll speed
};

// Loads the 12 explosion pictures (image ids 84 to 95, black key) ahead of the first
// explosion.
void PreloadExplosionFrames();
