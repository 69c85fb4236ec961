#include "core/CosineTable.h"
#include "core/Random.h"
#include "effects/EffectHost.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy3.h"
#include "enemies/EnemyFactory.h"

// z8: a single large part that slides in to the right of the field, drops eight waves of
// bombs that burst into fire columns where they land, then throws fire bursts and two
// streams of fast bullets that close toward each other, and again from the wait.
//
// params[0] the phase, params[1] its counter, params[2] the frames of fire phases so far.

using namespace BossPart;

namespace {

constexpr std::int32_t HomeX = 512, HomeY = 192;
constexpr std::int32_t SlideFrames = 60, WaitFrames = 60, WaveFrames = 61, RestFrames = 120, FireFrames = 15;
constexpr std::int32_t BombsPerWave = 8, BurstsPerFire = 6;
constexpr std::int32_t MissileSound = 4, VulcanSound = 5;

// Phases: bomb waves 2..9, the rest 14, the fire phases 15..22, then back to the wait.
constexpr std::int32_t SlideIn = 0, Wait = 1, FirstWave = 2, LastWave = 9, Rest = 14, FirstFire = 15,
                       LastFire = 22, Again = 23;

// The stream pairs: one every 7 frames of fire, from 240 and 120 degrees toward 180.
std::int32_t StreamDegrees(std::int32_t j) { return 240 - 8 * j; }

} // namespace

void CTaviskSTGEnemy3::UpdateType19() {
    std::int32_t& phase = params[0];
    std::int32_t& c = params[1];
    std::int32_t& f = params[2];
    const auto next = [&](std::int32_t length, std::int32_t nextPhase) {
        if (++c <= length) return;
        c = 0;
        phase = nextPhase;
    };
    if (phase == SlideIn) {
        const std::int32_t fromX = PlayFieldWidth + SourceWidth() / 2;
        PlaceCentre(EaseBetween(fromX, HomeX, QuarterSineEase(c, SlideFrames)), HomeY);
        next(SlideFrames, Wait);
    } else if (phase == Wait) {
        next(WaitFrames, FirstWave);
    } else if (phase >= FirstWave && phase <= LastWave) {
        if (c == 2)
            for (std::int32_t i = 0; i < BombsPerWave; ++i) {
                // The bomb's construction draws the play generator first, then its angle.
                auto* bomb = new CTaviskSTGEnemy1(&planes[4], 4);
                bomb->SetPos(x, y + SourceHeight() / 4);
                bomb->SetPattern(9901, static_cast<std::int32_t>(RandomBelow(GameRand, 50)) + 40, 0, 0);
            }
        if (c == 2 || c == 10) EffectHost().PlaySoundEffect(MissileSound);
        if (++c >= WaveFrames) {
            c = 0;
            phase = phase == LastWave ? Rest : phase + 1;
        }
    } else if (phase == Rest) {
        next(RestFrames, FirstFire);
    } else if (phase >= FirstFire && phase <= LastFire) {
        std::int32_t cx = 0, cy = 0;
        Centre(cx, cy);
        if (c == 2) {
            EffectHost().PlaySoundEffect(VulcanSound);
            for (std::int32_t i = 0; i < BurstsPerFire; ++i) {
                auto* burst = new CTaviskSTGEnemy1(EnemySpritePlanes(0, 2, 5), 2);
                burst->SetPos(cx - burst->SourceWidth() / 2, cy - burst->SourceHeight() / 2);
                burst->SetPattern(9903, i, 0, 0);
                burst->blend = BlendMode::Add;
            }
        }
        if (c == 2 || c == 10) EffectHost().PlaySoundEffect(VulcanSound);
        const std::int32_t frameOfFire = f++;
        if (frameOfFire % 7 == 0 && frameOfFire / 7 < 16) {
            EffectHost().PlaySoundEffect(VulcanSound);
            const std::int32_t j = frameOfFire / 7;
            FireEnemyBulletTurned(cx, cy, 1, 1280, StreamDegrees(j));
            FireEnemyBulletTurned(cx, cy, 1, 1280, StreamDegrees(15 - j));
        }
        next(FireFrames, phase + 1);
    } else if (phase == Again) {
        f = 0;
        phase = Wait;
    }
}
