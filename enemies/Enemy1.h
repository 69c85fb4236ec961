#pragma once

#include <cstdint>

#include "enemies/EnemyBase.h"

// Products with the cosine table's values (scaled by 65536): truncating toward zero, or
// shifted (an arithmetic shift, rounding toward minus infinity).
inline std::int32_t ScaledByTable(std::int64_t tableValue, std::int64_t factor) {
    return static_cast<std::int32_t>(tableValue * factor / 65536);
}
inline std::int32_t ShiftedByTable(std::int64_t tableValue, std::int64_t factor) {
    return static_cast<std::int32_t>((tableValue * factor) >> 16);
}
// The bob shared by the capsules and the bobbing pattern: 24 pixels about baseY, one wave
// every 256 pixels of x.
std::int32_t SineWaveY(std::int32_t x, std::int32_t baseY);

// The ordinary enemy: formations and many boss projectiles. Its maker chooses a pattern
// number right after construction; SetPattern sets up position, speed, direction and
// parameters for it, and Update and Move run the pattern's rule and path every frame.
//
// Patterns keep their progress in the base's generic fields (state, counter, params) and
// in phase. Angles are in the cosine table's 512 steps; "shifted" products are divided by
// an arithmetic shift of 16, all others by 65536 truncating toward zero.
//
// Path families by pattern: 2-5 circle around a centre that moves (params[2], params[3]
// the centre, params[4] the radius); 10-13 wave about a line (params[0] the amplitude,
// params[1] the line); 16-18 timed slides driven by params[1]; 40 and 45 orbit a moving
// centre (params[0], params[1]) at radius params[3], turning by params[2] a frame; 41 bobs
// about a moving point by sin params[2] x params[3], params[2] advancing by params[4].
class CTaviskSTGEnemy1 : public CTaviskSTGEnemyBase {
  public:
    // Every enemy made draws GameRand once here (the default set-up), before its maker's
    // own draws: replayed demos rely on that order.
    CTaviskSTGEnemy1(CFastPlane* const* frames, std::int32_t count);
    // A bonus picture (pattern 15, params[3] 1) destroyed by a player shot shows the
    // 20000-point target bonus.
    ~CTaviskSTGEnemy1() override;

    void Update(CTaviskSTGMain* main) override;
    void Move() override;

    // The pattern's set-up, then the whole picture as hit box and the animation restarted.
    // A pattern without a set-up of its own is the default: pattern 0, at the right edge
    // at a random height, 100 pixels per second to the left.
    void SetPattern(std::int32_t number, std::int32_t a, std::int32_t b, std::int32_t c);
    // A formation called in by code, not counted.
    CTaviskSTGEnemyBase* SpawnByCode(char c1, char c2);
    // Pictures 0, 1, 2, 1 for n frames each, counter running through 4n.
    void AnimatePingPong(std::int32_t& counter, std::int32_t n);
    // Adds the path's offset (circling) or rewrites the coordinate the slide drives.
    void PathOffset(std::int32_t& px, std::int32_t& py);
    // Speed from the scroll rate of lane params[0]; y = params[1] less the stage's vertical
    // offset, so the enemy travels with its scenery lane.
    void SpeedFromStageLayer();

    // Patterns that fire from their centre, and their makers, place by it.
    using CTaviskSTGEnemyBase::Centre;

    std::int32_t phase = 0; // start angle, orbit angle or travel time, by pattern

  private:
    // The set-up of a formation pattern (Enemy1Formations.cpp), or of a large enemy or
    // projectile (Enemy1LargePatterns.cpp); false for a number that is not theirs.
    bool SetUpFormation(std::int32_t a, std::int32_t b, std::int32_t c);
    bool SetUpLargePattern(std::int32_t a, std::int32_t b, std::int32_t c);
    // The pattern's own rule for this frame; each answers only for its own numbers. A
    // formation's rule gets the predicted point and returns true to fire an aimed bullet
    // from the centre; large enemies and projectiles make their own shots.
    bool RunFormationRule(std::int32_t p, std::int32_t q);
    void RunLargePatternRule();
    void DefaultSetUp();
};
