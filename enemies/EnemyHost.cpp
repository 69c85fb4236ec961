/*
 * Answers what enemies ask of play by looking up the main frame's scene or ship afresh on every
 * call, so no pointer to an ended scene is kept here. Callers reach it through EnemyHost, which
 * picks between this host and an installed one.
 */
#include "enemies/EnemyHost.h"

#include "app/MainFrame.h"
#include "core/AnimeTable.h"
#include "core/ObjectMove.h"
#include "enemies/BossLifeBar.h"
#include "player/Player.h"
#include "player/PowerUpCapsule.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

CTaviskSTGMainFrameEnemyHost gameHost;
// Borrowed, not owned: nothing here deletes it.
CTaviskSTGEnemyHost* installedHost = nullptr;

CTaviskSTGPlayScene* Scene() { return MainFrame ? MainFrame->PlayScene : nullptr; }

} // namespace

std::int32_t CTaviskSTGMainFrameEnemyHost::SetContactDamage(std::int32_t row, CTaviskSTGObjectMove* object) {
    if (CTaviskSTGPlayScene* scene = Scene()) return scene->SetContactDamage(row, object);
    // With no table to read, the object is made harmless instead of keeping an earlier power, and
    // the 0 returned agrees with it.
    if (object) object->power = 0;
    return 0;
}

void CTaviskSTGMainFrameEnemyHost::SetKillTargetReached() {
    if (CTaviskSTGPlayScene* scene = Scene()) scene->KillTargetReached = true;
}

void CTaviskSTGMainFrameEnemyHost::SetSpawningStopped() {
    if (CTaviskSTGPlayScene* scene = Scene()) scene->SpawningStopped = true;
}

void CTaviskSTGMainFrameEnemyHost::DetachFromAnimation(CTaviskSTGObjectBase* object) {
    CTaviskSTGPlayScene* scene = Scene();
    if (scene && scene->AnimeTable) scene->AnimeTable->Detach(object);
}

CFastPlane* const* CTaviskSTGMainFrameEnemyHost::SpriteTable() {
    CTaviskSTGPlayScene* scene = Scene();
    // Points into the scene's own table, so it must not be kept past the scene.
    return scene ? scene->SpriteTable.data() : nullptr;
}

std::int32_t CTaviskSTGMainFrameEnemyHost::LaneScrollRate(std::int32_t lane) {
    CTaviskSTGPlayScene* scene = Scene();
    // The bounds come before the index below: with four rates, lanes -1 and 4 both give 0.
    if (!scene || !scene->Stage || lane < 0 || lane >= static_cast<std::int32_t>(scene->Stage->LaneRates.size())) return 0;
    return scene->Stage->LaneRates[lane];
}

std::int32_t CTaviskSTGMainFrameEnemyHost::StageVerticalOffset() {
    CTaviskSTGPlayScene* scene = Scene();
    return scene && scene->Stage ? scene->Stage->VerticalOffset : 0;
}

CTaviskSTGObjectMove* CTaviskSTGMainFrameEnemyHost::Player() { return MainFrame ? MainFrame->Player : nullptr; }

CTaviskSTGBossLifeBarParts* CTaviskSTGMainFrameEnemyHost::NewBossLifeBar() { return new CTaviskSTGBossLifeBar; }

void CTaviskSTGMainFrameEnemyHost::DropCapsule(std::int32_t x, std::int32_t y, bool recovery) {
    new CTaviskSTGPowerUpCapsule(x, y, recovery);
}

// Chosen per call, so a reference kept across SetEnemyHost still names the earlier host.
CTaviskSTGEnemyHost& EnemyHost() { return installedHost ? *installedHost : gameHost; }
void SetEnemyHost(CTaviskSTGEnemyHost* host) { installedHost = host; }
