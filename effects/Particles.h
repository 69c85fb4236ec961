#pragma once

#include <array>
#include <cstdint>

#include "core/ObjectBase.h"

// The particle effects: short bursts of pieces drawn additively around a centre. Each does
// its whole frame in Draw, which the layer pass calls on every frame, skipped frames
// included: the pieces move, age and draw their random numbers there, and only the
// pixels are suppressed on a skipped frame (the clip globals are empty then). While the
// game is paused they stay drawn at their age. Every random number comes from SystemRand,
// so effects never change a replayed demo. Positions are those of the piece's top-left.

// The shared pictures, numbered image ids, all with the black key.
namespace ParticleImage {
constexpr std::int32_t ColorBall = 30;    // 20 x 20 cells: 8 columns of spin, 10 rows of age
constexpr std::int32_t Konpeitoh = 31;    // 6 x 6 cells: 2 columns, 4 rows of frame
constexpr std::int32_t CrossParticle = 6; // 5 x 5 cells: small and large, 4 rows of frame
constexpr std::int32_t StarRotate = 5;    // 10 x 10 cells: spin by column, direction by row
} // namespace ParticleImage

// Type 1: 32 sparks thrown out along a winding fan, spinning and ageing through their
// cells while the centre drifts left by `drift` pixels a frame. 15 frames.
class CTaviskSTGParticle1 : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t SparkCount = 32;
    static constexpr std::int32_t Lifetime = 15;
    struct Spark {
        std::int32_t maxRadius;
        std::int32_t angle; // 0..511
        std::int32_t frame; // 0..7
    };

    CTaviskSTGParticle1(std::int32_t x, std::int32_t y, std::int32_t drift);
    void Draw(CFastPlane* target) override;

    std::int32_t centreX;
    std::int32_t centreY;
    std::int32_t drift;
    std::int32_t age = 0;
    std::array<Spark, SparkCount> sparks{};
};

// Type 3: four chips flung out on an easing curve where a shot hits. 4 frames, the first
// in the bright column.
class CTaviskSTGParticle3 : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t PieceCount = 4;
    struct Piece {
        std::int32_t speed;
        std::int32_t angle;
        std::int32_t frame; // 0..3
    };

    CTaviskSTGParticle3(std::int32_t x, std::int32_t y);
    void Draw(CFastPlane* target) override;

    std::int32_t centreX;
    std::int32_t centreY;
    std::int32_t age = 0;
    std::array<Piece, PieceCount> pieces{};
};

// Type 4: 32 chips bursting from the hit player. A chip whose own travel reaches 80 pixels
// is reborn on the circle of radius 80 around the centre, heading back inwards. 30 frames,
// the last 9 in the dim column.
class CTaviskSTGParticle4 : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t PieceCount = 32;
    static constexpr std::int32_t Lifetime = 30;
    static constexpr std::int32_t RebirthRadius = 80;
    struct Piece {
        std::int32_t offsetX;
        std::int32_t offsetY;
        std::int32_t maxRadius;
        std::int32_t angle; // any value; read modulo 512
        std::int32_t frame; // 0..3
    };

    CTaviskSTGParticle4(std::int32_t x, std::int32_t y);
    void Draw(CFastPlane* target) override;

    std::int32_t centreX;
    std::int32_t centreY;
    std::int32_t age = 0;
    std::array<Piece, PieceCount> pieces{};
};

// Type 5: ten crosses fanned out to the right at the ship's muzzle, five small and five
// large. 8 frames. Drawn on the whole target, not only the play field.
class CTaviskSTGParticle5 : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t PieceCount = 10;
    struct Piece {
        std::int32_t speed;
        std::int32_t angle; // 0..511
        std::int32_t frame; // 0..3
        std::int32_t large; // 0 or 1
    };

    CTaviskSTGParticle5(std::int32_t x, std::int32_t y);
    void Draw(CFastPlane* target) override;

    std::int32_t age = 0;
    std::int32_t centreX;
    std::int32_t centreY;
    std::int32_t baseAngle = 0;
    std::int32_t spread = 60;
    std::array<Piece, PieceCount> pieces{};
};

// Type 99: ten spinning stars scattered from the hit player, shrinking and fading over
// their last 15 frames. 30 frames.
class CTaviskSTGStarScatter : public CTaviskSTGObjectBase {
  public:
    static constexpr std::int32_t StarCount = 10;
    static constexpr std::int32_t Lifetime = 30;
    struct Star {
        std::int32_t angle;
        std::int32_t distance;
    };

    CTaviskSTGStarScatter(std::int32_t x, std::int32_t y);
    void Draw(CFastPlane* target) override;

    std::array<Star, StarCount> stars{};
    std::int32_t originX;
    std::int32_t originY;
    std::int32_t cellWidth;
    std::int32_t cellHeight;
    std::int32_t age = 0;
};
