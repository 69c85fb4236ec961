/*
 * Gives player shots their shared defaults, enemy hits and scenery bounces, with helpers for
 * breaking bullets and finding targets. A shot calls HitEnemies from its update; that tests the
 * enemy list, passes each hit to the enemy and can end the shot. BounceTest works out which
 * scenery edge a step crossed and puts the shot back against it.
 */
#include "weapons/ShotBase.h"

#include "effects/ParticleEffect.h"
#include "platform/gfx/Plane.h"

// Derived constructors run after this one and may replace these values.
CTaviskSTGShotBase::CTaviskSTGShotBase() {
    kind = ObjectKind::PlayerShot;
    hp = UnlimitedHitPoints;
    power = DefaultPower;
    SetAreaPercent(120);
}

void CTaviskSTGShotBase::OnSolidHit(std::int32_t, std::int32_t, const RECT&) {}

void CTaviskSTGShotBase::SpawnHitSpark() {
    if (CTaviskSTGObjectBase* spark =
            SpawnParticleEffect(ParticleType::HitChips, x + SourceWidth() / 2, y + SourceHeight() / 2, 0, 0))
        spark->SetLayer(SparkLayer);
}

// With dieOnHit the first touched enemy in list order takes the hit, not the nearest. Without it
// every touched enemy is hit on each call, so a piercing shot hits again for as long as it
// overlaps.
void CTaviskSTGShotBase::HitEnemies(CTaviskSTGMain*, bool dieOnHit) {
    if (!alive) return;
    const auto& enemies = ObjectLists[TypedList::Enemies];
    // Indexed: a hit handler may append to the list.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        CTaviskSTGObjectMove* enemy = enemies[i];
        if (!enemy->alive || !enemy->HitTest(this)) continue;
        enemy->OnHit(this);
        SpawnHitSpark();
        if (dieOnHit) {
            // Lets the caller tell a death on an enemy from other ends once this returns.
            killedByHit = true;
            Kill();
            return;
        }
    }
}

// 0 is right and up, 1 right and down, 2 left and down, 3 left and up. A zero step counts as left
// or up.
std::int32_t CTaviskSTGShotBase::GetQuadrant() const {
    const bool right = stepX > 0;
    const bool down = stepY > 0;
    if (right) return down ? 1 : 0;
    return down ? 2 : 3;
}

// Extends the leading corner's path as a straight line without checking that the crossing lies
// within this step, so the caller must already know that the shot met the scenery. The horizontal
// edge is tried first and wins when both would match. With NoEdge the position is unchanged.
std::int32_t CTaviskSTGShotBase::BounceTest(std::int32_t previousX, std::int32_t previousY,
                                            std::int32_t sceneryX, std::int32_t sceneryY,
                                            const RECT& sceneryHit) {
    const std::int32_t quadrant = GetQuadrant();
    const bool right = quadrant == 0 || quadrant == 1;
    const bool down = quadrant == 1 || quadrant == 2;
    const std::int64_t width = image ? image->Width() : 0;
    const std::int64_t height = image ? image->Height() : 0;
    // The leading corner before and after the step. 64 bits: the products below exceed
    // 32 bits for shots far outside the field.
    const std::int64_t x0 = previousX + (right ? width - 1 : 0);
    const std::int64_t y0 = previousY + (down ? height - 1 : 0);
    const std::int64_t x1 = x + (right ? width - 1 : 0);
    const std::int64_t y1 = y + (down ? height - 1 : 0);
    const std::int64_t left = std::int64_t{sceneryX} + sceneryHit.left;
    const std::int64_t top = std::int64_t{sceneryY} + sceneryHit.top;
    const std::int64_t rightEdge = std::int64_t{sceneryX} + sceneryHit.right; // exclusive
    const std::int64_t bottom = std::int64_t{sceneryY} + sceneryHit.bottom;   // exclusive
    const std::int64_t dx = x0 - x1;
    const std::int64_t dy = y0 - y1;
    // Where the corner's path meets the edge row (moving down: the top row, else the
    // bottom row) or the edge column (moving right: the left column, else the right one).
    if (dy != 0) {
        const std::int64_t row = down ? top : bottom - 1;
        // A 10 x 10 shot going from (0, 0) to (8, 8) has its corner at (9, 9), then (17, 17). With
        // the scenery's top at 12, xi is (3 * -8 + 9 * -8) / -8 = 12; if that lies between left
        // and rightEdge, y becomes 12 - 10 = 2.
        const std::int64_t xi = ((row - y0) * dx + x0 * dy) / dy;
        if (left <= xi && xi < rightEdge) {
            y = static_cast<std::int32_t>(down ? top - height : bottom);
            return HorizontalEdge;
        }
    }
    if (dx != 0) {
        const std::int64_t column = right ? left : rightEdge - 1;
        const std::int64_t yi = (column - x0) * dy / dx + y0;
        if (top <= yi && yi < bottom) {
            x = static_cast<std::int32_t>(right ? left - width : rightEdge);
            return VerticalEdge;
        }
    }
    return NoEdge;
}

void BreakTouchingBullets(const CTaviskSTGObjectBase& shield, std::int32_t chipsLayer) {
    const auto& bullets = ObjectLists[TypedList::EnemyBullets];
    // Indexed: a kill may change the list.
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        CTaviskSTGObjectMove* bullet = bullets[i];
        // Other kinds in this list pass through the shield unharmed.
        if (bullet->kind != ObjectKind::EnemyBullet && bullet->kind != ObjectKind::EnemyBulletLarge) continue;
        if (!bullet->alive || !bullet->HitTest(&shield)) continue;
        bullet->Kill();
        if (CTaviskSTGObjectBase* chips =
                SpawnParticleEffect(ParticleType::HitChips, bullet->x + bullet->SourceWidth() / 2,
                                    bullet->y + bullet->SourceHeight() / 2, 0, 0))
            chips->SetLayer(chipsLayer);
    }
}

// Compares top-left corners, not centres. On equal distances the earlier enemy in the list wins,
// and the result is null when none is near enough, so callers must check it.
CTaviskSTGObjectMove* NearestEnemy(std::int32_t x, std::int32_t y, bool onScreenOnly) {
    // Squared distances; the search starts at 4096 pixels.
    std::int64_t best = 0x1000000;
    CTaviskSTGObjectMove* nearest = nullptr;
    for (CTaviskSTGObjectMove* enemy : ObjectLists[TypedList::Enemies]) {
        if (onScreenOnly && enemy->IsOffScreen()) continue;
        const std::int64_t dx = enemy->x - x;
        const std::int64_t dy = enemy->y - y;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = enemy;
        }
    }
    return nearest;
}
