#pragma once

#include <array>
#include <cstdint>

#include "weapons/ShotBase.h"

// The napalm shot the pet rocket drops: it flies forward trailing two puffs of flame and
// on an enemy dies into a strong blast.
class CTaviskSTGShotNapurmShot : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t Speed = 1400;
    static constexpr std::int32_t Power = 8;
    static constexpr std::int32_t NapalmLayer = 7;
    // A puff lives ages 0..PuffLife-1, then starts over from the shot.
    static constexpr std::int32_t PuffLife = 10;
    static constexpr std::int32_t Hidden = -9999;

    struct Puff {
        std::int32_t x = Hidden;
        std::int32_t y = Hidden;
        std::int32_t speed = 0;
        std::int32_t angle = 0; // cosine-table steps
        std::int32_t age = 0;
    };

    CTaviskSTGShotNapurmShot(std::int32_t centreX, std::int32_t centreY);
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;

    // Where a puff is drawn at its age.
    static std::int32_t PuffX(const Puff& p);
    static std::int32_t PuffY(const Puff& p);

    std::array<Puff, 2> puffs{};
};

// Loads the puff pictures once, then a napalm shot centred on (x, y).
void FireNapurmShot(std::int32_t x, std::int32_t y);
// Makes the next napalm shot load the puff pictures again.
void ForgetPuffPictures();
