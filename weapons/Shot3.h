#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

class CTaviskSTGPlayer;

// Heroine 0's screen-bomb beam: it sits on the ship for 300 frames, pierces every enemy it
// touches without a spark, flickers (two frames of four) and fades over its last 30 frames.
// While it exists heroine 0 and her options fire nothing. At most one is current.
class CTaviskSTGShot3 : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t BeamLayer = 7;
    static constexpr std::int32_t Life = 300;
    static constexpr std::int32_t FadeFrames = 30;
    static constexpr std::int32_t Power = 8;

    explicit CTaviskSTGShot3(CTaviskSTGPlayer& ship);
    // Clears Current however the beam ends.
    ~CTaviskSTGShot3() override;
    // Follows the ship; no step and no area check.
    void Move() override;
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;
    void SpawnHitSpark() override {}

    static CTaviskSTGShot3* Current;
    // The ship, held by serial: the beam stays where it is once she is gone.
    std::uint64_t ownerSerial;
    std::int32_t frame = 0;
    std::int32_t pictureWidth;
    std::int32_t pictureHeight;
    std::int32_t life = Life;
};

// Replaces the current beam with a new one for the ship, who blinks invincible for 360 frames.
void FireShot3(CTaviskSTGPlayer& ship);
