/*
 * Builds and runs short-lived bursts of small pictures. Each constructor rolls the pieces' angles,
 * distances and cells; Draw then works out the positions from those values and one shared age.
 * Draw tests the age first and calls Kill once the effect is over; otherwise it paints, then adds
 * one to the age unless the game is paused. Fractions are 16-bit fixed point, with 65536 as one.
 */
#include "effects/Particles.h"

#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"

namespace {

std::int32_t R(std::int32_t n) {
    return static_cast<std::int32_t>(SystemRandom(n));
}

// Angles are steps of the 512-step circle.
std::int32_t Wrap(std::int32_t angle) {
    // The mask also brings negative angles into 0..511: -1 becomes 511, where % would leave -1.
    return angle & (CosineSteps - 1);
}

// The piece's travel along an angle, scaled by r / 65536; >> rounds toward minus infinity.
std::int32_t TravelX(std::int32_t angle, std::int32_t r) {
    // The product must fit 32 bits, so r has to stay below 32768; the callers here pass at most a
    // few hundred.
    return (CosineOfStep(angle) * r) >> 16;
}
std::int32_t TravelY(std::int32_t angle, std::int32_t r) {
    return (SineOfStep(angle) * r) >> 16;
}

void AddCell(CFastPlane* target, const CFastPlane* picture, std::int32_t x, std::int32_t y, const RECT& cell,
             const RECT* clip) {
    if (target) target->AddBlit(picture, x, y, &cell, nullptr, clip);
}

CFastPlane* Picture(std::int32_t id) {
    return EffectHost().GetImage(id, false);
}

} // namespace

CTaviskSTGParticle1::CTaviskSTGParticle1(std::int32_t x, std::int32_t y, std::int32_t drift)
    : centreX(x), centreY(y), drift(drift) {
    image = Picture(ParticleImage::ColorBall);
    std::int32_t a = R(512);
    for (Spark& s : sparks) {
        // Each angle lies 0 to 63 steps past the last, so the sparks wind round the circle instead
        // of being placed independently.
        a = (a + R(64)) % 512;
        s.maxRadius = R(150);
        s.frame = R(8);
        s.angle = a;
    }
}

void CTaviskSTGParticle1::Draw(CFastPlane* target) {
    constexpr std::int32_t Cell = 20;
    if (age >= Lifetime) {
        Kill();
        return;
    }
    // Ten rows over 15 frames: age 7 gives row 4 and age 14 row 9. The column below adds up to
    // seven steps to the spark's starting cell and wraps at eight.
    const std::int32_t top = (age * 10 / Lifetime) * Cell;
    for (const Spark& s : sparks) {
        const std::int32_t r = s.maxRadius * age / Lifetime;
        const std::int32_t left = ((s.frame + age * 8 / Lifetime) % 8) * Cell;
        // The division truncates toward zero while TravelX rounds down, so -1.5 gives -1 here and
        // -2 there; swapping one for the other shifts pieces by a pixel.
        AddCell(target, image, centreX + CosineOfStep(s.angle) * r / 65536,
                centreY + SineOfStep(s.angle) * r / 65536, RECT{left, top, left + Cell, top + Cell},
                PlayFieldClip);
    }
    if (!IsGamePaused()) {
        centreX -= drift;
        ++age;
    }
}

CTaviskSTGParticle3::CTaviskSTGParticle3(std::int32_t x, std::int32_t y) : centreX(x), centreY(y) {
    image = Picture(ParticleImage::Konpeitoh);
    for (std::int32_t i = 0; i < PieceCount; ++i) {
        Piece& p = pieces[i];
        p.speed = R(25) + 25;
        p.frame = R(4);
        p.angle = R(128) + 128 * i;
    }
}

void CTaviskSTGParticle3::Draw(CFastPlane* target) {
    constexpr std::int32_t Cell = 6;
    if (age > 3) {
        Kill();
        return;
    }
    const std::int32_t left = age == 0 ? Cell : 0;
    // The angle runs from -128 to -32 steps, so the cosine climbs from 0 to about 0.92 and the
    // chip slows as it goes: a speed of 40 puts it at 0, 15, 28 and 36 pixels.
    const std::int32_t k = CosineOfStep(age * 32 - 128);
    for (const Piece& p : pieces) {
        const std::int32_t r = (p.speed * k) >> 16;
        AddCell(target, image, centreX + TravelX(p.angle, r), centreY + TravelY(p.angle, r),
                RECT{left, p.frame * Cell, left + Cell, p.frame * Cell + Cell}, PlayFieldClip);
    }
    StepIfNotPaused(age);
}

CTaviskSTGParticle4::CTaviskSTGParticle4(std::int32_t x, std::int32_t y) : centreX(x), centreY(y) {
    image = Picture(ParticleImage::Konpeitoh);
    std::int32_t a = R(512);
    for (Piece& p : pieces) {
        a = (a + R(64)) % 512;
        p.offsetX = 0;
        p.offsetY = 0;
        p.maxRadius = R(200) + 100;
        p.frame = R(4);
        p.angle = a;
    }
}

