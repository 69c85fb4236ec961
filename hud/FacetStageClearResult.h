#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

// The result panel of a cleared normal stage: the heading opens out of its underline, the
// shield and time bonuses slide in with their total, and the total is paid into the
// player's score 500 points every second frame, a sound with each payment; the panel holds,
// then slides out. Decide or cancel skips ahead (to the static panel, to the payment, to
// paying the whole rest at once, past the hold). Phase 9999 means done.
//
// Everything runs in Draw, so a frame that is not drawn still counts and pays.
class CTaviskSTGFacetStageClearResult : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t Done = 9999;
    static constexpr std::int32_t PointsPerPayment = 500;

    // shield and maxShield are the ship's (maxShield at least 1), timeLeft the stage clock
    // in frames. Nothing left counts as no bonus. On layer 0.
    CTaviskSTGFacetStageClearResult(std::int32_t shield, std::int32_t maxShield, std::int32_t timeLeft);
    // Gives the panel's pictures back: they are loaded again when the next stage is reset.
    ~CTaviskSTGFacetStageClearResult() override;
    void Draw(CFastPlane* target) override;

    std::int32_t ShieldRate = 200; // points per shield percent
    std::int32_t TimeRate = 200;   // points per second left
    std::int32_t ShieldPercent = 0;
    std::int32_t ShieldBonus = 0;
    std::int32_t SecondsLeft = 0;
    std::int32_t TimeBonus = 0;
    std::int32_t Total = 0; // points still to be paid
    // Heading (two parts), shield, time and total labels, underline, the three signs
    // (times, equals, plus), the digits, the seconds unit.
    std::array<CFastPlane*, 9> Pictures{};
    std::int32_t DigitWidth = 0;
    std::int32_t DigitHeight = 0;
    std::int32_t SignWidth = 0;
    std::int32_t SignHeight = 0;
    std::int32_t UnitWidth = 0;
    std::int32_t UnitHeight = 0;
    std::int32_t Phase = 0;
    std::int32_t Counter = 0;

  private:
    void DrawOpening(CFastPlane* target, std::int32_t t);
    // The heading on its way from the opening to its rest at the top (a of b done).
    void DrawHeading(CFastPlane* target, std::int32_t a, std::int32_t b);
    void DrawClosingHeading(CFastPlane* target, std::int32_t t);
    // The bonus rows and the total, slid in by t of n.
    void DrawNumbers(CFastPlane* target, std::int32_t t, std::int32_t n);
};

// The first picture of the panel; the nine follow one another.
inline constexpr std::int32_t StageClearFirstImage = 248;
inline constexpr std::int32_t StageClearImageCount = 9;
