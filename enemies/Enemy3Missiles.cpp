#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyHost.h"

// The missile rings the large bosses launch: n missiles spread round one point that flies
// off at a speed, toward the ship or in a given direction, while they circle it. The
// bosses differ only in the pictures, the orbit, the radius and the speed.

namespace {

struct MissileRing {
    std::int32_t pattern; // the orbit: 40 widening, 45 shrinking and growing
    std::int32_t radius;
    std::int32_t speed;
};

constexpr std::int32_t AngleStep = 9; // table steps the ring turns a frame
constexpr std::int32_t MissileSound = 4;
constexpr MissileRing Widening{40, 30, 450};     // z4
constexpr MissileRing FastWidening{40, 25, 500}; // z6
constexpr MissileRing Breathing{45, 20, 400};    // z9

// Missile pictures of a part's own planes: its fourth picture and flash copy.
CFastPlane* const* OwnMissilePlanes(const CTaviskSTGEnemy3& part) { return &part.planes[6]; }

void Launch(const MissileRing& ring, CFastPlane* const* planes, std::int32_t n, std::int32_t x, std::int32_t y,
            std::int32_t dir) {
    EffectHost().PlaySoundEffect(MissileSound);
    for (std::int32_t i = 0; i < n; ++i) {
        auto* missile = new CTaviskSTGEnemy1(planes, 2);
        missile->SetPos(x, y); // the ring's centre, before the orbit takes it
        missile->SetPattern(ring.pattern, i * 512 / n, AngleStep, ring.radius);
        if (dir < 0) missile->AimAtObject(EnemyHost().Player());
        else missile->SetDirection(dir);
        missile->speed = ring.speed;
        missile->ApplySpeed();
    }
}

} // namespace

void CTaviskSTGEnemy3::LaunchMissiles(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t dir) {
    Launch(Widening, OwnMissilePlanes(*this), n, x, y, dir);
}

void CTaviskSTGEnemy3::LaunchFastMissiles(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t dir) {
    Launch(FastWidening, OwnMissilePlanes(*this), n, x, y, dir);
}

void CTaviskSTGEnemy3::LaunchPattern45Missiles(std::int32_t n, std::int32_t x, std::int32_t y, std::int32_t dir) {
    Launch(Breathing, EnemySpritePlanes(0, 3, 4), n, x, y, dir);
}