void CTaviskSTGParticle4::Draw(CFastPlane* target) {
    constexpr std::int32_t Cell = 6;
    if (age >= Lifetime) {
        Kill();
        return;
    }
    const std::int32_t left = Lifetime - age < 10 ? Cell : 0;
    for (Piece& p : pieces) {
        const std::int32_t r = p.maxRadius * age / Lifetime;
        const std::int32_t dx = TravelX(p.angle, r);
        const std::int32_t dy = TravelY(p.angle, r);
        // Only the chip's own travel is tested, without its offset. A chip that has gone too far
        // is moved below and not drawn on this frame.
        if (dx * dx + dy * dy < RebirthRadius * RebirthRadius) {
            AddCell(target, image, centreX + p.offsetX + dx, centreY + p.offsetY + dy,
                    RECT{left, p.frame * Cell, left + Cell, p.frame * Cell + Cell}, PlayFieldClip);
            continue;
        }
        // Reborn on the circle, heading back toward the centre within 64 steps either side.
        const std::int32_t a = R(512);
        p.offsetX = TravelX(a, RebirthRadius);
        p.offsetY = TravelY(a, RebirthRadius);
        p.angle = a - 256 + R(128) - 64;
        // The age is shared and not reset, so a chip reborn at age 15 with a radius of 120 is
        // already 64 pixels along its new path at age 16.
        p.maxRadius = R(200) + 100;
        p.frame = R(4);
    }
    StepIfNotPaused(age);
}

CTaviskSTGParticle5::CTaviskSTGParticle5(std::int32_t x, std::int32_t y) : centreX(x), centreY(y) {
    image = Picture(ParticleImage::CrossParticle);
    for (std::int32_t i = 0; i < PieceCount; ++i) {
        Piece& p = pieces[i];
        // A spread of 60 around angle 0 gives -60 to 59, which wraps to 452..511 and 0..59.
        p.angle = Wrap(R(2 * spread) + baseAngle - spread);
        p.speed = R(50) + 50;
        p.frame = R(4);
        p.large = i > 4 ? 1 : 0;
    }
}

void CTaviskSTGParticle5::Draw(CFastPlane* target) {
    constexpr std::int32_t Cell = 5;
    if (age > 7) {
        Kill();
        return;
    }
    const bool paused = IsGamePaused();
    for (Piece& p : pieces) {
        const std::int32_t r = p.speed * age / 8;
        // The whole target on drawn frames; SkipDrawFlag is the empty clip on skipped ones.
        AddCell(target, image, centreX + TravelX(p.angle, r), centreY + TravelY(p.angle, r),
                RECT{p.large * Cell, p.frame * Cell, p.large * Cell + Cell, p.frame * Cell + Cell},
                SkipDrawFlag);
        // The cell is stored, not derived from the age, so it has to be held here while paused.
        if (!paused) p.frame = (p.frame + 1) % 4;
    }
    if (!paused) ++age;
}

CTaviskSTGStarScatter::CTaviskSTGStarScatter(std::int32_t x, std::int32_t y) {
    image = Picture(ParticleImage::StarRotate);
    cellWidth = image ? image->Width() / 10 : 0;
    cellHeight = image ? image->Height() / 10 : 0;
    originX = x - cellWidth / 2;
    originY = y - cellHeight / 2;
    std::int32_t a = R(128);
    for (Star& s : stars) {
        s.angle = a;
        a = (a + R(64)) % 512;
        s.distance = R(100) + 150;
    }
}

void CTaviskSTGStarScatter::Draw(CFastPlane* target) {
    if (age >= Lifetime) {
        Kill();
        return;
    }
    const std::int32_t left = ((age * 10 / 24) % 10) * cellWidth;
    SIZE size{cellWidth, cellHeight};
    std::int32_t opacity = 255;
    // k is 15 at age 15, so the shrinking starts from full size and opacity 255; at age 29 one
    // fifteenth is left, with opacity 17.
    if (age > 14) {
        const std::int32_t k = Lifetime - age;
        size = SIZE{k * cellWidth / 15, k * cellHeight / 15};
        opacity = k * 255 / 15;
    }
    for (const Star& s : stars) {
        const std::int32_t px = originX + TravelX(s.angle, s.distance) * age / Lifetime;
        const std::int32_t py = originY + TravelY(s.angle, s.distance) * age / Lifetime;
        // The row shows the star turned along its direction.
        const std::int32_t row = (Wrap(-128 - s.angle) * 10 / 512) * cellHeight;
        const RECT cell{left, row, left + cellWidth, row + cellHeight};
        if (!target) continue;
        if (opacity < 255)
            target->AddBlitWithAlpha(image, px, py, static_cast<std::uint8_t>(opacity), &cell, &size,
                                     PlayFieldClip);
        else
            target->AddBlit(image, px, py, &cell, &size, PlayFieldClip);
    }
    StepIfNotPaused(age);
}
