#include "player/PlayerHooks.h"

#include "app/MainFrame.h"
#include "enemies/EnemyBase.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

CTaviskSTGPlayerHost BaseHost;
CTaviskSTGPlayerWeapons BaseWeapons;
CTaviskSTGPlayerPowerUp BasePowerUp;
CTaviskSTGPlayerHost* InstalledHost = nullptr;
CTaviskSTGPlayerWeapons* InstalledWeapons = nullptr;
CTaviskSTGPlayerPowerUp* InstalledPowerUp = nullptr;

CTaviskSTGPlayScene* Scene() {
    return MainFrame ? MainFrame->PlayScene : nullptr;
}

} // namespace

bool CTaviskSTGPlayerHost::IsDemoPlayback() {
    const CTaviskSTGPlayScene* scene = Scene();
    return scene && scene->Playing;
}

bool CTaviskSTGPlayerHost::IsDemoRecording() {
    const CTaviskSTGPlayScene* scene = Scene();
    return scene && scene->Recording;
}

void CTaviskSTGPlayerHost::MarkHitInStage() {
    CTaviskSTGPlayScene* scene = Scene();
    if (scene && scene->Stage) scene->Stage->NoMissBonusDone = true;
}

const RECT* CTaviskSTGPlayerHost::EnemyBodyBox(const CTaviskSTGObjectMove* enemy) {
    const auto* base = dynamic_cast<const CTaviskSTGEnemyBase*>(enemy);
    return base ? &base->body : nullptr;
}

CTaviskSTGPlayerHost& PlayerHost() {
    return InstalledHost ? *InstalledHost : BaseHost;
}
void SetPlayerHost(CTaviskSTGPlayerHost* host) {
    InstalledHost = host;
}
CTaviskSTGPlayerWeapons& PlayerWeapons() {
    return InstalledWeapons ? *InstalledWeapons : BaseWeapons;
}
void SetPlayerWeapons(CTaviskSTGPlayerWeapons* weapons) {
    InstalledWeapons = weapons;
}
CTaviskSTGPlayerPowerUp& PlayerPowerUp() {
    return InstalledPowerUp ? *InstalledPowerUp : BasePowerUp;
}
void SetPlayerPowerUp(CTaviskSTGPlayerPowerUp* powerUp) {
    InstalledPowerUp = powerUp;
}
