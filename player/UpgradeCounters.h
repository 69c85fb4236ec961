#pragma once

#include <cstdint>

// The weapon upgrade counters, 0..2 each (the barrier level 0..3). The power-up meter
// raises them, the shots read them, and every stage starts with them at 0. Heroines that
// share a weapon share its counter.
namespace Upgrade {
extern std::int32_t Shot1;
extern std::int32_t Shot2;
extern std::int32_t Shot3Wing;
extern std::int32_t GunPod;
extern std::int32_t SwingShot;
extern std::int32_t SimpleLaser;
extern std::int32_t BarrierLevel;
extern std::int32_t BoundMissile;
extern std::int32_t ShotGun;
extern std::int32_t TibbetRocket;
extern std::int32_t GlumpoMissile;
extern std::int32_t Rebound;
extern std::int32_t SearchMissile;
extern std::int32_t Homing;
extern std::int32_t ResidualLaser;
extern std::int32_t BladeShot;
extern std::int32_t SonicWave;
} // namespace Upgrade

// Every counter and the barrier level to 0.
void ResetWeaponUpgrades();
// The counter power slot 2, 3 or 4 of the heroine raises; null for any other slot or a bad
// index.
std::int32_t* SlotUpgradeCounter(std::int32_t heroine, std::int32_t slot);
// Slot 4's counter, whose value 2 halves the heroine's special cool-down; 0 for a bad index.
std::int32_t SpecialUpgradeCounter(std::int32_t heroine);
