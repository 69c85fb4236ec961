#pragma once

#include <cstdint>

#include "enemies/EnemyBase.h"

class CTaviskSTGEnemyLaser;

// The turret: a medium enemy that glides in at 45 degrees from above or below to a post
// near one of the field's corners, settles, performs one action, pauses and drives off
// sideways. The variant (0..11, kept in the pattern field) is a group (v / 4: 0 a laser,
// 1 a salvo of missiles, 2 three four-way spreads) and a corner (v % 4: 0 upper right,
// 1 lower right, 2 upper left, 3 lower left). Turrets on the right fire to the left and
// leave to the right; those on the left the other way round.
//
// state is the step of the sequence (0 glide, 1 settle, 2 act, 3 pause, 4 leave), counter
// the frames of the action, params[0] the waits and params[1] the glide. Everything else
// (hit points, score, death, flash, animation) is the enemy base's. Killing the turret
// kills its laser with it.
class CTaviskSTGEnemy2 : public CTaviskSTGEnemyBase {
  public:
    static constexpr std::int32_t Variants = 12;
    static constexpr std::int32_t GlideFrames = 30; // the glide runs t = 0..30
    static constexpr std::int32_t WaitFrames = 25;  // settling, and the pause after the action

    // Medium, with a power-up capsule.
    CTaviskSTGEnemy2(CFastPlane* const* frames, std::int32_t count);

    void Kill() override;
    void Update(CTaviskSTGMain* main) override;

    // Puts the turret at the start of its glide; a variant outside 0..11 leaves it where
    // it is, without movement or action.
    void SetVariant(std::int32_t v);
    // One frame of the action.
    void Act();
    bool IsActDone() const;
    void KillLaser();
    // The laser this turret fired, or null (none yet, or gone).
    CTaviskSTGEnemyLaser* Laser() const;

  private:
    std::uint64_t laserSerial = 0; // the registry may delete the laser first at a scene's end
};
