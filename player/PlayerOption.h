#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectMove.h"

class CFastPlane;
class CTaviskSTGPlayer;

// A companion that trails the ship along the path she has flown, on the position ring
// 12, 21 or 30 entries back by its index, and fires a shot of its own every 6 frames while
// the shot key is held. It touches nothing and nothing wears it down; the stage-clear exit
// fades it out, after which it still follows the ring unseen. Kill class 17, like the ship.
class CTaviskSTGPlayerOption : public CTaviskSTGObjectMove {
  public:
    static constexpr std::int32_t OptionLayer = 7;
    static constexpr std::int32_t FireInterval = 6;
    static constexpr std::int32_t FadeFrames = 30;
    static constexpr std::int32_t AnimationFrames = 30;
    // Ring entries back, by index.
    static constexpr std::array<std::int32_t, 3> RingDelays{12, 21, 30};
    static_assert(RingDelays.size() == 3);

    CTaviskSTGPlayerOption(const CTaviskSTGPlayer& ship, std::int32_t index);
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;
    std::int32_t GetKillClass() override;
    void StartFadeOut() { fadeCounter = FadeFrames; }

    // The two pictures of the ship's heroine.
    static std::int32_t FirstPictureId(std::int32_t heroine);

    std::int32_t fireTimer = 0;
    std::int32_t index;
    // The ship, held by serial: an option left without her does nothing.
    std::uint64_t ownerSerial;
    CFastPlane* frame0 = nullptr;
    CFastPlane* frame1 = nullptr;
    std::int32_t opacity = 255;
    std::int32_t fadeCounter = -1;
    std::int32_t animationCounter = 0;
};
