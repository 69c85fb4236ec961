/*
 * Runs one ordinary enemy whose behaviour is chosen by a pattern number. Update predicts the next
 * point, hands it to the pattern's rule and fires from the centre if the rule asks for it; Move
 * lets the base class step the position, then bends it into the pattern's path. Both work on
 * params: for circling, orbiting and bobbing patterns these hold the moving point, while x and y
 * hold where the picture is drawn.
 */
#include "enemies/Enemy1.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/BonusBanner.h"
#include "enemies/EnemyFactory.h"
#include "enemies/EnemyHost.h"

namespace {

constexpr std::int32_t BonusPattern = 15;
constexpr std::int32_t TargetBonusPoints = 20000;

bool IsCircling(std::int32_t p) { return p >= 2 && p <= 5; }
bool IsWaving(std::int32_t p) { return p >= 10 && p <= 13; }
bool IsSlide(std::int32_t p) { return p >= 16 && p <= 18; }
bool IsOrbit(std::int32_t p) { return p == 40 || p == 45; }
constexpr std::int32_t BobbingLine = 41;

} // namespace

CTaviskSTGEnemy1::CTaviskSTGEnemy1(CFastPlane* const* frames, std::int32_t count)
    : CTaviskSTGEnemyBase(frames, count) {
    SetClass(Small);
    SetPattern(0, 0, 0, 0);
}

CTaviskSTGEnemy1::~CTaviskSTGEnemy1() {
    if (pattern == BonusPattern && killedByPlayer && params[3] == 1)
        ShowBonusBanner(CTaviskSTGShowBonus::Target, TargetBonusPoints);
}

void CTaviskSTGEnemy1::DefaultSetUp() {
    pattern = 0;
    SetPos(639, static_cast<std::int32_t>(RandomBelow(GameRand, 364)));
    speed = 100;
    SetDirection(180);
}

// The number is stored first because both set-ups look up their row by it. The countdown is loaded
// last, since a set-up may have changed animationPeriod.
void CTaviskSTGEnemy1::SetPattern(std::int32_t number, std::int32_t a, std::int32_t b, std::int32_t c) {
    pattern = number;
    if (!SetUpFormation(a, b, c) && !SetUpLargePattern(a, b, c)) DefaultSetUp();
    SetHitBoxes(999, 999);
    animationCountdown = animationPeriod;
}

CTaviskSTGEnemyBase* CTaviskSTGEnemy1::SpawnByCode(char c1, char c2) {
    return SpawnEnemyByCode(c1, c2, false, 0, 0, 0);
}

void CTaviskSTGEnemy1::Update(CTaviskSTGMain*) {
    if (StepCommon()) return;
    std::int32_t px = 0, py = 0;
    PeekStep(px, py);
    std::int32_t p = x + px, q = y + py;
    // A circling enemy's x and y include its offset on the circle, so the prediction starts from
    // the centre. For 16 to 18 params[1] is a clock, advanced by the step that their set-up speed
    // of 60 gives.
    if (IsCircling(pattern)) {
        p = params[2] + px, q = params[3] + py;
    } else if (pattern == 16 || pattern == 17) {
        p = params[1] + px, q = py;
    } else if (pattern == 18) {
        params[1] += py;
        p = px, q = py;
    }
    const bool fire = RunFormationRule(p, q);
    RunLargePatternRule();
    if (fire) {
        std::int32_t cx = 0, cy = 0;
        Centre(cx, cy);
        FireEnemyBullet(cx, cy, 0, 0);
    }
}

