/*
 * Gives enemies their shared hit points, pictures, collision boxes, damage and death, and fires
 * the bullets they shoot. A hit enters through OnHit, which takes the damage and then either
 * flashes the picture or starts the death. Small and medium enemies are scored and killed there,
 * while a large one stays alive with no hit points until StepCommon finds its explosion finished.
 * Flash and animation are also counted down in StepCommon, and both choose their picture through
 * ShowFrame. The kill count that ends spawning advances only in the destructor.
 */
#include "enemies/EnemyBase.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "effects/ExplosionAnime.h"
#include "effects/ParticleEffect.h"
#include "enemies/EnemyHost.h"
#include "enemies/EnemySpriteBank.h"

namespace {

// Hit points by table (A..G) and difficulty 1..3.
constexpr std::int32_t HpTables[7][3] = {
    {8, 12, 16},          // A: small, and every new enemy
    {16, 24, 32},         // B: small but tougher
    {64, 96, 128},        // C: medium
    {3600, 5400, 7200},   // D: large
    {128, 192, 256},      // E: some large formations, boss parts
    {4800, 7200, 9600},   // F: boss parts
    {12000, 18000, 24000} // G: boss parts
};
static_assert(std::size(HpTables) == 7);

constexpr std::int32_t EnemyLayer = 9;
constexpr std::int32_t ExplosionLayer = 7;
constexpr std::int32_t BulletLayer = 10;
constexpr std::int32_t DamageSound = 6;
constexpr std::int32_t FallbackImage = 2;
// Bodies and bullets in the play scene's contact-damage table.
constexpr std::int32_t BulletRow = 0;
constexpr std::int32_t BodyRow = 1;

bool IsPlayerShot(std::int32_t kind) { return kind == ObjectKind::PlayerShot || kind == ObjectKind::BouncingShot; }

} // namespace

CTaviskSTGEnemyBase::CTaviskSTGEnemyBase(CFastPlane* const* frames, std::int32_t count) {
    SetFrames(frames, count);
    cutInStop = true;
    InitCommon();
}

// An enemy flagged countsForClear is counted here however it ended, shot down or not, so the count
// moves when the object is deleted and not when its hit points run out.
CTaviskSTGEnemyBase::~CTaviskSTGEnemyBase() {
    if (countsForClear) {
        ++EnemyKillCounter;
        if (EnemyKillCounter >= EnemyClearTarget) {
            EnemyHost().SetKillTargetReached();
            EnemyHost().SetSpawningStopped();
        }
    }
    DetachLifeBar();
    EnemyHost().DetachFromAnimation(this);
}

// Difficulties outside 1 to 3 are clamped, so 0 reads the first column and 5 the third. The table
// index is not checked.
std::int32_t CTaviskSTGEnemyBase::HpOf(HpTable table, std::int32_t difficulty) {
    return HpTables[static_cast<int>(table)][std::clamp(difficulty, 1, 3) - 1];
}

void CTaviskSTGEnemyBase::SetHpFromTable(HpTable table) { hp = HpOf(table, CurrentDifficulty); }

void CTaviskSTGEnemyBase::InitCommon() {
    kind = ObjectKind::Enemy;
    SetArea(-640, -192, 640, 192);
    SetHpFromTable(HpTable::A);
    EnemyHost().SetContactDamage(BodyRow, this);
    enemyClass = Small;
    state = counter = animationCountdown = animationPeriod = pattern = 0;
    SetLayer(EnemyLayer);
    AddToList(TypedList::Enemies);
    SetHitBoxes(999, 999);
    params.fill(0);
}

// Slots come in pairs: 2f holds the normal picture of frame f, 2f + 1 its flash copy. With count
// 2, frame 0 is repeated in every pair, so any later frame number still shows a picture. With no
// frames given, all slots share the fallback image.
void CTaviskSTGEnemyBase::SetFrames(CFastPlane* const* frames, std::int32_t count) {
    count = std::min(count, PlaneSlots);
    if (count <= 0 || !frames) {
        CFastPlane* fallback = EffectHost().GetImage(FallbackImage, true);
        planes.fill(fallback);
        SetImage(fallback, nullptr);
        return;
    }
    planes.fill(nullptr);
    std::copy(frames, frames + count, planes.begin());
    for (std::int32_t f = 1; f < PlaneSlots / 2; ++f)
        if (!planes[2 * f]) {
            planes[2 * f] = planes[0];
            planes[2 * f + 1] = planes[1];
        }
    // A frame without a flash copy uses its normal picture, so flashing it changes nothing on
    // screen.
    for (std::int32_t f = 0; f < PlaneSlots / 2; ++f)
        if (!planes[2 * f + 1]) planes[2 * f + 1] = planes[2 * f];
    SetImage(planes[0], nullptr);
}

// Frame 3 flashed gives slot 7. A slot out of range leaves the current image standing, and the
// frame field is left to the caller.
void CTaviskSTGEnemyBase::ShowFrame(std::int32_t n, bool flashed) {
    const std::int32_t slot = 2 * n + (flashed ? 1 : 0);
    if (slot >= 0 && slot < PlaneSlots) image = planes[slot];
}

