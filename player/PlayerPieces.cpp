/*
 * Gives the rest of the game access to the ship without holding her. The class methods look her up
 * through the main frame on each call and do nothing, or answer with a neutral value, when there
 * is none; the free functions below create, delete and set up the ship of the main frame they are
 * given.
 */
#include "player/PlayerPieces.h"

#include "app/MainFrame.h"
#include "player/Heroines.h"
#include "player/Player.h"
#include "player/PlayerHooks.h"
#include "player/UpgradeCounters.h"

namespace {

CTaviskSTGPlayer* Ship() {
    return MainFrame ? MainFrame->Player : nullptr;
}

} // namespace

void CTaviskSTGPlayerPieces::PlayerStartEntry(int x, int y) {
    if (CTaviskSTGPlayer* ship = Ship()) ship->StartEntry(x, y);
}

// Returns false and leaves x and y untouched without a ship, so the caller must test the result
// before using them.
bool CTaviskSTGPlayerPieces::PlayerPosition(int& x, int& y) {
    CTaviskSTGPlayer* ship = Ship();
    if (!ship) return false;
    ship->GetPos(x, y);
    return true;
}

int CTaviskSTGPlayerPieces::PlayerExitTimer() {
    CTaviskSTGPlayer* ship = Ship();
    return ship ? ship->exitTimer : 0;
}

bool CTaviskSTGPlayerPieces::PlayerDeathSequenceOver() {
    CTaviskSTGPlayer* ship = Ship();
    return ship && ship->IsDeathSequenceOver();
}

int CTaviskSTGPlayerPieces::PlayerHeroine() {
    CTaviskSTGPlayer* ship = Ship();
    return ship ? ship->heroine : 0;
}

int CTaviskSTGPlayerPieces::PlayerScore() {
    CTaviskSTGPlayer* ship = Ship();
    return ship ? ship->score : 0;
}

std::string CTaviskSTGPlayerPieces::PlayerHeroineName() {
    CTaviskSTGPlayer* ship = Ship();
    return ship ? GetHeroineName(ship->heroine) : std::string();
}

// The leading :: reaches the free function, which the method of the same name hides here.
CFastPlane* CTaviskSTGPlayerPieces::PlayerPanelPicture() {
    CTaviskSTGPlayer* ship = Ship();
    return ship ? ::PlayerPanelPicture(*ship) : nullptr;
}

void CTaviskSTGPlayerPieces::PlayerFadeOutOptionsAndBarriers() {
    if (CTaviskSTGPlayer* ship = Ship()) {
        ship->FadeOutOptions();
        ship->FadeOutBarriers();
    }
}

// Without the leading :: this method would call itself without end.
void CTaviskSTGPlayerPieces::AddPlayerScore(int points) {
    ::AddPlayerScore(points);
}

// No ship counts as not dead, so false does not prove that a ship exists.
bool CTaviskSTGPlayerPieces::PlayerIsDead() {
    CTaviskSTGPlayer* ship = Ship();
    return ship && ship->IsDead();
}

void CTaviskSTGPlayerPieces::PlayerSetInvincible(int frames) {
    if (CTaviskSTGPlayer* ship = Ship()) ship->SetInvincible(frames);
}

// The flag alone lasts; HoldFire runs once, for this call, so that the timers and a running laser
// still get their step.
void CTaviskSTGPlayerPieces::PlayerStopFiring() {
    if (CTaviskSTGPlayer* ship = Ship()) {
        ship->noFire = true;
        ship->HoldFire();
    }
}

// Lifting the hold only clears the flag; firing resumes with the ship's own updates.
void CTaviskSTGPlayerPieces::PlayerHoldForCutIn(bool hold) {
    if (CTaviskSTGPlayer* ship = Ship()) {
        ship->cutInHold = hold;
        if (hold) ship->HoldFire();
    }
}

void CTaviskSTGPlayerPieces::PlayerStartStageClearExit() {
    if (CTaviskSTGPlayer* ship = Ship()) ship->StartStageClearExit();
}

// Needs the weapons installed, since PlayerWeapons ends the program without them.
void CTaviskSTGPlayerPieces::ResetWeaponCounters() {
    ResetWeaponUpgrades();
    PlayerWeapons().ResetStageWeapons();
}

// The hurt face wins while its timer runs, provided its picture is there. Otherwise the shield
// decides, not the life: face 0 while hp is above 0, face 1 once it is used up.
CFastPlane* PlayerPanelPicture(const CTaviskSTGPlayer& ship) {
    if (ship.hurtFaceTimer > 0 && ship.faces[2]) return ship.faces[2];
    return ship.hp > 0 ? ship.faces[0] : ship.faces[1];
}

// The old ship goes first, so two never exist together, and main.Player stays null while the new
// one is being built.
void CreatePlayerShip(CTaviskSTGMain& main, std::int32_t heroine) {
    DeletePlayerShip(main);
    main.Player = new CTaviskSTGPlayer(heroine);
}

// The pointer is cleared before the delete, so code reached from the destructor finds no ship in
// main instead of one half destroyed. Calling it without a ship is harmless.
void DeletePlayerShip(CTaviskSTGMain& main) {
    CTaviskSTGPlayer* ship = main.Player;
    main.Player = nullptr;
    delete ship;
}

// Index 0 starts the automatic sequence at its first entry; -1, also the value of a new ship,
// leaves the choice to the power-up key.
void SetPlayerPowerUpSequence(CTaviskSTGMain& main, bool manual) {
    if (main.Player) main.Player->autoSequenceIndex = manual ? -1 : 0;
}

void CreatePlayerShootingStar(CTaviskSTGMain& main) {
    if (main.Player) main.Player->CreateShootingStar();
}

void SetPlayerForcedLevel(CTaviskSTGMain& main, std::int32_t level) {
    if (main.Player) main.Player->forcedLevel = level;
}

// Nothing here clears the flag again; a newly created ship starts without it, so it must be set
// after CreatePlayerShip.
void SetPlayerFixedLevel(CTaviskSTGMain& main) {
    if (main.Player) main.Player->fixedLevel = true;
}

void RefillPlayerForLevel(CTaviskSTGMain& main) {
    if (main.Player) main.Player->ResetHitPointsForLevel();
}

// The score is a field of the ship: points added while there is none are lost, and a new ship
// starts from 0.
void AddPlayerScore(std::int32_t points) {
    if (CTaviskSTGPlayer* ship = Ship()) ship->score += points;
}