void CTaviskSTGEnemy1::Move() {
    // The base class steps x and y, so the moving point is put there for the call and taken back
    // after it. Stepping the drawn position would add the offset again every frame.
    if (IsCircling(pattern)) {
        SetPos(params[2], params[3]);
    } else if (IsOrbit(pattern) || pattern == BobbingLine) {
        SetPos(params[0], params[1]);
    }
    CTaviskSTGObjectMove::Move();

    const std::int32_t w = SourceWidth(), h = SourceHeight();
    if (IsCircling(pattern)) {
        params[2] = x, params[3] = y;
        std::int32_t cx = x, cy = y;
        PathOffset(cx, cy);
        SetPos(cx - w / 2, cy - h / 2);
    } else if (IsWaving(pattern)) {
        // y follows from x alone; a full wave takes about 341 pixels of travel.
        y = params[1] + ShiftedByTable(SineOfStep((3 * x / 2) & 511), params[0]) - h / 2;
    } else if (IsSlide(pattern)) {
        PathOffset(x, y);
    } else if (IsOrbit(pattern)) {
        params[0] = x, params[1] = y;
        SetPos(params[0] + ScaledByTable(CosineOfStep(phase), params[3]) - w / 2,
               params[1] + ScaledByTable(SineOfStep(phase), params[3]) - h / 2);
        if (!IsGameFrozen()) phase += params[2];
    } else if (pattern == BobbingLine) {
        params[0] = x, params[1] = y;
        SetPos(params[0] - w / 2, params[1] + ScaledByTable(SineOfStep(params[2]), params[3]) - h / 2);
        if (!IsGameFrozen()) params[2] = (params[2] + params[4]) & 511;
    }
}

void CTaviskSTGEnemy1::PathOffset(std::int32_t& px, std::int32_t& py) {
    const std::int32_t w = SourceWidth(), h = SourceHeight();
    if (IsCircling(pattern)) {
        // 0.768 angle steps for every pixel the centre travels.
        const std::int32_t sign = (pattern == 4 || pattern == 5 || params[0] != 0) ? -1 : 1;
        // With params[2] 500 and phase 0 the angle is 384, or 128 when the sign is -1: the mask
        // brings -384 back into 0 to 511.
        const std::int32_t angle = (sign * 3 * params[2] * 256 / 1000 + phase) & 511;
        px += ShiftedByTable(CosineOfStep(angle), params[4]);
        py += ShiftedByTable(SineOfStep(angle), params[4]);
        return;
    }
    const std::int32_t t = params[1];
    if (pattern == 16 || pattern == 17) {
        // Pattern 16 eases from x 640 to 480 while t goes from 0 to 30, stands until 89, then
        // leaves to the left ever faster and is removed at t 150. Pattern 17 mirrors it, from -w
        // to 160 and out at 640. A negative t counts as 0, which makes it a delay.
        if (t < 90) {
            const std::int32_t u = std::clamp(t, 0, 30);
            const std::int32_t s = SineOfStep(u * 128 / 30);
            px = pattern == 16 ? 480 + ScaledByTable(65536 - s, 160) : ScaledByTable(s, 160 + w) - w;
            return;
        }
        const std::int32_t s = t - 90;
        if (s >= 60) Kill();
        const std::int32_t c = CosineOfStep(-s * 128 / 60);
        px = pattern == 16 ? ScaledByTable(c, 480 + 2 * w) - 2 * w : ScaledByTable(65536 - c, 480) + 160;
    } else if (pattern == 18) {
        const std::int32_t fall = std::max(t, 0);
        if (fall >= 60) Kill();
        py = ScaledByTable(65536 - CosineOfStep(-fall * 128 / 60), 384 + h) - h;
    }
}

void CTaviskSTGEnemy1::AnimatePingPong(std::int32_t& count, std::int32_t n) {
    static constexpr std::int32_t Sequence[] = {0, 1, 2, 1}; // indexed by count / n
    if (n <= 0) return;
    const std::int32_t before = count / n;
    // With n 8, going from 7 to 8 shows picture 1 and from 31 to 0 picture 0; the steps between
    // leave the picture alone.
    if (!IsGameFrozen()) count = (count + 1) % (4 * n);
    const std::int32_t after = count / n;
    if (after != before && after >= 0 && after < 4) ShowFrame(Sequence[after], flash > 0);
}

void CTaviskSTGEnemy1::SpeedFromStageLayer() {
    speed = params[0] >= 0 && params[0] <= 3 ? EnemyHost().LaneScrollRate(params[0]) : 0;
    ApplySpeed();
    y = params[1] - EnemyHost().StageVerticalOffset();
}
