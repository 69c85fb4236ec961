#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

// The ship's death: seven bursts of one picture played over five slots that start 100 ms
// apart, each burst fading in and out over 400 ms. It runs on the main frame's frame
// milliseconds, so it takes the same time on slow and fast machines; the game over waits
// for it to end.
class CTaviskSTGPlayerExplosion : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t SlotCount = 5;
    static constexpr std::int32_t BurstCount = 7;
    static constexpr std::int32_t BurstMilliseconds = 400;
    static constexpr std::int32_t PictureId = 10;

    // Bursts around the ship's top-left (x, y).
    CTaviskSTGPlayerExplosion(std::int32_t x, std::int32_t y);
    void Draw(CFastPlane* target) override;
    // Every burst launched and every slot waiting or done.
    bool IsOver() const;

    std::int32_t burstsToLaunch = BurstCount;
    std::int32_t originX;
    std::int32_t originY;
    std::int32_t burstsLaunched = 0;
    // Milliseconds into the slot's burst; negative while it waits.
    std::array<std::int32_t, SlotCount> slotTimers{0, -100, -200, -300, -400};
    struct Position {
        std::int32_t x;
        std::int32_t y;
    };
    std::array<Position, SlotCount> slotPositions{};
};
