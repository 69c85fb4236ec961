#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

// A short blinking marker where danger comes from: its twelve-frame animation three times,
// with twelve blank frames between, then it ends. It stands still while the game is paused.
class CTaviskSTGDangerBeacon : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t FrameCount = 12;
    static constexpr std::int32_t Lifetime = 60;

    // Centred in a cell of a 3 x 3 grid over the field, 1 top left to 9 bottom right; any
    // other cell counts as 1.
    explicit CTaviskSTGDangerBeacon(std::int32_t cell);
    // With its top-left corner at the point; a point off the field is kept just off it.
    CTaviskSTGDangerBeacon(std::int32_t x, std::int32_t y);
    void Update(CTaviskSTGMain* main) override;

    std::array<CFastPlane*, FrameCount> Frames{};
    std::int32_t Counter = 0;

  private:
    void LoadFrames();
};
