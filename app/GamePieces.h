/*
 * Puts three piece objects, held by value, behind the one interface that play code calls. The
 * inline methods hand their arguments to the enemy, player or HUD piece and return its answer as
 * it is, so limits and failure cases are decided there. The calls defined in the source file go to
 * free functions or make a new object. The members are built before the constructor installs the
 * ship's weapons, and they still stand while the destructor takes them out.
 */
#pragma once

#include "enemies/EnemyPieces.h"
#include "hud/HudPieces.h"
#include "player/PlayerPieces.h"
#include "stage/PlayScene.h"

// The game's pieces of play: each call goes to the piece that carries it out (the enemy
// factory and its sprite banks, the player ship, the HUD pieces and play-field overlays, the
// bonus banners, the scenery objects). The ship's weapons go in through the ship's hooks,
// which these pieces install. The game's scenes install them for their life.
class CTaviskSTGGamePieces : public CTaviskSTGPlayPieces {
public:
    // The ship's weapons are installed while any pieces object lives (scenes that wrap other
    // scenes make several).
    CTaviskSTGGamePieces();
    // The last object to go takes the weapons out, whichever was made first, so scenes that wrap
    // other scenes may be deleted in any order.
    ~CTaviskSTGGamePieces() override;
    // A default copy would not raise the live count but its destructor would lower it: with one
    // object and one copy the count stays 1, drops to 0 when the copy goes, and the weapons leave
    // while the first object still lives.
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
    // Loading goes by stage number, but release needs the play scene itself, so that scene must
    // still exist when this is called.
    void ReleaseSpriteBank(CTaviskSTGPlayScene& scene) override { enemies.ReleaseSpriteBank(scene); }
    // Out of line, like the bonus and scenery calls below, because the source file includes
    // headers that this one leaves out.
    void FireRevengeBullets(int x, int y) override;

    void PlayerStartEntry(int x, int y) override { player.PlayerStartEntry(x, y); }
    // The position comes back through x and y; the player piece alone decides what they hold when
    // it returns false.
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
    void PlayerHoldForCutIn(bool hold) override { player.PlayerHoldForCutIn(hold); }
    void PlayerStartStageClearExit() override { player.PlayerStartStageClearExit(); }
    void ResetWeaponCounters() override { player.ResetWeaponCounters(); }

    void CreateTimeAndScoreFacet(CTaviskSTGStage& stage) override { hud.CreateTimeAndScoreFacet(stage); }
    void CreateDemoLogo() override { hud.CreateDemoLogo(); }
    void CreateStageIntro(CTaviskSTGStage& stage) override { hud.CreateStageIntro(stage); }
    // One call works both ways: the flag goes on to the HUD piece unchanged, as `hide` does in the
    // result calls below.
    void ShowExpBar(CTaviskSTGStage& stage, bool remove) override { hud.ShowExpBar(stage, remove); }
    void ShowHurryUp(CTaviskSTGStage& stage) override { hud.ShowHurryUp(stage); }
    void ShowHalfwayBest(CTaviskSTGStage& stage, int kind, int value, int duration, int delay) override {
        hud.ShowHalfwayBest(stage, kind, value, duration, delay);
    }
    // The HUD's call takes no stage, so the argument is dropped and the duration cannot be aimed
    // at one stage's banner.
    void SetHalfwayBestDuration(CTaviskSTGStage&, int duration) override { hud.SetHalfwayBestDuration(duration); }
    int GetHalfwayBestValue(CTaviskSTGStage&) override { return hud.GetHalfwayBestValue(); }
    void CreateDangerBeacon(int cell) override { hud.CreateDangerBeacon(cell); }
    void CreateDangerBeaconAt(int x, int y) override { hud.CreateDangerBeaconAt(x, y); }
    void CreateBossWarning() override { hud.CreateBossWarning(); }
    void ShowEyeCatch(CFastPlane* picture) override { hud.ShowEyeCatch(picture); }
    bool NoEyeCatchShown() override { return hud.NoEyeCatchShown(); }
    void PreloadStageClearImages() override { hud.PreloadStageClearImages(); }
    void ShowStageClearResult(CTaviskSTGStage& stage, bool hide) override { hud.ShowStageClearResult(stage, hide); }
    bool IsStageClearResultDone(CTaviskSTGStage& stage) override { return hud.IsStageClearResultDone(stage); }
    void AwardStageExp(CTaviskSTGStage& stage) override { hud.AwardStageExp(stage); }
    bool IsExpBarDone(CTaviskSTGStage& stage) override { return hud.IsExpBarDone(stage); }
    void ShowLevelUpEffect(CTaviskSTGStage& stage, bool hide) override { hud.ShowLevelUpEffect(stage, hide); }
    bool IsLevelUpEffectDone(CTaviskSTGStage& stage) override { return hud.IsLevelUpEffectDone(stage); }
    void ShowTimeUpResult(CTaviskSTGStage& stage, bool hide) override { hud.ShowTimeUpResult(stage, hide); }
    bool IsTimeUpResultDone(CTaviskSTGStage& stage) override { return hud.IsTimeUpResultDone(stage); }

    // Takes points only: the source file names the NoMiss banner itself, so another kind of bonus
    // needs its own call.
    void ShowBonus(int points) override;
    // Each call returns a newly allocated object and no pointer to it is kept here, so this class
    // never deletes it.
    CTaviskSTGObjectMove* MakeSceneryObject(CTaviskSTGStage& stage, const StageSceneryRecord& record) override;

    // The start-up's loading step for the ship's effects.
    void PreloadPlayerEffects();

private:
    // Each pieces object has its own three members; the weapons and the live count are shared by
    // them all, in the source file.
    CTaviskSTGEnemyPieces enemies;
    CTaviskSTGPlayerPieces player;
    CTaviskSTGHudPieces hud;
};
