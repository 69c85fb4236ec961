/*
 * Installs one shared set of ship's weapons by counting live objects, and passes the remaining
 * calls to free functions or a new scenery object.
 */
#include "app/GamePieces.h"

#include "effects/BonusBanner.h"
#include "enemies/EnemyBase.h"
#include "player/PlayerPowerUpEffect.h"
#include "stage/BGObject.h"
#include "weapons/ShotWeapons.h"

namespace {
CTaviskSTGShotWeapons ShotWeapons;
int LivePieces = 0;
} // namespace

CTaviskSTGGamePieces::CTaviskSTGGamePieces() {
    // With two objects the count goes 0, 1, 2, and only the step from 0 installs.
    if (LivePieces++ > 0) return;
    SetPlayerWeapons(&ShotWeapons);
}

CTaviskSTGGamePieces::~CTaviskSTGGamePieces() {
    if (--LivePieces > 0) return;
    // Weapons that other code has installed since then stay in.
    if (InstalledPlayerWeapons() == &ShotWeapons) SetPlayerWeapons(nullptr);
}

// Without the leading :: this method would call itself for ever.
void CTaviskSTGGamePieces::FireRevengeBullets(int x, int y) { ::FireRevengeBullets(x, y); }

void CTaviskSTGGamePieces::ShowBonus(int points) { ShowBonusBanner(CTaviskSTGShowBonus::NoMiss, points); }

CTaviskSTGObjectMove* CTaviskSTGGamePieces::MakeSceneryObject(CTaviskSTGStage& stage, const StageSceneryRecord& record) {
    return new CTaviskSTGBGObject(stage, record);
}

void CTaviskSTGGamePieces::PreloadPlayerEffects() { ::PreloadPlayerEffects(); }
