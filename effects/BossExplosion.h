#pragma once

#include <cstdint>

#include "core/ObjectBase.h"

// The explosion that runs while a large enemy dies: 16 bursts, one every 7 unpaused
// frames, scattered over the enemy's box. Each burst fires the revenge volley from the
// centre and plays the blast sound; the first 15 throw sparks, the last is a full
// explosion. It draws nothing itself, but runs its sequence in Draw, so on skipped frames
// too. The base's x is the done flag (0 running, 1 finished) that the dying enemy reads;
// once the last burst is over it is set on the next frame, paused or not. The enemy then
// kills it.
class CTaviskSTGBossExplosion : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t MinimumSize = 30;

    // A box below 30 x 30 counts as 30 x 30, so the sparks always have room.
    CTaviskSTGBossExplosion(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void Draw(CFastPlane* target) override;

    bool IsDone() const { return x != 0; }

    std::int32_t centreX;
    std::int32_t centreY;
    std::int32_t width;
    std::int32_t height;
    std::int32_t counter = 0;
};
