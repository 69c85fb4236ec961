#pragma once

#include <cstdint>

#include "platform/rand/Rand.h"

// The game's two random streams.
//  GameRand   re-seeded with 100 at every play start and stage load, drawn only by the enemy
//             factory, ordinary enemies and two boss behaviours: demos replay it exactly.
//  SystemRand seeded once from the tick count; everything else (effects, menus, the turret's
//             missiles, the ranking password) draws from it, so it differs from run to run.
extern CRand GameRand;
extern CRand SystemRand;

// Seeds SystemRand from the tick count; the program entry calls it once.
void SeedSystemRand();

// One word of the generator modulo n. A range of 0 or less (a size that came out empty)
// answers 0, but the word is still drawn, so the rest of the sequence stays the same.
std::uint32_t RandomBelow(CRand& generator, std::int64_t n);

// RandomBelow(SystemRand, n).
std::uint32_t SystemRandom(std::int64_t n);
