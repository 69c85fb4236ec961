#pragma once

#include <array>
#include <cstdint>

#include "weapons/ShotBase.h"

class CTaviskSTGPlayer;

// Heroine 1's barriers, her option slot: one or two shields that orbit the ship at 65
// pixels, a turn in about 43 frames, pierce the enemies they touch and break the bullets
// (not the lasers). At barrier level 3 they change picture and side 0 gives the ship a
// shield point every 121 frames while she is shown plainly. They last until the level
// changes; the stage-clear exit fades them out.
class CTaviskSTGRotateBarrier : public CTaviskSTGShotBase {
  public:
    static constexpr std::int32_t BarrierLayer = 7;
    static constexpr std::int32_t Radius = 65;
    static constexpr std::int32_t TurnPerFrame = 12;
    static constexpr std::int32_t RegenerationFrames = 120;
    static constexpr std::int32_t FadeFrames = 30;
    static constexpr std::int32_t Power = 4;

    CTaviskSTGRotateBarrier(const CTaviskSTGPlayer& ship, std::int32_t side);
    // Forgets itself in Barriers however it ends.
    ~CTaviskSTGRotateBarrier() override;
    void Update(CTaviskSTGMain* main) override;
    void Draw(CFastPlane* target) override;
    // The picture of level 3, and its regeneration from the start.
    void Strengthen();
    void StartFadeOut() { fadeCounter = FadeFrames; }

    // By side; null where there is none.
    static std::array<CTaviskSTGRotateBarrier*, 2> Barriers;
    // The orbit's angle in cosine-table steps, shared by both sides; side 1 sits opposite.
    static std::int32_t SharedAngle;

    std::int32_t side;
    std::int32_t fadeCounter = -1;
    // The ship, held by serial: a barrier left without her stands still.
    std::uint64_t ownerSerial;
    std::int32_t regeneration = 0;
    std::int32_t opacity = 255;
};

// Keeps the level (the barrier upgrade counter) and makes the barriers match it: none at 0,
// side 0 at 1, both from 2, both strengthened at 3. A level above 3 is only kept. The ship
// is the one new barriers orbit; without one none is made.
void SetRotateBarrierLevel(const CTaviskSTGPlayer* ship, std::int32_t level);
void FadeOutRotateBarriers();
