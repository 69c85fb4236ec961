/*
 * Starts the shared clip pointers off as on a drawn frame.
 */
#include "core/DrawClips.h"

const RECT* PlayFieldClip = &PlayFieldRect;
const RECT* HudPanelClip = &HudPanelRect;
const RECT* SkipDrawFlag = nullptr;
