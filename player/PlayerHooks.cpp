#include "player/PlayerHooks.h"

#include "app/MainFrame.h"
#include "enemies/EnemyBase.h"
#include "input/Input.h"

namespace {

CTaviskSTGPlayerHost BaseHost;
CTaviskSTGPlayerWeapons BaseWeapons;
CTaviskSTGPlayerPowerUp BasePowerUp;
CTaviskSTGPlayerHost* InstalledHost = nullptr;
CTaviskSTGPlayerWeapons* InstalledWeapons = nullptr;
CTaviskSTGPlayerPowerUp* InstalledPowerUp = nullptr;

const CTaviskSTGInput* MainInput() { return MainFrame ? MainFrame->Input.get() : nullptr; }

} // namespace

bool CTaviskSTGPlayerHost::IsDemoPlayback() {
    const CTaviskSTGInput* input = MainInput();
    return input && input->IsPlaying();
}

bool CTaviskSTGPlayerHost::IsDemoRecording() {
    const CTaviskSTGInput* input = MainInput();
    return input && input->IsRecording();
}

const RECT* CTaviskSTGPlayerHost::EnemyBodyBox(const CTaviskSTGObjectMove* enemy) {
    const auto* base = dynamic_cast<const CTaviskSTGEnemyBase*>(enemy);
    return base ? &base->body : nullptr;
}

CTaviskSTGPlayerHost& PlayerHost() { return InstalledHost ? *InstalledHost : BaseHost; }
void SetPlayerHost(CTaviskSTGPlayerHost* host) { InstalledHost = host; }
CTaviskSTGPlayerWeapons& PlayerWeapons() { return InstalledWeapons ? *InstalledWeapons : BaseWeapons; }
void SetPlayerWeapons(CTaviskSTGPlayerWeapons* weapons) { InstalledWeapons = weapons; }
CTaviskSTGPlayerPowerUp& PlayerPowerUp() { return InstalledPowerUp ? *InstalledPowerUp : BasePowerUp; }
void SetPlayerPowerUp(CTaviskSTGPlayerPowerUp* powerUp) { InstalledPowerUp = powerUp; }
