#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

// A bonus announcement at the right edge of the field: it slides in while brightening and
// plays its jingle, pays its points into the player's score on the frame it stops, holds,
// then rises 30 pixels while fading and ends. Its state machine runs in Draw, so it
// advances on skipped frames too; while the game is paused it stands still.
//
// Banners stack in six rows from the top of the field. A banner holds its row until it
// starts to fade (a new banner may then take it), or until it is destroyed; with all six
// taken it uses a seventh row at the bottom edge and holds none.
//
// The base's x is the state (0 sliding in, 1 holding, 2 fading, 3 ending) and its y the
// frame counter of the state.
class CTaviskSTGShowBonus : public CTaviskSTGObjectBase {
  public:
    // Kinds; any other number is taken as the technical bonus.
    static constexpr std::int32_t Technical = 0;
    static constexpr std::int32_t NoMiss = 1;
    static constexpr std::int32_t Target = 2;
    static constexpr std::int32_t RowCount = 6;

    CTaviskSTGShowBonus(std::int32_t kind, std::int32_t value);
    ~CTaviskSTGShowBonus() override;
    void Draw(CFastPlane* target) override;
    void FreeRow();

    std::int32_t State() const { return x; }

    std::int32_t startX = 0; // centre x at the start of the slide
    std::int32_t endX = 0;   // centre x where it stops
    std::int32_t rowY = 0;   // top of its row
    std::int32_t rowBottom = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool soundPlayed = false;
    std::int32_t kind = Technical;
    std::int32_t value = 0;
};

// The rows' banners, row 0 at the top; null is a free row.
extern std::array<CTaviskSTGShowBonus*, CTaviskSTGShowBonus::RowCount> BonusBannerRows;

// Shows a banner of the kind that pays `value` points.
void ShowBonusBanner(std::int32_t kind, std::int32_t value);
