/*
 * Holds the upgrade counters as plain globals and maps a heroine and power slot to the counter it
 * raises. The table stores addresses, not values, so callers read and change the live counter. The
 * barrier level is reset with the rest but has no place in the table.
 */
#include "player/UpgradeCounters.h"

#include <array>
#include <initializer_list>

namespace Upgrade {
std::int32_t Shot1 = 0;
std::int32_t Shot2 = 0;
std::int32_t Shot3Wing = 0;
std::int32_t GunPod = 0;
std::int32_t SwingShot = 0;
std::int32_t SimpleLaser = 0;
std::int32_t BarrierLevel = 0;
std::int32_t BoundMissile = 0;
std::int32_t ShotGun = 0;
std::int32_t TibbetRocket = 0;
std::int32_t GlumpoMissile = 0;
std::int32_t Rebound = 0;
std::int32_t SearchMissile = 0;
std::int32_t Homing = 0;
std::int32_t ResidualLaser = 0;
std::int32_t BladeShot = 0;
std::int32_t SonicWave = 0;
} // namespace Upgrade

void ResetWeaponUpgrades() {
    using namespace Upgrade;
    // The list is written out by hand, so a new counter has to be added here too or it keeps its
    // value across a reset.
    for (std::int32_t* counter : {&Shot1, &Shot2, &Shot3Wing, &GunPod, &SwingShot, &SimpleLaser,
                                  &BarrierLevel, &BoundMissile, &ShotGun, &TibbetRocket, &GlumpoMissile,
                                  &Rebound, &SearchMissile, &Homing, &ResidualLaser, &BladeShot, &SonicWave})
        *counter = 0;
}

namespace {

// Indexed by heroine, then by power slot 2..4.
constexpr std::array<std::array<std::int32_t*, 3>, 6> SlotCounters{{
    {&Upgrade::Shot2, &Upgrade::Shot1, &Upgrade::Shot3Wing},
    {&Upgrade::GunPod, &Upgrade::SwingShot, &Upgrade::SimpleLaser},
    {&Upgrade::BoundMissile, &Upgrade::ShotGun, &Upgrade::TibbetRocket},
    {&Upgrade::GlumpoMissile, &Upgrade::Shot1, &Upgrade::Rebound},
    {&Upgrade::SearchMissile, &Upgrade::Homing, &Upgrade::ResidualLaser},
    {&Upgrade::Shot2, &Upgrade::BladeShot, &Upgrade::SonicWave},
}};
static_assert(SlotCounters.size() == 6);

constexpr std::int32_t FirstWeaponSlot = 2;
constexpr std::int32_t SpecialSlot = 4;

} // namespace

std::int32_t* SlotUpgradeCounter(std::int32_t heroine, std::int32_t slot) {
    // Both ranges are tested before the casts, since a negative index would turn into a huge
    // unsigned one. Heroine 3, slot 3 gives row 3, column 1: Shot1, which is also heroine 0's slot
    // 3 counter.
    if (heroine < 0 || heroine >= static_cast<std::int32_t>(SlotCounters.size())) return nullptr;
    if (slot < FirstWeaponSlot || slot > SpecialSlot) return nullptr;
    return SlotCounters[static_cast<std::size_t>(heroine)][static_cast<std::size_t>(slot - FirstWeaponSlot)];
}

std::int32_t SpecialUpgradeCounter(std::int32_t heroine) {
    const std::int32_t* counter = SlotUpgradeCounter(heroine, SpecialSlot);
    return counter ? *counter : 0;
}
