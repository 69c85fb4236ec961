/*
 * Fires a fan of short-lived pellets: FireShotGun creates them all at one centre point, and each
 * then flies as a straight shot and scans for enemies until its age runs out.
 */
#include "weapons/ShotGun.h"

#include <array>

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"

namespace {

// Pellets flying downward (angles above 180) use the mirrored picture.
std::int32_t PelletPicture(std::int32_t degrees) { return degrees <= 180 ? 179 : 161; }

// The pair 360 - a and a added at each counter step, indexed by the step.
constexpr std::array<std::int32_t, 3> FanAngles{30, 45, 60};
static_assert(FanAngles.size() == 3);
constexpr std::int32_t CentreSpread = 15;

} // namespace

CTaviskSTGShotShotGun::CTaviskSTGShotShotGun(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees)
    : CTaviskSTGShotStraight(EffectHost().GetImage(PelletPicture(degrees), false), centreX, centreY, degrees,
                             Speed) {}

void CTaviskSTGShotShotGun::Update(CTaviskSTGMain* main) {
    if (IsGamePaused()) return;
    // Updates 1 to 11 scan for enemies; the twelfth kills the pellet without a scan.
    if (++age < Life)
        HitEnemies(main, true);
    else
        Kill();
}

void FireShotGun(std::int32_t x, std::int32_t y) {
    new CTaviskSTGShotShotGun(x, y, 360 - CentreSpread);
    new CTaviskSTGShotShotGun(x, y, CentreSpread);
    // Counter 0 already adds the 330 and 30 pair, so four pellets fly; counter 2 gives eight, and
    // the size test keeps higher counters inside the table.
    for (std::int32_t i = 0; i <= Upgrade::ShotGun && i < static_cast<std::int32_t>(FanAngles.size()); ++i) {
        const std::int32_t a = FanAngles[static_cast<std::size_t>(i)];
        new CTaviskSTGShotShotGun(x, y, 360 - a);
        new CTaviskSTGShotShotGun(x, y, a);
    }
}
