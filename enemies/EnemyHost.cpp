#include "enemies/EnemyHost.h"

#include "app/MainFrame.h"
#include "core/AnimeTable.h"
#include "core/ObjectMove.h"
#include "player/Player.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

CTaviskSTGEnemyHost baseHost;
CTaviskSTGEnemyHost* installedHost = nullptr;

CTaviskSTGPlayScene* Scene() { return MainFrame ? MainFrame->PlayScene : nullptr; }

} // namespace

std::int32_t CTaviskSTGEnemyHost::SetContactDamage(std::int32_t row, CTaviskSTGObjectMove* object) {
    if (CTaviskSTGPlayScene* scene = Scene()) return scene->SetContactDamage(row, object);
    if (object) object->power = 0;
    return 0;
}

void CTaviskSTGEnemyHost::SetKillTargetReached() {
    if (CTaviskSTGPlayScene* scene = Scene()) scene->KillTargetReached = true;
}

void CTaviskSTGEnemyHost::SetSpawningStopped() {
    if (CTaviskSTGPlayScene* scene = Scene()) scene->SpawningStopped = true;
}

void CTaviskSTGEnemyHost::DetachFromAnimation(CTaviskSTGObjectBase* object) {
    CTaviskSTGPlayScene* scene = Scene();
    if (scene && scene->AnimeTable) scene->AnimeTable->Detach(object);
}

CFastPlane* const* CTaviskSTGEnemyHost::SpriteTable() {
    CTaviskSTGPlayScene* scene = Scene();
    return scene ? scene->SpriteTable.data() : nullptr;
}

std::int32_t CTaviskSTGEnemyHost::LaneScrollRate(std::int32_t lane) {
    CTaviskSTGPlayScene* scene = Scene();
    if (!scene || !scene->Stage || lane < 0 || lane >= static_cast<std::int32_t>(scene->Stage->LaneRates.size())) return 0;
    return scene->Stage->LaneRates[lane];
}

std::int32_t CTaviskSTGEnemyHost::StageVerticalOffset() {
    CTaviskSTGPlayScene* scene = Scene();
    return scene && scene->Stage ? scene->Stage->VerticalOffset : 0;
}

CTaviskSTGObjectMove* CTaviskSTGEnemyHost::Player() { return MainFrame ? MainFrame->Player : nullptr; }

CTaviskSTGEnemyHost& EnemyHost() { return installedHost ? *installedHost : baseHost; }
void SetEnemyHost(CTaviskSTGEnemyHost* host) { installedHost = host; }
