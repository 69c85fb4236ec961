#include "app/GamePieces.h"

#include "enemies/EnemyBase.h"
#include "stage/BGObject.h"
#include "weapons/ShotWeapons.h"

namespace {
CTaviskSTGShotWeapons ShotWeapons;
int LivePieces = 0;
} // namespace

CTaviskSTGGamePieces::CTaviskSTGGamePieces() {
    if (LivePieces++ == 0) SetPlayerWeapons(&ShotWeapons);
}

CTaviskSTGGamePieces::~CTaviskSTGGamePieces() {
    if (--LivePieces == 0 && &PlayerWeapons() == &ShotWeapons) SetPlayerWeapons(nullptr);
}

void CTaviskSTGGamePieces::FireRevengeBullets(int x, int y) { ::FireRevengeBullets(x, y); }

CTaviskSTGObjectMove* CTaviskSTGGamePieces::MakeSceneryObject(CTaviskSTGStage& stage, const StageSceneryRecord& record) {
    return new CTaviskSTGBGObject(stage, record);
}