// Refills hp from the class's table, so any special hit points must be set after this call.
// SmallTough differs from the default only in its table; its enemyClass is still Small and it dies
// like one.
void CTaviskSTGEnemyBase::SetClass(std::int32_t c) {
    switch (c) {
    case Medium:
        scoreValue = 1000, enemyClass = Medium, SetHpFromTable(HpTable::C);
        break;
    case Large:
        scoreValue = 20000, enemyClass = Large, SetHpFromTable(HpTable::D);
        break;
    case SmallTough:
        scoreValue = 100, enemyClass = Small, SetHpFromTable(HpTable::B);
        break;
    default:
        scoreValue = 100, enemyClass = Small, SetHpFromTable(HpTable::A);
        break;
    }
    EnemyHost().SetContactDamage(BodyRow, this);
}

void CTaviskSTGEnemyBase::SetFlash(std::int32_t n) {
    flash = n;
    ShowFrame(frame, n > 0);
}

void CTaviskSTGEnemyBase::SetHitBoxes(std::int32_t w, std::int32_t h) {
    SetHitSize(w, h);
    body = hit;
}

// Only the middle half of the width counts, over the full height: a picture 64 wide is hit from 16
// to 48.
void CTaviskSTGEnemyBase::SetNarrowHitBoxes() {
    const std::int32_t w = SourceWidth();
    hit = RECT{w / 4, 0, 3 * w / 4, SourceHeight()};
    body = hit;
}

// The old bar is left first, so the enemy is never a part of two bars. Passing null only detaches.
void CTaviskSTGEnemyBase::AttachLifeBar(CTaviskSTGBossLifeBarParts* bar) {
    DetachLifeBar();
    if (bar) bar->AddPart(this);
    lifeBar = bar;
}

void CTaviskSTGEnemyBase::DetachLifeBar() {
    if (!lifeBar) return;
    lifeBar->RemovePart(this);
    lifeBar = nullptr;
}

void CTaviskSTGEnemyBase::SetOwnContactDamage(std::int32_t row) { EnemyHost().SetContactDamage(row, this); }

// PlainDamage passes OnHit's filter but is not a shot: it earns no points for the damage, fires no
// revenge bullets, drops no capsule and does not set killedByPlayer.
void CTaviskSTGEnemyBase::Damage(std::int32_t n) {
    // A stand-in attacker for this one call; it leaves the registry again at once.
    CTaviskSTGObjectMove hit;
    hit.power = n;
    hit.kind = ObjectKind::PlainDamage;
    OnHit(&hit);
}

void CTaviskSTGEnemyBase::AwardScore() {
    if (killedByPlayer) EffectHost().AddPlayerScore(scoreValue);
}

void CTaviskSTGEnemyBase::Centre(std::int32_t& cx, std::int32_t& cy) const {
    cx = x + SourceWidth() / 2;
    cy = y + SourceHeight() / 2;
}

CTaviskSTGObjectBase* CTaviskSTGEnemyBase::DeathExplosion() const {
    if (deathExplosionSerial == 0) return nullptr;
    return dynamic_cast<CTaviskSTGObjectBase*>(CGameObjectBase::FindBySerial(deathExplosionSerial));
}

void CTaviskSTGEnemyBase::OnHit(CTaviskSTGObjectMove* other) {
    if (!other) return;
    const bool byShot = IsPlayerShot(other->kind);
    if (!byShot && other->kind != ObjectKind::PlainDamage) return;
    // A large enemy stays alive at zero hp while it explodes. Without the hp test, further shots
    // would go on scoring and restart the death branch.
    if (!alive || hp <= 0) return;

    std::int32_t cx = 0, cy = 0;
    Centre(cx, cy);
    const std::int32_t damage = TakeDamage(other);
    if (byShot) EffectHost().AddPlayerScore(damage * 10);
    if (hp > 0) {
        SetFlash(2);
        EffectHost().PlaySoundEffect(DamageSound);
        return;
    }

    if (byShot) {
        killedByPlayer = true;
        if (!deathEffectsGiven) {
            deathEffectsGiven = true;
            FireRevengeBullets(cx, cy);
            // Near the top or bottom edge the capsule is pulled inwards by up to 10 pixels.
            const std::int32_t pull = std::min(SourceHeight() / 2, 10);
            // With a picture 40 high, a centre at y 90 puts the capsule at 100, and one at 300
            // puts it at 290.
            const std::int32_t capsuleY = cy <= 96 ? cy + pull : cy >= 288 ? cy - pull : cy;
            if (drop == 1 || drop == 2) EnemyHost().DropCapsule(cx, capsuleY, drop == 2);
        }
    }

    switch (enemyClass) {
    case Small:
    case Medium:
        // The class value doubles as the number of the explosion sound.
        EffectHost().PlaySoundEffect(enemyClass);
        new CTaviskSTGExplosionAnime1(cx, cy);
        AwardScore();
        Kill();
        break;
    case Large:
        if (!DeathExplosion()) {
            if (CTaviskSTGObjectBase* blast =
                    SpawnParticleEffect(ParticleType::BossExplosion, cx, cy, SourceWidth(), SourceHeight())) {
                blast->SetLayer(ExplosionLayer);
                deathExplosionSerial = blast->CreationSerial();
            }
        }
        SetHitBoxes(-10, -10);
        break;
    default:
        break;
    }
    // Also reached after Kill, so this relies on Kill not deleting the object at once.
    DetachLifeBar();
}

