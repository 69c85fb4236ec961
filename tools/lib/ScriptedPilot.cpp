#include "tools/lib/ScriptedPilot.h"

#include <cstdlib>
#include <vector>

#include "app/MainFrame.h"
#include "core/ObjectMove.h"
#include "enemies/Enemy3.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/KeyScript.h"
#include "player/Player.h"

namespace {

constexpr std::int32_t Unhurtable = 65536; // armour no shot gets through
constexpr std::int32_t HomeX = 110;        // where the ship's centre keeps, left of the bosses
constexpr std::int32_t WallX = 20;         // where she backs away to
constexpr std::int32_t EscapeX = 420;      // where she runs to when that is not enough
constexpr std::int32_t Slack = 4;          // pixels off the line she lets pass
constexpr std::int32_t PowerUpEvery = 30;  // frames between two presses of the power-up
constexpr std::int32_t ShotHalfHeight = 6; // how far above and below her line her shots reach

struct Centre {
    std::int32_t x, y;
};
Centre CentreOf(const CTaviskSTGObjectBase& o) { return {o.x + o.SourceWidth() / 2, o.y + o.SourceHeight() / 2}; }

bool InField(const CTaviskSTGObjectBase& o) {
    return o.x + o.SourceWidth() > 0 && o.x < PlayFieldWidth && o.y + o.SourceHeight() > 0 && o.y < PlayFieldHeight;
}

// The enemies the ship's shots can hurt now.
std::vector<CTaviskSTGEnemyBase*> Hurtable() {
    std::vector<CTaviskSTGEnemyBase*> out;
    for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies]) {
        auto* enemy = dynamic_cast<CTaviskSTGEnemyBase*>(object);
        if (!enemy || !enemy->alive || enemy->hp <= 0 || enemy->armour >= Unhurtable) continue;
        if (enemy->hit.right <= enemy->hit.left || enemy->hit.bottom <= enemy->hit.top || !InField(*enemy)) continue;
        out.push_back(enemy);
    }
    return out;
}

bool IsBoss(const CTaviskSTGEnemyBase& enemy) {
    return dynamic_cast<const CTaviskSTGEnemy3*>(&enemy) || enemy.enemyClass == CTaviskSTGEnemyBase::Large;
}

// Whether an enemy between the ship and her target takes her shots without harm (shields,
// options) on the height y.
bool Blocked(const CTaviskSTGPlayer& ship, const CTaviskSTGEnemyBase& target, std::int32_t y) {
    for (CTaviskSTGObjectMove* object : ObjectLists[TypedList::Enemies]) {
        auto* enemy = dynamic_cast<CTaviskSTGEnemyBase*>(object);
        if (!enemy || enemy == &target || !enemy->alive || enemy->armour == 0) continue;
        if (enemy->hit.right <= enemy->hit.left || enemy->x + enemy->hit.right < ship.CentreX() ||
            enemy->x + enemy->hit.left > target.x + target.hit.right)
            continue;
        if (y >= enemy->y + enemy->hit.top - ShotHalfHeight && y < enemy->y + enemy->hit.bottom + ShotHalfHeight)
            return true;
    }
    return false;
}

// The height to fly at to hit the target: within its hit box, the nearest to its centre
// that nothing blocks, else its centre.
std::int32_t ClearLine(const CTaviskSTGPlayer& ship, const CTaviskSTGEnemyBase& target) {
    const std::int32_t centre = CentreOf(target).y;
    const std::int32_t top = target.y + target.hit.top + ShotHalfHeight, bottom = target.y + target.hit.bottom - ShotHalfHeight;
    for (std::int32_t off = 0; centre - off >= top || centre + off < bottom; off += 2) {
        if (centre + off < bottom && !Blocked(ship, target, centre + off)) return centre + off;
        if (centre - off >= top && !Blocked(ship, target, centre - off)) return centre - off;
    }
    return centre;
}

} // namespace

CTaviskSTGEnemyBase* ScriptedPilot::Crowding(const CTaviskSTGPlayer& ship) {
    for (CTaviskSTGEnemyBase* enemy : Hurtable()) {
        const Centre c = CentreOf(*enemy);
        if (!IsBoss(*enemy) && c.x < ship.CentreX() + 40 && c.x > ship.CentreX() - 60 &&
            std::abs(c.y - ship.CentreY()) < 40)
            return enemy;
    }
    return nullptr;
}

CTaviskSTGEnemyBase* ScriptedPilot::Target(const CTaviskSTGPlayer& ship) {
    if (CTaviskSTGEnemyBase* crowding = Crowding(ship)) return crowding;
    CTaviskSTGEnemyBase* boss = nullptr;
    CTaviskSTGEnemyBase* nearest = nullptr;
    for (CTaviskSTGEnemyBase* enemy : Hurtable()) {
        if (IsBoss(*enemy)) {
            if (!boss || enemy->armour < boss->armour ||
                (enemy->armour == boss->armour && enemy->enemyClass > boss->enemyClass))
                boss = enemy;
        } else if (CentreOf(*enemy).x > ship.CentreX() && (!nearest || enemy->x < nearest->x)) {
            nearest = enemy;
        }
    }
    return boss ? boss : nearest;
}

void ScriptedPilot::SteerToward(const CTaviskSTGPlayer& ship, std::int32_t x, std::int32_t y, std::int32_t slack,
                                bool powerUp) {
    namespace dik = platform::dik;
    std::vector<int> keys = {dik::Z};
    if (ship.CentreY() < y - slack) keys.push_back(dik::Down);
    if (ship.CentreY() > y + slack) keys.push_back(dik::Up);
    if (ship.CentreX() < x - slack) keys.push_back(dik::Right);
    if (ship.CentreX() > x + slack) keys.push_back(dik::Left);
    if (powerUp) keys.push_back(dik::X);
    platform::input::SetKeyScript({{0, platform::input::KeyScriptRange::Forever, keys, {}}});
}

void ScriptedPilot::Steer() {
    const bool powerUp = frame_++ % PowerUpEvery == 0;
    CTaviskSTGPlayer* ship = MainFrame ? MainFrame->Player : nullptr;
    if (!ship) {
        platform::input::SetKeyScript({{0, platform::input::KeyScriptRange::Forever, {platform::dik::Z}, {}}});
        return;
    }
    ship->invincibilityTimer = 2; // lasts through the next frame's collisions
    const CTaviskSTGEnemyBase* target = Target(*ship);
    const std::int32_t lineY = target ? ClearLine(*ship, *target) : PlayFieldHeight / 2;
    // An enemy that sits on her: back away to the wall so that it comes in front; one that
    // follows her there she shakes off by a run to the right and back.
    const bool crowded = Crowding(*ship) != nullptr;
    if (crowded && ship->CentreX() <= WallX + Slack) escaping_ = true;
    if (escaping_ && ship->CentreX() >= EscapeX - Slack) escaping_ = false;
    const std::int32_t keepX = escaping_ ? EscapeX : crowded ? WallX : HomeX;
    SteerToward(*ship, keepX, lineY, Slack, powerUp);
}
