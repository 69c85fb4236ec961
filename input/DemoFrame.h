#pragma once

#include <cstdint>

// One frame of a recorded demo.
struct DemoFrame {
    std::int32_t x;     // the player's x at the end of the previous frame
    std::int32_t y;     // the player's y at the end of the previous frame
    std::int32_t flags; // bit 0 shot, bit 1 power-up, bit 2 special, as the player reported them
    std::int32_t keys;  // buttons held at this frame's poll: bit i = button i (1..6), bit 7 = button 11

    bool operator==(const DemoFrame&) const = default;
};
