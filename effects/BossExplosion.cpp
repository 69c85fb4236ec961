/*
 * Times a chain of blasts over a box with one counter that Draw steps. Burst frames call the
 * effect host for volley and sound and spawn separate spark or explosion objects; the other frames
 * only count. Once the counter is past the last burst, Draw sets the base's x, which the
 * constructor cleared, and does nothing more.
 */
#include "effects/BossExplosion.h"

#include <algorithm>

#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "effects/ExplosionAnime.h"
#include "effects/ParticleEffect.h"

namespace {

// The counter runs 0, 2, 3, ..., 8, 10, ...: a burst adds 2. Bursts come where it is a
// multiple of 8; the one at 120 is the last.
constexpr std::int32_t BurstSpacing = 8;
constexpr std::int32_t LastBurst = 120;
constexpr std::int32_t SparkLayer = 7;
constexpr std::int32_t BlastSound = 1;

} // namespace

CTaviskSTGBossExplosion::CTaviskSTGBossExplosion(std::int32_t x, std::int32_t y, std::int32_t width,
                                                 std::int32_t height)
    : centreX(x), centreY(y), width(std::max(width, MinimumSize)), height(std::max(height, MinimumSize)) {
    this->x = 0;
}

void CTaviskSTGBossExplosion::Draw(CFastPlane*) {
    if (counter > LastBurst) {
        x = 1;
        return;
    }
    if (IsGamePaused()) return;
    const std::int32_t pre = counter++;
    if (pre % BurstSpacing != 0) return;
    // Skips the value 1: after the burst at 0 come 2 to 8, so the next burst is 7 frames later.
    // The burst at 120 leaves 122, which ends the run on the next draw.
    counter = pre + 2;
    CTaviskSTGEffectHost& host = EffectHost();
    host.FireRevengeBullets(centreX, centreY);
    if (pre == LastBurst) {
        new CTaviskSTGExplosionAnime1(centreX, centreY);
    } else {
        const std::int32_t dy = static_cast<std::int32_t>(SystemRandom(height));
        const std::int32_t dx = static_cast<std::int32_t>(SystemRandom(width));
        if (CTaviskSTGObjectBase* sparks = SpawnParticleEffect(ParticleType::Sparks, centreX - width / 2 + dx,
                                                               centreY - height / 2 + dy, 0, 0))
            sparks->SetLayer(SparkLayer);
    }
    host.PlaySoundEffect(BlastSound);
}
