#pragma once

#include <array>
#include <cstdint>

class CFastPlane;
class CTaviskSTGObjectBase;

// The ghost trail that follows the ship after a speed upgrade: the ship's last 16
// positions, three of them drawn as fading ghosts of its current picture for 60 frames.
class CTaviskSTGAfterImages {
  public:
    static constexpr std::int32_t PointCount = 16;
    static constexpr std::int32_t Lifetime = 60;

    CTaviskSTGAfterImages();
    // One drawn frame: records the ship's position unless paused, then draws the ghosts.
    // False once the trail has run out and is to be deleted.
    bool Draw(CFastPlane* target, const CTaviskSTGObjectBase& ship);
    // 128 while young, then falling to 0 at the end.
    std::int32_t Opacity() const;

    struct Point {
        std::int32_t x;
        std::int32_t y;
    };
    std::int32_t writeIndex = 0;
    std::array<Point, PointCount> points{};
    std::int32_t age = 0;
};
