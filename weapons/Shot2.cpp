/*
 * Drops bombs whose fall follows a cosine curve and which turn into a blast on an enemy. DropShot2
 * makes the bombs and charges the shared timer, TickShot2DropTimer runs it down and CanDropShot2
 * reports when it is spent. DropShot2 does not check the timer itself, so callers have to ask
 * first.
 */
#include "weapons/Shot2.h"

#include <algorithm>

#include "core/CosineTable.h"
#include "core/PauseFlags.h"
#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"
#include "weapons/Shot2Blast.h"

std::int32_t Shot2DropTimer = 0;

namespace {

constexpr std::int32_t DropDelay = 60;
// Indexed by variant: the picture and whether it is green.
constexpr std::array<std::int32_t, 2> BombPicture{11, 316};
static_assert(BombPicture.size() == 2);
// Indexed by variant: the blast set the bomb leaves.
constexpr std::array<std::int32_t, 2> BlastSet{0, 3};
static_assert(BlastSet.size() == 2);
// Forward speed by bomb, one bomb per counter level.
constexpr std::array<std::int32_t, 2> ForwardSpeeds{100, 200};
static_assert(ForwardSpeeds.size() == 2);

// Any variant other than 1 counts as 0, which keeps the table lookups in range.
std::size_t VariantIndex(std::int32_t variant) {
    return variant == 1 ? 1 : 0;
}

} // namespace

CTaviskSTGShot2::CTaviskSTGShot2(std::int32_t x0, std::int32_t y0, std::int32_t forward, std::int32_t v)
    : forwardSpeed(forward), variant(v) {
    SetImage(EffectHost().GetImage(BombPicture[VariantIndex(v)], v == 1), nullptr);
    SetLayer(BombLayer);
    AddToList(TypedList::PlayerShots);
    speed = Speed;
    SetDirection(0);
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetPos(x0, y0);
}

void CTaviskSTGShot2::Update(CTaviskSTGMain* main) {
    if (!IsGamePaused()) frames = std::min(frames + 1, FallFrames);
    // A quarter turn of the cosine over the fall: 1 - cos grows from 0 to 1.
    const std::int32_t c = CosineOfStep(-frames * 128 / FallFrames);
    directionX = forwardSpeed * DirectionOne / Speed;
    // Both components are fractions of Speed, scaled by DirectionOne. At frame 30 the cosine of 45
    // degrees leaves about 0.293, a fall of about 234; at frame 60 c is 0 and the fall is the full
    // 800.
    directionY = ((65536 - c) * Speed / 65536) * DirectionOne / Speed;
    ApplySpeed();
    HitEnemies(main, true);
    // Set only by a hit in HitEnemies, so a bomb that ends in another way leaves no blast.
    if (killedByHit)
        new CTaviskSTGShot2Blast(x + SourceWidth() / 2, y + SourceHeight() / 2,
                                 BlastSet[VariantIndex(variant)]);
}

void DropShot2(std::int32_t x, std::int32_t y, std::int32_t variant) {
    // The clamp keeps i inside ForwardSpeeds when the counter is above 2.
    const std::int32_t count = std::clamp<std::int32_t>(Upgrade::Shot2, 0, ForwardSpeeds.size());
    for (std::int32_t i = 0; i < count; ++i)
        new CTaviskSTGShot2(x, y, ForwardSpeeds[static_cast<std::size_t>(i)], variant);
    Shot2DropTimer += DropDelay;
}

void TickShot2DropTimer() {
    if (IsGamePaused()) return;
    Shot2DropTimer = std::max(Shot2DropTimer - 1, 0);
}

bool CanDropShot2() {
    return Shot2DropTimer <= 0;
}
