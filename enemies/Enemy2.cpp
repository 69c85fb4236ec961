#include "enemies/Enemy2.h"

#include "core/CosineTable.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyHost.h"
#include "enemies/EnemyLaser.h"

namespace {

struct Corner {
    std::int32_t postX, postY; // the centre when settled
    std::int32_t fromX, fromY; // -1 or 1: the side of the post the glide starts on
    bool onRight;              // fires to the left from its left edge, leaves to the right
};

// By corner (variant % 4). Each start lies 96 + h / 2 pixels from its post along both
// axes, above or below the field.
constexpr Corner Corners[4] = {
    {480, 96, -1, -1, true},
    {480, 288, -1, 1, true},
    {160, 96, 1, -1, false},
    {160, 288, 1, 1, false},
};

constexpr std::int32_t LaserGroup = 0; // variants 0..3; 4..7 fire missiles, 8..11 spreads
enum Sequence : std::int32_t { Glide, Settle, Acting, Pause, Leave }; // the state field

constexpr std::int32_t MissileSound = 4;
constexpr std::int32_t MissileSpeed = 250;
constexpr std::int32_t MissilePattern = 32; // a dash that starts at once
constexpr std::int32_t MissileScore = 50;
constexpr std::int32_t MissileSpread = 45; // degrees, about straight ahead
constexpr std::int32_t LeaveSpeed = 100;
constexpr std::int32_t BulletRow = 0;
constexpr std::int32_t SpreadAngles[] = {-30, -10, 10, 30};

bool IsVariant(std::int32_t v) {
    return v >= 0 && v < CTaviskSTGEnemy2::Variants;
}

// The centre the glide starts from, for a picture h pixels high.
void StartCentre(const Corner& c, std::int32_t h, std::int32_t& sx, std::int32_t& sy) {
    const std::int32_t reach = 96 + h / 2;
    sx = c.postX + c.fromX * reach;
    sy = c.postY + c.fromY * reach;
}

// A missile with its left edge at x, centred on y, dashing within 22 degrees of ahead.
void FireMissile(std::int32_t x, std::int32_t y, std::int32_t ahead) {
    EffectHost().PlaySoundEffect(MissileSound);
    // The spread comes from the effects generator; the construction still draws the play
    // generator once, as every ordinary enemy's does.
    auto* missile = new CTaviskSTGEnemy1(EnemySpritePlanes(0, 0, 4), 2);
    const std::int32_t direction =
        ahead - MissileSpread / 2 + static_cast<std::int32_t>(SystemRandom(MissileSpread));
    missile->SetPattern(MissilePattern, direction, MissileSpeed, 0);
    missile->SetPos(x, y - missile->SourceHeight() / 2);
    missile->hp = 1;
    missile->scoreValue = MissileScore;
    missile->SetOwnContactDamage(BulletRow);
}

// Four bullets from (x, y) fanned about ahead.
void FireSpread(std::int32_t x, std::int32_t y, std::int32_t ahead) {
    for (std::int32_t e : SpreadAngles)
        if (CTaviskSTGObjectMove* bullet = FireEnemyBullet(x, y, 0, 0)) bullet->SetDirection(ahead + e);
}

// The missile and spread groups fire a volley every `every` frames of the action, which
// ends at `length`: eight missiles, or three spreads.
struct Volley {
    std::int32_t every;
    std::int32_t length;
    void (*fire)(std::int32_t x, std::int32_t y, std::int32_t ahead);
};
constexpr Volley Volleys[] = {{5, 40, FireMissile}, {30, 90, FireSpread}}; // by group 1, 2

} // namespace

CTaviskSTGEnemy2::CTaviskSTGEnemy2(CFastPlane* const* frames, std::int32_t count)
    : CTaviskSTGEnemyBase(frames, count) {
    SetClass(Medium);
    drop = 1;
}

void CTaviskSTGEnemy2::Kill() {
    CTaviskSTGEnemyBase::Kill();
    KillLaser();
}

CTaviskSTGEnemyLaser* CTaviskSTGEnemy2::Laser() const {
    if (laserSerial == 0) return nullptr;
    return dynamic_cast<CTaviskSTGEnemyLaser*>(CGameObjectBase::FindBySerial(laserSerial));
}

void CTaviskSTGEnemy2::KillLaser() {
    if (CTaviskSTGEnemyLaser* laser = Laser()) laser->Kill();
    laserSerial = 0;
}

void CTaviskSTGEnemy2::SetVariant(std::int32_t v) {
    pattern = v;
    if (!IsVariant(v)) return;
    const Corner& c = Corners[v % 4];
    std::int32_t sx = 0, sy = 0;
    StartCentre(c, SourceHeight(), sx, sy);
    SetPos(sx - SourceWidth() / 2, sy - SourceHeight() / 2);
    speed = 0;
    ApplySpeed();
    params[0] = params[1] = 0;
}

void CTaviskSTGEnemy2::Update(CTaviskSTGMain*) {
    if (StepCommon() || !IsVariant(pattern)) return;
    const Corner& c = Corners[pattern % 4];
    switch (state) {
    case Glide: {
        std::int32_t sx = 0, sy = 0;
        StartCentre(c, SourceHeight(), sx, sy);
        const std::int32_t s = SineOfStep(params[1] * 128 / GlideFrames);
        SetPos(sx + ScaledByTable(s, c.postX - sx) - SourceWidth() / 2,
               sy + ScaledByTable(s, c.postY - sy) - SourceHeight() / 2);
        if (++params[1] > GlideFrames) {
            state = Settle;
            SetDirection(c.onRight ? 0 : 180);
            speed = 0;
            ApplySpeed();
        }
        break;
    }
    case Settle:
        if (++params[0] >= WaitFrames) state = Acting, params[0] = 0;
        break;
    case Acting:
        Act();
        if (IsActDone()) state = Pause;
        break;
    case Pause:
        if (++params[0] >= WaitFrames) {
            state = Leave;
            speed = LeaveSpeed;
            ApplySpeed();
        }
        break;
    default: // leaving: the allowed area ends it
        break;
    }
}

void CTaviskSTGEnemy2::Act() {
    if (!IsVariant(pattern)) return;
    const Corner& c = Corners[pattern % 4];
    const std::int32_t edgeX = c.onRight ? x : x + SourceWidth(); // the side it fires from
    const std::int32_t centreY = y + SourceHeight() / 2;
    const std::int32_t ahead = c.onRight ? 180 : 360;
    if (pattern / 4 == LaserGroup) {
        // One beam; the action waits for it to run its timetable.
        if (alive && laserSerial == 0)
            laserSerial = (new CTaviskSTGEnemyLaser(edgeX, centreY, c.onRight))->CreationSerial();
        return;
    }
    const Volley& volley = Volleys[pattern / 4 - 1];
    if (counter % volley.every == 0) volley.fire(edgeX, centreY, ahead);
    ++counter;
}

bool CTaviskSTGEnemy2::IsActDone() const {
    if (!IsVariant(pattern)) return true;
    if (pattern / 4 == LaserGroup) {
        const CTaviskSTGEnemyLaser* laser = Laser();
        return !laser || laser->IsFinished();
    }
    return counter >= Volleys[pattern / 4 - 1].length;
}
