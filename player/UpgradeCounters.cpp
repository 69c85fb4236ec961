#include "player/UpgradeCounters.h"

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
    for (std::int32_t* counter : {&Shot1, &Shot2, &Shot3Wing, &GunPod, &SwingShot, &SimpleLaser,
                                  &BarrierLevel, &BoundMissile, &ShotGun, &TibbetRocket, &GlumpoMissile,
                                  &Rebound, &SearchMissile, &Homing, &ResidualLaser, &BladeShot, &SonicWave})
        *counter = 0;
}

std::int32_t SpecialUpgradeCounter(std::int32_t heroine) {
    switch (heroine) {
    case 0:
        return Upgrade::Shot3Wing;
    case 1:
        return Upgrade::SimpleLaser;
    case 2:
        return Upgrade::TibbetRocket;
    case 3:
        return Upgrade::Rebound;
    case 4:
        return Upgrade::ResidualLaser;
    case 5:
        return Upgrade::SonicWave;
    default:
        return 0;
    }
}
