#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"
#include "platform/gfx/Plane.h"

class CTaviskSTGStage;

// The end screen of a score-attack run: the heading flies together and rises away, the
// mode's caption drops in, the top 5 as it stood before the run slides in row by row, and
// then either the player's score takes its place (the lower records move down a row, the
// fifth leaves) or the rows pack down under an "out of ranking" notice. The new score or
// the notice then pulses for good. Phase 4 is that steady end.
//
// Making it stores the run: the minute-mark bests, the place in the mode's top 5 (once per
// stage) and, for a 2-minute run of 500,000 points or more, the opening of the 5-minute
// mode.
class CTaviskSTGFacetTimeUpResult : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Places = 5;
    static constexpr std::int32_t NotRanked = 99;
    static constexpr std::int32_t Steady = 4;
    static constexpr std::int32_t OpenLongModeScore = 500000;

    // On layer 0.
    explicit CTaviskSTGFacetTimeUpResult(CTaviskSTGStage& stage);
    void Draw(CFastPlane* target) override;

    // A plane eight digits wide (digits of the panel's number picture) with the value
    // right-aligned, keyed black; its size.
    void BuildNumberPlane(CFastPlane& plane, std::int32_t value, std::int32_t& width, std::int32_t& height) const;

    CFastPlane* Heading = nullptr;
    CFastPlane* ModeCaption = nullptr;
    CFastPlane* OutOfRankCaption = nullptr;
    std::int32_t MaxRowWidth = 0;
    std::int32_t MaxRowHeight = 0;
    std::int32_t PulseAngle = 0; // cosine-table steps
    std::array<CFastPlane*, Places> RankLabels{};
    std::int32_t RowX = 0;
    std::array<std::int32_t, Places> RowY{};
    std::array<std::int32_t, Places> RowTargetY{};
    std::array<std::int32_t, Places> RowCounter{};
    std::int32_t Place = NotRanked;
    std::int32_t Score = 0;
    std::int32_t PackedTop = 0;
    std::array<CFastPlane, Places> RecordPlanes;
    std::array<std::int32_t, Places> Records{};
    std::array<std::int32_t, Places> RecordWidths{};
    std::array<std::int32_t, Places> RecordHeights{};
    CFastPlane ScorePlane;
    std::int32_t ScoreWidth = 0;
    std::int32_t ScoreHeight = 0;
    std::int32_t Phase = 0;
    std::int32_t Counter = 0;

  private:
    void DrawRows(CFastPlane* target, std::int32_t s);
    // Centre of the gap between the mode caption and the packed rows.
    std::int32_t GapCentreY() const;
    void DrawPulsing(CFastPlane* target, const CFastPlane* picture, std::int32_t width, std::int32_t height,
                     std::int32_t centreX, std::int32_t centreY, std::int32_t amplitude);
};
