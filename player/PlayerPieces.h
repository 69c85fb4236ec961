#pragma once

#include <cstdint>
#include <string>

#include "stage/PlayScene.h"

class CTaviskSTGMain;
class CTaviskSTGPlayer;

// The ship as a piece of play (stage/PlayScene.h): the game's pieces object hands these
// calls here. All of them answer as "no player" while MainFrame->Player is null.
class CTaviskSTGPlayerPieces {
  public:
    void PlayerStartEntry(int x, int y);
    bool PlayerPosition(int& x, int& y);
    int PlayerExitTimer();
    bool PlayerDeathSequenceOver();
    int PlayerHeroine();
    int PlayerScore();
    void AddPlayerScore(int points);
    std::string PlayerHeroineName();
    CFastPlane* PlayerPanelPicture();
    void PlayerFadeOutOptionsAndBarriers();
    bool PlayerIsDead();
    void PlayerSetInvincible(int frames);
    void PlayerStopFiring();
    void PlayerHoldForCutIn(bool hold);
    void PlayerStartStageClearExit();
    void ResetWeaponCounters();
};

// The face the HUD panel shows: the hurt face while its timer runs (when the heroine has
// one), else the normal face while some shield is left, else the shield-empty face.
CFastPlane* PlayerPanelPicture(const CTaviskSTGPlayer& ship);

// The main frame's handling of the ship between stages. Creating deletes the previous
// ship first; deleting clears MainFrame->Player at once, before the play scene goes.
void CreatePlayerShip(CTaviskSTGMain& main, std::int32_t heroine);
void DeletePlayerShip(CTaviskSTGMain& main);
// 0 automatic power-up, -1 manual.
void SetPlayerPowerUpSequence(CTaviskSTGMain& main, bool manual);
void CreatePlayerShootingStar(CTaviskSTGMain& main);
void SetPlayerForcedLevel(CTaviskSTGMain& main, std::int32_t level);
void SetPlayerFixedLevel(CTaviskSTGMain& main);
// Hit points for the level the ship now reads.
void RefillPlayerForLevel(CTaviskSTGMain& main);

// Enemies and bonus banners pay into the ship's score; nothing without a ship.
void AddPlayerScore(std::int32_t points);
