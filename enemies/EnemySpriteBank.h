#pragma once

#include <array>
#include <cstdint>
#include <string>

class CFastPlane;
class CTaviskSTGImageCache;

// Enemy pictures by kind (the first character of an enemy code, 0..35), variant (0..9)
// and slot (0..7): slot 2f is frame f, slot 2f + 1 its white-flash copy. The planes
// belong to the image cache.
constexpr std::int32_t EnemySpriteKinds = 36;
constexpr std::int32_t EnemySpriteVariants = 10;
constexpr std::int32_t EnemySpriteSlots = 8;
constexpr std::int32_t EnemySpriteEntries = EnemySpriteKinds * EnemySpriteVariants * EnemySpriteSlots;
using EnemySpriteTable = std::array<CFastPlane*, EnemySpriteEntries>;
static_assert(EnemySpriteEntries == 2880);

constexpr std::int32_t EnemySpriteIndex(std::int32_t kind, std::int32_t variant, std::int32_t slot) {
    return kind * EnemySpriteVariants * EnemySpriteSlots + variant * EnemySpriteSlots + slot;
}

// The common pictures every stage starts from, filled once per program run.
extern EnemySpriteTable BaseSpriteTable;

// The two loads of a bank. Stage below 1: the base load into BaseSpriteTable, from
// "GameData/enemy/" and "GameData/basic/", with "GameData/basic/enemy.bmp" standing in for
// missing pictures; only the first call of the run reads anything. Stage 1 and above: the
// stage's own pictures from "GameData/stageNN/" into stageTable, where missing pictures
// stay empty so that the base ones show through the merge.
void LoadEnemySpriteBank(CTaviskSTGImageCache& cache, std::int32_t stage, EnemySpriteTable& stageTable);
void LoadBaseSpriteBank(CTaviskSTGImageCache& cache);
// Gives every stage picture back to the cache and empties the table.
void ReleaseStageSprites(CTaviskSTGImageCache& cache, EnemySpriteTable& stageTable);
void ReloadStageSprites(CTaviskSTGImageCache& cache, std::int32_t stage, EnemySpriteTable& stageTable);
// merged = the base table with every stage picture in place of the base one.
void MergeSpriteTables(const EnemySpriteTable& stageTable, EnemySpriteTable& merged);
// The white-flash copy of a picture file, cached under the file name + ":" so that a
// picture in several slots gets one copy; null when the file cannot be read.
CFastPlane* MakeWhiteFlashSprite(CTaviskSTGImageCache& cache, const std::string& file);

// Forgets the base table, so that the next base load reads it again: for a new image
// cache, whose planes the old table no longer points into.
void ForgetBaseSprites();
