/*
 * Flies a missile that steers in whole degrees toward a target angle, renewed at the end of Update
 * when an enemy is found. The steering therefore uses the angle from a frame earlier, and the
 * first Update steers toward 0, straight ahead. The Homing counter selects both picture and power,
 * while one static box serves all the missiles against scenery.
 */
#include "weapons/Homing.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"

namespace {

// Kept for the whole run: the first missile sizes it.
RECT SceneryBox{};

constexpr std::int32_t FirstPicture = 126;
// Power by the Homing counter.
constexpr std::array<std::int32_t, 3> Power{2, 3, 4};
static_assert(Power.size() == 3);

std::size_t CounterIndex() {
    // Clamped so that a counter outside 0 to 2 still selects one of the three powers and pictures.
    return static_cast<std::size_t>(std::clamp(Upgrade::Homing, 0, 2));
}

} // namespace

CTaviskSTGShotHoming::CTaviskSTGShotHoming(std::int32_t centreX, std::int32_t centreY, std::int32_t degrees)
    : currentAngle(degrees) {
    SetImage(EffectHost().GetImage(FirstPicture + static_cast<std::int32_t>(CounterIndex()), false), nullptr);
    blend = BlendMode::Add;
    speed = Speed;
    SetDirection(degrees);
    SetLayer(HomingLayer);
    AddToList(TypedList::PlayerShots);
    SetPos(centreX - SourceWidth() / 2, centreY - SourceHeight() / 2);
    power = Power[CounterIndex()];
    // The hit rectangle is borrowed to make the box, so this must come before SetHitRect gives the
    // missile its full-picture rectangle.
    if (SceneryBox.right < 1) {
        SetHitSize(2, 2);
        SceneryBox = hit;
    }
    sceneryBox = &SceneryBox;
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
}

const RECT& CTaviskSTGShotHoming::SharedSceneryBox() { return SceneryBox; }

void CTaviskSTGShotHoming::Update(CTaviskSTGMain*) {
    if (IsGamePaused()) return;
    if (--steeringFramesLeft >= 0 && currentAngle != targetAngle) {
        const std::int32_t diff = targetAngle - currentAngle;
        // With 45 now and 300 wanted, way is 255, over 180, so the angle drops by 10 to 35. Adding
        // 360 before the remainder turns 5 - 10 into 355 instead of -5.
        const std::int32_t way = diff < 0 ? diff + 360 : diff;
        const std::int32_t turn = std::min(std::abs(diff), MaxTurn);
        currentAngle = ((way > 180 ? currentAngle - turn : currentAngle + turn) + 360) % 360;
        SetDirection(currentAngle);
    }
    const auto& enemies = ObjectLists[TypedList::Enemies];
    // Indexed: a hit handler may append to the list.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        CTaviskSTGObjectMove* enemy = enemies[i];
        if (enemy->alive && enemy->HitTest(this)) {
            enemy->OnHit(this);
            Kill();
            return;
        }
    }
    // Renewed every frame, also once the missile no longer steers.
    if (const CTaviskSTGObjectMove* nearest = NearestEnemy(x, y, true))
        targetAngle = AngleDegrees(x + SourceWidth() / 2, y + SourceHeight() / 2,
                                   nearest->x + nearest->SourceWidth() / 2, nearest->y + nearest->SourceHeight() / 2);
}

void FireHoming(std::int32_t x, std::int32_t y) {
    new CTaviskSTGShotHoming(x, y, 45);
    new CTaviskSTGShotHoming(x, y, 315);
}
