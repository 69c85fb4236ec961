#pragma once

#include <cstdint>

class CByteReader;
class CByteWriter;

// Each heroine's level and experience, kept for the whole run and in system.dat. Slots 0..5
// belong to the six heroines; the others belong to none but are kept all the same, so the
// file keeps its size. How levels and experience change is the player ship's business.
constexpr int HeroineSlotCount = 30;

extern std::int32_t HeroineLevels[HeroineSlotCount];
extern std::int32_t HeroineExperience[HeroineSlotCount];

// Sets every level to 1 and every experience to 0, then, when `ok`, reads the 30 blocks;
// a level byte is sign-extended, and what the file lacks keeps those values.
void LoadHeroineLevels(CByteReader& in, bool ok);
// Levels keep their low 8 bits.
void SaveHeroineLevels(CByteWriter& out);
