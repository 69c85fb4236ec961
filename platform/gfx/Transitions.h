#pragma once

#include <cstdint>

#include "platform/gfx/Plane.h"

// Transitions draw a source onto a target at (x, y) in one of these modes:
//   0 plain copy, 1 keyed copy, 2 blend at alpha, 3 keyed blend at alpha,
//   4 saturating add scaled by alpha. Any other mode draws nothing.
// Phases run from 0 (nothing shown) to 256 (the whole picture); outside that range
// they are clamped, so a phase of 0 or less draws nothing.

// The whole source mirrored left-right. The mirror is always complete: the phase only
// has to be above 0.
int MirrorBlitHorizontal(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                         std::uint8_t alpha);
// The whole source upside down, as above.
int MirrorBlitVertical(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                       std::uint8_t alpha);

// The picture appears in 16 x 16 cells, each growing from its centre.
int CellWipeBlit(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                 std::uint8_t alpha);

// Together these reveal the picture in 16-pixel vertical strips from both sides: the
// forward wipe grows the even strips from their left edges, the backward wipe the odd
// strips from their right edges.
int StripWipeForward(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                     std::uint8_t alpha);
int StripWipeBackward(CFastPlane* target, const CPlaneBase* source, int x, int y, int phase, int mode,
                      std::uint8_t alpha);

namespace platform::gfx {
// One draw in a transition mode (see above), with the usual blit arguments.
int BlitInMode(CFastPlane& target, const CPlaneBase* source, int x, int y, const RECT* sourceRect, const SIZE* size,
               const RECT* clip, int mode, std::uint8_t alpha);
} // namespace platform::gfx
