#pragma once

#include <cstdint>

class CTaviskSTGObjectBase;

// The effect types that SpawnParticleEffect makes.
namespace ParticleType {
constexpr std::int32_t Sparks = 1;            // p3: drift in pixels per frame to the left
constexpr std::int32_t HitChips = 3;          // a shot's hit, an absorbed or cancelled bullet
constexpr std::int32_t PlayerHitChips = 4;    // the player hit
constexpr std::int32_t MuzzleCrosses = 5;     // the ship's muzzle
constexpr std::int32_t StarScatter = 99;      // the player hit
constexpr std::int32_t BossExplosion = 10000; // p3, p4: the dying enemy's width and height
} // namespace ParticleType

// Makes the effect of a type centred on (x, y); null for a type not listed above. The
// effect is in no layer: the caller moves it to one.
CTaviskSTGObjectBase* SpawnParticleEffect(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t p3,
                                          std::int32_t p4);

// Loads the spark, chip and star pictures and the explosion pictures ahead of play.
void PreloadParticleImages();
