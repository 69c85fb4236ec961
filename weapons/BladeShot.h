#pragma once

#include <array>
#include <cstdint>

#include "weapons/ShotBase.h"

class CTaviskSTGPlayer;

// Heroine 5's blade: sits on the ship for two frames at its bottom, middle or top and
// cuts through every enemy it touches.
class CTaviskSTGShotBladeShot : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t BladeLayer = 5;
    static constexpr std::int32_t Life = 2;
    static constexpr std::int32_t Bottom = 0;
    static constexpr std::int32_t Middle = 1;
    static constexpr std::int32_t Top = 2;
    // The variants in firing order, indexed by the blade position.
    static constexpr std::array<std::int32_t, 12> Order{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    static_assert(Order.size() == 12);

    CTaviskSTGShotBladeShot(CTaviskSTGPlayer& ship, std::int32_t variant);
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;

    // Where the next blade goes in Order, 0..11.
    static std::int32_t Position;

    std::int32_t life = Life;
    std::int32_t variant;

  private:
    void Attach();
    CTaviskSTGPlayer& ship;
};

// Fills the blade pictures (by counter and variant) once; forgetting them makes the next
// blade load them again.
void LoadBladeShotImages();
void ForgetBladeShotImages();
// The next blade of the cycle on the ship.
void FireBladeShot(CTaviskSTGPlayer& ship);