// Returns true when the enemy is dying or the game is frozen, false when its ordinary frame may go
// on. SetFlash(2) lasts until the second unpaused call.
bool CTaviskSTGEnemyBase::StepCommon() {
    if (!IsGamePaused() && flash > 0 && --flash == 0) ShowFrame(frame, false);
    if (deathExplosionSerial != 0) {
        CTaviskSTGObjectBase* blast = DeathExplosion();
        // This enemy is counted only when deleted. With a target of 10 and 9 counted it will be
        // the last one, so spawning stops while it is still exploding.
        if (countsForClear && EnemyKillCounter >= EnemyClearTarget - 1) EnemyHost().SetSpawningStopped();
        // The explosion sets its x to 1 when its sequence has run; one that is gone counts
        // as finished, so the enemy never stays behind without it.
        if (!blast || blast->x > 0) {
            if (blast) blast->Kill();
            deathExplosionSerial = 0;
            Kill();
            AwardScore();
        }
        return true;
    }
    if (IsGameFrozen()) return true;
    // From a countdown of 0 and a period of 8, the picture changes on the first step and then
    // every 8 steps. The toggle works only for frames 0 and 1.
    if (animationPeriod > 0 && --animationCountdown <= 0) {
        animationCountdown = animationPeriod;
        frame = 1 - frame;
        ShowFrame(frame, flash > 0);
    }
    return false;
}

void CTaviskSTGEnemyBase::AbsorbBullets() {
    auto& bullets = ObjectLists[TypedList::EnemyBullets];
    // Indexed: the chips made below join no list, but a hit handler elsewhere may append.
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        CTaviskSTGObjectMove* bullet = bullets[i];
        // Bullets of kind EnemyBulletLarge fail this test and fly on.
        if (!bullet->alive || bullet->kind != ObjectKind::EnemyBullet || !bullet->HitTest(this)) continue;
        bullet->Kill();
        if (CTaviskSTGObjectBase* chips =
                SpawnParticleEffect(ParticleType::HitChips, bullet->x + bullet->SourceWidth() / 2,
                                    bullet->y + bullet->SourceHeight() / 2, 0, 0))
            chips->SetLayer(ExplosionLayer);
    }
}

// Types 0 and 1 are normal bullets, 2 and 3 large; the odd ones are fast. A speed of 0 or less
// picks the default, 600 for fast and 450 for the others. Other types give null, which callers
// must check.
CTaviskSTGObjectMove* FireEnemyBullet(std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t speed) {
    if (type < 0 || type > 3) return nullptr;
    const bool large = type >= 2;
    const bool fast = type == 1 || type == 3;
    auto* bullet = new CTaviskSTGObjectMove;
    bullet->SetAreaPercent(150);
    bullet->cutInStop = true;
    bullet->kind = large ? ObjectKind::EnemyBulletLarge : ObjectKind::EnemyBullet;
    bullet->SetLayer(BulletLayer);
    bullet->AddToList(TypedList::EnemyBullets);
    CFastPlane* const* sprites = EnemyHost().SpriteTable();
    bullet->SetImage(sprites ? sprites[EnemySpriteIndex(0, 1, type)] : nullptr, nullptr);
    bullet->SetHitSize(10, 10);
    bullet->speed = speed > 0 ? speed : fast ? 600 : 450;
    bullet->ApplySpeed();
    bullet->SetPos(x, y);
    EnemyHost().SetContactDamage(BulletRow, bullet);
    // Aiming comes after SetPos, since the direction depends on where the bullet starts.
    bullet->AimAtObject(EnemyHost().Player());
    return bullet;
}

// The given direction replaces the aim at the player, while speed and start stay as set.
CTaviskSTGObjectMove* FireEnemyBulletTurned(std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t speed,
                                           std::int32_t degrees) {
    CTaviskSTGObjectMove* bullet = FireEnemyBullet(x, y, type, speed);
    if (bullet) bullet->SetDirection(degrees);
    return bullet;
}

// Difficulty 1 fires nothing. On 3 both bullets start at one point with the same aim, but at 600
// and 450, so they draw apart.
void FireRevengeBullets(std::int32_t x, std::int32_t y) {
    if (CurrentDifficulty == 2) {
        FireEnemyBullet(x, y, 0, 0);
    } else if (CurrentDifficulty == 3) {
        FireEnemyBullet(x, y, 1, 0);
        FireEnemyBullet(x, y, 0, 0);
    }
}
