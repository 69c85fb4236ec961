/*
 * Fires mirrored pairs of straight shots whose angles step through a table, with the place in the
 * sweep kept in a static index shared by all volleys.
 */
#include "weapons/SwingShot.h"

#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"

std::int32_t CTaviskSTGShotSwingShot::SwingIndex = 0;

namespace {
constexpr std::int32_t FirstPicture = 41;
constexpr std::int32_t SmallPower = 2;
} // namespace

CTaviskSTGShotSwingShot::CTaviskSTGShotSwingShot(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees)
    : CTaviskSTGShotStraight(EffectHost().GetImage(FirstPicture + Upgrade::SwingShot, true), centreX, centreY,
                             degrees, Speed) {
    power = Upgrade::SwingShot < 2 ? SmallPower : DefaultPower;
}

void FireSwingShot(std::int32_t x, std::int32_t y) {
    // Returns before the index moves, so the sweep waits where it is while the counter is down.
    if (Upgrade::SwingShot < 1) return;
    const auto count = static_cast<std::int32_t>(CTaviskSTGShotSwingShot::Angles.size());
    std::int32_t& i = CTaviskSTGShotSwingShot::SwingIndex;
    new CTaviskSTGShotSwingShot(x, y, CTaviskSTGShotSwingShot::Angles[static_cast<std::size_t>(i)]);
    // The mirrored entry: index 0 gives 60 and 300, index 7 gives 4 and 356, and from index 8 on
    // the two shots have swapped sides.
    new CTaviskSTGShotSwingShot(x, y, CTaviskSTGShotSwingShot::Angles[static_cast<std::size_t>(count - 1 - i)]);
    i = (i + 1) % count;
}
