#pragma once

#include <cstdint>

#include "weapons/ShotBase.h"

// What the shots that rebound from solid scenery share: solid scenery reports them (kind 4)
// instead of stopping them, and the edge its box crossed is noted for the shot's next move.
// A horizontal edge (top or bottom) wins over a vertical one reported in the same frame.
class CTaviskSTGShotBouncing : public CTaviskSTGShotBase {
  public:
    // Top-left at (x, y).
    CTaviskSTGShotBouncing(std::int32_t x, std::int32_t y);
    void OnSolidHit(std::int32_t sceneryX, std::int32_t sceneryY, const RECT& sceneryHit) override;

    bool horizontalEdge = false;
    bool verticalEdge = false;
    // Where the shot was before its last step.
    std::int32_t previousX;
    std::int32_t previousY;
};
