#pragma once

#include <cstdint>
#include <string>

#include "stage/PlayScene.h"

class CTaviskSTGMain;
class CTaviskSTGPlayer;

// The ship as a piece of play (stage/PlayScene.h): the game's pieces object takes these
// answers. All of them answer as "no player" while MainFrame->Player is null.
class CTaviskSTGPlayerPieces : public CTaviskSTGPlayPieces {
  public:
    void PlayerStartEntry(int x, int y) override;
    bool PlayerPosition(int& x, int& y) override;
    int PlayerExitTimer() override;
    bool PlayerDeathSequenceOver() override;
    int PlayerHeroine() override;
    int PlayerScore() override;
    void AddPlayerScore(int points) override;
    std::string PlayerHeroineName() override;
    CFastPlane* PlayerPanelPicture() override;
    void PlayerFadeOutOptionsAndBarriers() override;
    bool PlayerIsDead() override;
    void PlayerSetInvincible(int frames) override;
    void PlayerStopFiring() override;
    void PlayerStartStageClearExit() override;
    void ResetWeaponCounters() override;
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
