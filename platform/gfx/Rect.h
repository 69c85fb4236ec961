#pragma once

#include <algorithm>
#include <cstdint>

// Rectangles as the game passes them to planes: right and bottom are exclusive,
// so {0, 0, 640, 384} is 640 x 384 pixels. left >= right or top >= bottom is empty.
struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// A destination size for stretched blits.
struct SIZE {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

namespace platform {

inline bool IsEmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

inline RECT IntersectRect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

} // namespace platform
