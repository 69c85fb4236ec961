#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/Plane.h"

// The title's light: a ball that sweeps across once, then loops around the title picture
// for ever, shedding falling cross sparks every second frame. Both pictures are drawn
// additively (they lie on black). Sparks are placed by the effects generator.
class CTaviskSTGTitleLights {
  public:
    CTaviskSTGTitleLights();
    // One frame: the sparks, the ball, then a new spark on every other frame.
    void Draw(CFastPlane* target);

    struct Spark {
        std::int32_t x = 0, y = 0;
        // Pixels per 64 frames of fall; 0 or less marks a free slot.
        std::int32_t speed = 0;
        std::int32_t age = 0;
        // 0..3 the first row of the spark sheet, 4..7 the second.
        std::int32_t cell = 0;
    };
    static constexpr int SparkSlots = 22;

    // -60 at first: the sweep takes frames -59..0, the loop starts at 15.
    std::int32_t frame = -60;
    bool sparkToggle = false;
    std::int32_t ballX = 0, ballY = 0;
    std::array<Spark, SparkSlots> sparks{};

  private:
    void DrawSparks(CFastPlane* target);
    void PlaceBall();
    void ShedSpark();

    CFastPlane ball;
    CFastPlane spark;
};
