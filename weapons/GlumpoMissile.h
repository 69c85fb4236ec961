#pragma once

#include <array>
#include <cstdint>

#include "weapons/ShotBase.h"

// Heroine 3's sub weapon: a mascot that flies out on a diagonal, turns to fly straight ahead
// once it is 40 pixels right of its launch point, trailing two puffs; on the first enemy it
// touches it leaves a blast and tumbles out of the field, hitting nothing more.
class CTaviskSTGShotGlumpoMissile : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t MissileLayer = 7;
    static constexpr std::int32_t LaunchSpeed = 300;
    static constexpr std::int32_t CruiseSpeed = 700;
    static constexpr std::int32_t FallSpeed = 200;
    static constexpr std::int32_t Power = 2;
    static constexpr std::int32_t TurnDistance = 40;
    static constexpr std::int32_t AnimationFrames = 18;
    static constexpr std::int32_t PuffFrames = 20;
    // launchX once turned, animationCounter once fallen.
    static constexpr std::int32_t Done = 0x1000000;
    static constexpr std::int32_t NoPuff = -16777216;

    // Top-left at (x, y); up or down, steep or not.
    CTaviskSTGShotGlumpoMissile(std::int32_t x, std::int32_t y, bool steep, bool up);
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;
    // Killed by an enemy it falls instead, leaving its blast; any other kill ends it.
    void Kill() override;

    bool Fallen() const { return animationCounter > AnimationFrames; }

    struct Puff {
        std::int32_t x;
        std::int32_t y;
        std::int32_t speed;
        std::int32_t angle; // cosine-table steps
        std::int32_t age;
    };
    std::int32_t launchX;
    std::int32_t animationCounter = 0;
    std::array<Puff, 2> puffs{};
};

// By the GlumpoMissile counter: none, one up and one down, or those and a steep pair.
void FireGlumpoMissiles(std::int32_t x, std::int32_t y);
