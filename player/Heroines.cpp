/*
 * Answers questions about a heroine from constant tables and from the stored levels and
 * experience. Names, folders and stored values check the index first and give a fallback for a bad
 * one, while the shield and life limits take the level as an argument and clamp it to the tables.
 * Nothing here changes the stored values.
 */
#include "player/Heroines.h"

#include <algorithm>
#include <array>

#include "save/HeroineLevels.h"

namespace {

// Indexed by heroine.
constexpr std::array<const char*, HeroineCount> HeroineNames{"Lumi",  "Wenna", "Oskra",
                                                             "Verel", "Drusa", "Teyla"};
static_assert(HeroineNames.size() == HeroineCount);

constexpr const char* FolderPrefix = "GameData/Data-";

// Indexed by level 0..20.
constexpr std::array<std::int32_t, MaxTableLevel + 1> MaxLifeByLevel{
    20, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64, 66, 68, 70, 72, 74, 76, 78, 80};
static_assert(MaxLifeByLevel.size() == 21);

// Indexed by shield row, then level 0..20.
constexpr std::array<std::array<std::int32_t, MaxTableLevel + 1>, 3> MaxShieldByLevel{{
    {40, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 132, 136, 140, 144, 148, 152, 156, 160},
    {50, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 165, 170, 175, 180, 185, 190, 195, 200},
    {60, 60, 72, 84, 96, 108, 120, 132, 144, 156, 168, 180, 192, 198, 204, 210, 216, 222, 228, 234, 240},
}};
static_assert(MaxShieldByLevel.size() == 3);

bool IsHeroine(std::int32_t heroine) {
    return heroine >= 0 && heroine < HeroineCount;
}

std::int32_t ClampLevel(std::int32_t level) {
    // Stored levels may pass the end of the tables; level 25 then reads the entry for 20.
    return std::clamp(level, 0, MaxTableLevel);
}

} // namespace

std::string GetHeroineName(std::int32_t heroine) {
    return IsHeroine(heroine) ? HeroineNames[heroine] : "";
}

std::string GetHeroineDataFolder(std::int32_t heroine) {
    // Heroine 0 gives "GameData/Data-Lumi/"; the closing slash lets callers append a file name
    // directly.
    return IsHeroine(heroine) ? std::string(FolderPrefix) + HeroineNames[heroine] + "/" : std::string();
}

bool HeroineHasDataFolder(std::int32_t heroine) {
    return !GetHeroineDataFolder(heroine).empty();
}

std::int32_t GetHeroineLevel(std::int32_t heroine) {
    return IsHeroine(heroine) ? HeroineLevels[heroine] : 1;
}

std::int32_t GetHeroineExp(std::int32_t heroine) {
    return IsHeroine(heroine) ? HeroineExperience[heroine] : 0;
}

std::int32_t GetExpToNextLevel(std::int32_t heroine) {
    if (!IsHeroine(heroine)) return 10000;
    const std::int32_t level = HeroineLevels[heroine];
    // Level 6 costs 12 experience. Level 0 would cost nothing by the same rule, so it costs 1
    // instead.
    return level > 0 ? 2 * level : 1;
}

std::int32_t GetMaxShield(std::int32_t heroine, std::int32_t level) {
    // A bad heroine index is not rejected but reads the middle row. At level 6 the three rows hold
    // 80, 100 and 120.
    const std::size_t row = heroine == 1 ? 0 : heroine == 5 ? 2 : 1;
    return MaxShieldByLevel[row][ClampLevel(level)];
}

std::int32_t MaxLifeForLevel(std::int32_t level) {
    // A negative level gives the same 20 as the table's entry for level 0.
    return level < 0 ? 20 : MaxLifeByLevel[ClampLevel(level)];
}
