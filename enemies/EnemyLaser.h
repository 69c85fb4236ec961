#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectMove.h"

// The horizontal enemy beam of turrets and bosses. It is placed at its emitter and stays
// there: a thin warning line, a swell to full thickness, a hold and a shrink, on a
// timetable of four frame marks (ends of warning, swelling, hold, shrinking). Its picture's
// width is the beam's length and its height the full thickness; the beam is stretched to
// the current thickness about its centre line and drawn additively. Only the upper four
// fifths of the drawn beam hit.
//
// The whole life runs in Draw, which the layer pass calls on skipped frames too: Step does
// the logic every frame and only the pixels are suppressed by the empty clip. From the end
// of the warning every third frame is left out (the flicker); a frozen game holds the beam
// and draws it every frame. A laser without its picture has no size: it draws and hits
// nothing but still runs its timetable, so its maker sees it end.
//
// The maker keeps it (by serial: the registry may delete it first), reads whether it has
// finished, may delay its marks right after making it, may move its centre line every
// frame, and kills it; with killAtEnd it kills itself at its last mark. An ended laser
// stays parked above the field until then.
class CTaviskSTGEnemyLaser : public CTaviskSTGObjectMove {
  public:
    static constexpr std::array<std::int32_t, 4> DefaultMarks{30, 40, 80, 140};
    static constexpr std::int32_t WarningThickness = 6;
    static constexpr std::int32_t ParkedY = -50;

    // The beam reaches from the emitter at x its picture's width to the left (leftward) or
    // to the right, centred on y.
    CTaviskSTGEnemyLaser(std::int32_t x, std::int32_t y, bool leftward);

    void Draw(CFastPlane* target) override;
    // One frame of the timetable: counts, flickers, sounds, thickness, height and hit box.
    // True when the beam is to be drawn this frame.
    bool Step();

    // Adds frames to marks[first..3]; a first outside 0..3 changes nothing.
    void DelayMarks(std::int32_t first, std::int32_t frames);
    bool IsFinished() const { return counter >= marks[3]; }
    std::int32_t LastMark() const { return marks[3]; }

    std::int32_t soundStage = 0; // 1: the warning sound has played, 2: the firing sound too
    std::int32_t counter = 0;    // frames counted by Step; runs on after the end
    std::int32_t centreY;        // the beam's centre line; a maker may drag it
    std::array<std::int32_t, 4> marks = DefaultMarks;
    bool killAtEnd = false;
    std::int32_t flicker = 0;   // 0, 1, 2; the beam is left out at 2
    std::int32_t thickness = 0; // as last set by Step

  private:
    // The beam's thickness and sounds for the frame counted now.
    std::int32_t ThicknessNow(std::int32_t height);
};
