#pragma once

#include <cstdint>

class CFastPlane;
class CTaviskSTGEnemyBase;

// The merged sprite table's planes from (kind, variant, slot) on, or null without a table.
CFastPlane* const* EnemySpritePlanes(std::int32_t kind, std::int32_t variant, std::int32_t slot);

// The type id of an enemy code's kind (its first character, 0..35) and variant (its
// second, 0..9); 0 names no enemy, -1 is a kind or variant out of range.
std::int32_t EnemyTypeFromCode(std::int32_t kind, std::int32_t variant);

// Makes the enemies of a two-character code (base-36 digits, case-blind) with the play
// scene's merged sprite table and returns the one that stands for them, or null. counts is
// the stage's boss flag: the returned enemy then counts toward the clear target, gets the
// narrow hit boxes and raises EnemyClearTarget. lane, x and y place scenery enemies.
// Random choices draw GameRand in a fixed order, so replayed demos repeat them.
CTaviskSTGEnemyBase* SpawnEnemyByCode(char c1, char c2, bool counts, std::int32_t lane, std::int32_t x,
                                      std::int32_t y);
