#pragma once

#include "enemies/EnemyPieces.h"
#include "player/PlayerPieces.h"
#include "stage/PlayScene.h"

// The game's pieces of play: the enemy factory and its sprite banks, and the player ship, each
// answering its own calls. The pieces not yet built keep the base's answers. The game's scenes
// install it for their life.
class CTaviskSTGGamePieces : public CTaviskSTGPlayPieces {
public:
    // The ship fires the weapons built so far while any pieces object lives (scenes that
    // wrap other scenes make several).
    CTaviskSTGGamePieces();
    ~CTaviskSTGGamePieces() override;
    CTaviskSTGGamePieces(const CTaviskSTGGamePieces&) = delete;
    CTaviskSTGGamePieces& operator=(const CTaviskSTGGamePieces&) = delete;
    CTaviskSTGEnemyBase* SpawnEnemy(char c1, char c2, bool counts, int lane, int x, int y) override {
        return enemies.SpawnEnemy(c1, c2, counts, lane, x, y);
    }
    void DressPictureEnemy(CTaviskSTGEnemyBase* enemy, const FlashPlaneSet* set, CFastPlane* plane,
                           const RECT& rect) override {
        enemies.DressPictureEnemy(enemy, set, plane, rect);
    }
    void LoadSpriteBank(int stage) override { enemies.LoadSpriteBank(stage); }
    void FireRevengeBullets(int x, int y) override;
    CTaviskSTGObjectMove* MakeSceneryObject(CTaviskSTGStage& stage, const StageSceneryRecord& record) override;

    void PlayerStartEntry(int x, int y) override { player.PlayerStartEntry(x, y); }
    bool PlayerPosition(int& x, int& y) override { return player.PlayerPosition(x, y); }
    int PlayerExitTimer() override { return player.PlayerExitTimer(); }
    bool PlayerDeathSequenceOver() override { return player.PlayerDeathSequenceOver(); }
    int PlayerHeroine() override { return player.PlayerHeroine(); }
    int PlayerScore() override { return player.PlayerScore(); }
    void AddPlayerScore(int points) override { player.AddPlayerScore(points); }
    std::string PlayerHeroineName() override { return player.PlayerHeroineName(); }
    CFastPlane* PlayerPanelPicture() override { return player.PlayerPanelPicture(); }
    void PlayerFadeOutOptionsAndBarriers() override { player.PlayerFadeOutOptionsAndBarriers(); }
    bool PlayerIsDead() override { return player.PlayerIsDead(); }
    void PlayerSetInvincible(int frames) override { player.PlayerSetInvincible(frames); }
    void PlayerStopFiring() override { player.PlayerStopFiring(); }
    void PlayerStartStageClearExit() override { player.PlayerStartStageClearExit(); }
    void ResetWeaponCounters() override { player.ResetWeaponCounters(); }

private:
    CTaviskSTGEnemyPieces enemies;
    CTaviskSTGPlayerPieces player;
};
