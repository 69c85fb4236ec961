#pragma once

#include "platform/gfx/Rect.h"

// The clip rectangles of every draw. On drawn frames PlayFieldClip and HudPanelClip point
// at their areas and SkipDrawFlag is null; the frame cycle points all three at the empty
// rectangle on skipped frames, so every blit clipped by them draws nothing while the
// update still runs. Code that draws may also test SkipDrawFlag to skip costly work, and
// full-screen blits pass it as their clip (null: the whole plane).
constexpr RECT PlayFieldRect{0, 0, 640, 384};
constexpr RECT HudPanelRect{0, 384, 640, 480};
constexpr RECT EmptyClipRect{0, 0, 0, 0};

extern const RECT* PlayFieldClip;
extern const RECT* HudPanelClip;
extern const RECT* SkipDrawFlag;

// The play field's size, which areas and screen tests are measured against.
constexpr int PlayFieldWidth = 640;
constexpr int PlayFieldHeight = 384;
