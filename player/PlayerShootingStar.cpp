/*
 * Draws small streaks that start at the ship and slide left, then start again at her current
 * place. Draw first places and paints them, then ages them, so nothing moves while they are hidden
 * or the game is paused.
 */
#include "player/PlayerShootingStar.h"

#include "core/DrawClips.h"
#include "core/PauseFlags.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "platform/gfx/Plane.h"
#include "player/Player.h"

namespace {

// A streak lives this many frames, sliding left by up to its length.
constexpr std::int32_t StreakFrames = 15;

} // namespace

CTaviskSTGParticlePlayerShootingStar::CTaviskSTGParticlePlayerShootingStar(CTaviskSTGPlayer* ship)
    : owner(ship) {
    image = EffectHost().GetImage(PictureId, false);
    for (std::int32_t i = 0; i < StreakCount; ++i) {
        Streak& s = streaks[i];
        // A random negative age delays the first appearance, so the streaks do not all start
        // together.
        s.age = -1 - static_cast<std::int32_t>(SystemRandom(StreakFrames));
        s.length = 50 + static_cast<std::int32_t>(SystemRandom(50));
        s.frame = static_cast<std::int32_t>(SystemRandom(4));
        s.row = i >= 2 ? 1 : 0;
        s.x = 0;
        s.y = Unset;
    }
}

std::int32_t CTaviskSTGParticlePlayerShootingStar::GetKillClass() {
    return PlayerKillClass;
}

void CTaviskSTGParticlePlayerShootingStar::Draw(CFastPlane* target) {
    if (!shown || !owner) return;
    const std::int32_t anchorX = owner->x + 24;
    const std::int32_t anchorY = owner->y + owner->pictureHeight / 2;
    for (Streak& s : streaks) {
        if (s.age < 0) continue;
        // The start point is fixed on a streak's first drawn frame; later ship movement does not
        // drag it along.
        if (s.y == Unset) {
            s.y = anchorY - 15 + static_cast<std::int32_t>(SystemRandom(30));
            s.x = anchorX;
        }
        if (target && image) {
            const RECT cell{s.frame * CellSize, s.row * CellSize, s.frame * CellSize + CellSize,
                            s.row * CellSize + CellSize};
            // With length 60 and age 5 the shift is 5 * 60 / 15 = 20 pixels to the left.
            target->AddBlit(image, s.x - s.age * s.length / StreakFrames, s.y, &cell, nullptr, SkipDrawFlag);
        }
    }
    if (IsGamePaused()) return;
    for (Streak& s : streaks) {
        s.frame = (s.frame + 1) % 4;
        if (++s.age > StreakFrames - 1) {
            s.age = 0;
            s.y = Unset;
        }
    }
}
