/*
 * Creates a wave centred on the given point that flies right and, at each update, first hits the
 * enemies it touches and then breaks the bullets, living on through both.
 */
#include "weapons/SonicWave.h"

#include "effects/EffectHost.h"
#include "player/UpgradeCounters.h"

CTaviskSTGShotSonicWave::CTaviskSTGShotSonicWave(std::int32_t centreX, std::int32_t centreY) {
    const bool upgraded = Upgrade::SonicWave > 0;
    SetLayer(WaveLayer);
    blend = BlendMode::Add;
    power = upgraded ? 12 : 8;
    SetImage(EffectHost().GetImage(upgraded ? 330 : 329, true), nullptr);
    // The size is that of the picture just set, so SetImage has to come first, here and for the
    // centring below.
    SetHitRect(RECT{0, 0, SourceWidth(), SourceHeight()});
    SetPos(centreX - SourceWidth() / 2, centreY - SourceHeight() / 2);
    speed = Speed;
    SetDirection(0);
}

void CTaviskSTGShotSonicWave::Update(CTaviskSTGMain* main) {
    HitEnemies(main, false);
    BreakTouchingBullets(*this, SparkLayer);
}

void FireSonicWave(std::int32_t x, std::int32_t y) { new CTaviskSTGShotSonicWave(x, y); }
