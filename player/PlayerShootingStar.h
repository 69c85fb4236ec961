#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

class CTaviskSTGPlayer;

// Four short streaks that stream back from the ship's tail while she can be steered.
// Kill class 17, like the ship: it lives as long as she does.
class CTaviskSTGParticlePlayerShootingStar : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t StreakCount = 4;
    static constexpr std::int32_t PictureId = 6;
    static constexpr std::int32_t CellSize = 5;
    static constexpr std::int32_t Unset = -9999;

    explicit CTaviskSTGParticlePlayerShootingStar(CTaviskSTGPlayer* owner);
    void Draw(CFastPlane* target) override;
    std::int32_t GetKillClass() override;

    struct Streak {
        std::int32_t x;
        std::int32_t y;
        std::int32_t age;
        std::int32_t length;
        std::int32_t frame; // 0..3
        std::int32_t row;   // 0..1
    };
    // Null once the ship is gone: then nothing is drawn.
    CTaviskSTGPlayer* owner;
    bool shown = false;
    std::array<Streak, StreakCount> streaks{};
};
