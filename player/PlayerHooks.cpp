/*
 * Connects the ship to the play around it through two replaceable pointers, one for the host and
 * one for the weapons. The default host looks the scene up from the main frame on each question,
 * so it keeps no scene pointer that could go stale.
 */
#include "player/PlayerHooks.h"

#include "app/MainFrame.h"
#include "core/RequiredPiece.h"
#include "enemies/EnemyBase.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

CTaviskSTGMainFramePlayerHost GameHost;
CTaviskSTGPlayerHost* InstalledHost = nullptr;
CTaviskSTGPlayerWeapons* InstalledWeapons = nullptr;

CTaviskSTGPlayScene* Scene() {
    return MainFrame ? MainFrame->PlayScene : nullptr;
}

} // namespace

bool CTaviskSTGMainFramePlayerHost::IsDemoPlayback() {
    const CTaviskSTGPlayScene* scene = Scene();
    return scene && scene->Playing;
}

bool CTaviskSTGMainFramePlayerHost::IsDemoRecording() {
    const CTaviskSTGPlayScene* scene = Scene();
    return scene && scene->Recording;
}

void CTaviskSTGMainFramePlayerHost::MarkHitInStage() {
    CTaviskSTGPlayScene* scene = Scene();
    if (scene && scene->Stage) scene->Stage->NoMissBonusDone = true;
}

// The cast gives null for a null pointer as well as for an object of another class. The box lies
// inside the enemy, so the pointer must not be kept beyond the enemy's life.
const RECT* CTaviskSTGMainFramePlayerHost::EnemyBodyBox(const CTaviskSTGObjectMove* enemy) {
    const auto* base = dynamic_cast<const CTaviskSTGEnemyBase*>(enemy);
    return base ? &base->body : nullptr;
}

void CTaviskSTGMainFramePlayerHost::ShowEyeCatch(CFastPlane* picture) {
    PlayPieces().ShowEyeCatch(picture);
}

bool CTaviskSTGMainFramePlayerHost::NoEyeCatchShown() {
    return PlayPieces().NoEyeCatchShown();
}

// The host has a fallback, while the weapons have none: PlayerWeapons needs SetPlayerWeapons to
// have run first.
CTaviskSTGPlayerHost& PlayerHost() {
    return InstalledHost ? *InstalledHost : GameHost;
}
void SetPlayerHost(CTaviskSTGPlayerHost* host) {
    InstalledHost = host;
}
CTaviskSTGPlayerWeapons& PlayerWeapons() {
    return RequiredPiece(InstalledWeapons, "the ship's weapons");
}
CTaviskSTGPlayerWeapons* InstalledPlayerWeapons() {
    return InstalledWeapons;
}
void SetPlayerWeapons(CTaviskSTGPlayerWeapons* weapons) {
    InstalledWeapons = weapons;
}
