#pragma once

#include <cstdint>
#include <string>

// The six heroines: data folders, shield rows, and the rules by which levels and
// experience change. The stored levels and experience themselves live in
// save/HeroineLevels.h, which keeps them in system.dat.
constexpr std::int32_t HeroineCount = 6;
constexpr std::int32_t MaxTableLevel = 20;

// "GameData/Data-<name>/" for 0..5, empty for any other index.
std::string GetHeroineDataFolder(std::int32_t heroine);
bool HeroineHasDataFolder(std::int32_t heroine);
// The folder's name alone ("Lumi"); empty for a bad index. Demo files, the stage's panel
// picture and the ending are named with it.
std::string GetHeroineName(std::int32_t heroine);

// Stored level; 1 for a bad index.
std::int32_t GetHeroineLevel(std::int32_t heroine);
// Stored experience; 0 for a bad index.
std::int32_t GetHeroineExp(std::int32_t heroine);
// Twice the stored level when above 0, else 1; 10000 for a bad index.
std::int32_t GetExpToNextLevel(std::int32_t heroine);
// Row 0 for heroine 1, row 2 for heroine 5, row 1 otherwise; the level is clamped to 0..20.
std::int32_t GetMaxShield(std::int32_t heroine, std::int32_t level);
// 20 for a negative level, else the table entry of the level capped at 20.
std::int32_t MaxLifeForLevel(std::int32_t level);
