#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

class CTaviskSTGStage;

// The player's score and the stage clock above the HUD panel, for the whole stage. It beeps
// once for each of the last ten seconds and blinks the time-up picture once the clock is
// out. In a score-attack stage it first presents the time limit in the middle of the field
// (phases 0 to 3) and holds the stage's clock until it has moved into its corner. All of it
// runs in Draw, so its counting goes on when a frame is not drawn.
class CTaviskSTGFacetPartsTimeAndScore : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Running = 4;
    static constexpr std::int32_t BeepSeconds = 11; // seconds 10 down to 0

    // On layer 0; a score-attack stage holds its clock until the entrance is over.
    explicit CTaviskSTGFacetPartsTimeAndScore(CTaviskSTGStage& stage);
    void Draw(CFastPlane* target) override;

    // The clock's glyphs (m:ss) at a scale in 1/256, right edge at `right`; the width the
    // clock takes at that scale.
    void DrawClock(CFastPlane* target, std::int32_t right, std::int32_t top, std::int32_t scale,
                   std::int32_t opacity) const;
    std::int32_t ClockWidth(std::int32_t scale) const;

    CTaviskSTGStage* Stage;
    CFastPlane* TimeDigits = nullptr; // eleven glyphs: 0..9 and the colon
    std::array<bool, BeepSeconds> BeepPending;
    std::int32_t Phase = Running;
    std::int32_t Counter = 0;
    std::int32_t Blink = 0;

  private:
    // The clock's time, never below 0 whatever the stage holds.
    std::int32_t ShownTime() const;
};
