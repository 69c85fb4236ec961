#pragma once

#include <array>

#include "platform/gfx/Plane.h"

// The title menu's ranking screen: the five best score-attack scores of the 2-minute list,
// then, at every decide, of the other list. A page change tears the old title apart while
// its rows shrink away and lifts the new title in; the new rows then zoom in one after
// another. Cancel leaves. The menu keeps the page (frames, sub-state, page) and resets it
// before the screen opens; everything is drawn additively. Timing is in frames.
class CTaviskSTGRankingScreen {
  public:
    static constexpr int PlaceCount = 5;
    // Frames of a page change, and of a row's entrance.
    static constexpr int PageChangeFrames = 20;
    static constexpr int RowFrames = 24;

    // One frame onto the target. `page` is -1 before the first page, then 0 (the 2-minute
    // list) and 1 (the 5-minute list) in turn; `subState` 0 while the page changes, 1 while
    // it is shown. 1 once the player leaves with cancel, else 0.
    int Update(int& frames, int& subState, int& page, CFastPlane* target);

    // Loads the background and measures the widest row, once until Unload.
    void Load();
    // Gives the background back to the image cache.
    void Unload();

    int WidestRow() const { return widestRow; }
    // Drive the rows' entrance: row p zooms in over counter values 1..24.
    std::array<int, PlaceCount> RowCounters{};

  private:
    void DrawTitle(CFastPlane* target, int n, int m, bool twoMinutes);
    void DrawTitleSplit(CFastPlane* target, int n, int m, bool twoMinutes);
    void DrawRow(CFastPlane* target, int n, int m, bool twoMinutes, int place);

    // Held by the image cache.
    CFastPlane* background = nullptr;
    bool loaded = false;
    // The widest row in pixels at scale 1: label, score and a gap.
    int widestRow = 0;
};
