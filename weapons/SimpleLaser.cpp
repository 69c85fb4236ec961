/*
 * Fires heroine 1's laser in bursts: FireSimpleLaser counts the shared LaserBurstTimer down once
 * per unpaused call and creates three beams at each volley, which then pierce enemies on their
 * own.
 */
#include "weapons/SimpleLaser.h"

#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/Player.h"
#include "player/UpgradeCounters.h"

std::int32_t LaserBurstTimer = 0;

namespace {

constexpr std::int32_t BurstFrames = 18;
constexpr std::int32_t VolleyEvery = 6;
constexpr std::int32_t StartMode = 0;
// The middle beam starts this far ahead of the other two.
constexpr std::int32_t MiddleLead = 15;

} // namespace

CTaviskSTGShotSimpleLaser::CTaviskSTGShotSimpleLaser(std::int32_t x0, std::int32_t y0) {
    const bool upgraded = Upgrade::SimpleLaser > 0;
    SetImage(EffectHost().GetImage(upgraded ? 44 : 57, false), nullptr);
    power = upgraded ? 6 : 4;
    blend = BlendMode::Add;
    SetLayer(LaserLayer);
    AddToList(TypedList::PlayerShots);
    speed = Speed;
    SetDirection(0);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetPos(x0, y0);
}

void CTaviskSTGShotSimpleLaser::Update(CTaviskSTGMain* main) { HitEnemies(main, false); }

void FireSimpleLaser(const CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y, std::int32_t mode) {
    // The timer can be set during a pause, but it then stays at 18 and the first volley waits for
    // play to resume.
    if (mode == StartMode && LaserBurstTimer <= 0) LaserBurstTimer = BurstFrames;
    const bool paused = IsGamePaused();
    // Volleys fall at 18, 12 and 6; the test for above 0 is needed because 0 % 6 is 0 too.
    if (!paused && LaserBurstTimer > 0 && LaserBurstTimer % VolleyEvery == 0) {
        const std::int32_t shipHeight = ship.SourceHeight();
        // Built first at a provisional height, because the beam's own picture height is needed to
        // centre it. With a ship 40 high and beams 10 high, the tops lie at y + 15, y - 5 and y +
        // 35.
        auto* middle = new CTaviskSTGShotSimpleLaser(x + MiddleLead, y);
        const std::int32_t half = middle->SourceHeight() / 2;
        middle->SetPos(x + MiddleLead, y + shipHeight / 2 - half);
        new CTaviskSTGShotSimpleLaser(x, y - half);
        new CTaviskSTGShotSimpleLaser(x, y + shipHeight - half);
    }
    if (LaserBurstTimer > 0 && !paused) --LaserBurstTimer;
}
