/*
 * Exercises the calls that reach the player's ship through the main frame: the
 * CTaviskSTGPlayerPieces methods and the free functions that take the frame. The cases turn on
 * what frame->Player holds: no ship, one ship, a replaced ship or a deleted one. Deleting a ship
 * clears that pointer, which the replacement and teardown cases rely on. The last case swaps the
 * recording host for the game's own and follows a hit from the ship to the loaded stage.
 */
#include "PlayerTestSupport.h"

#include "player/PlayerOption.h"
#include "player/PlayerPieces.h"
#include "player/PlayerShootingStar.h"
#include "player/UpgradeCounters.h"
#include "save/HeroineLevels.h"
#include "stage/PlayScene.h"
#include "stage/Stage.h"

namespace {

using PlayerPiecesTest = PlayerTest;

TEST_F(PlayerPiecesTest, AnswerAsNoPlayerWithoutAShip) {
    CTaviskSTGPlayerPieces pieces;
    int x = 7, y = 7;
    EXPECT_FALSE(pieces.PlayerPosition(x, y));
    EXPECT_EQ(pieces.PlayerExitTimer(), 0);
    EXPECT_FALSE(pieces.PlayerDeathSequenceOver());
    EXPECT_EQ(pieces.PlayerScore(), 0);
    EXPECT_EQ(pieces.PlayerHeroineName(), "");
    EXPECT_EQ(pieces.PlayerPanelPicture(), nullptr);
    // Calls that act on the ship make none, and points paid without one are not kept for
    // the next.
    pieces.PlayerStartEntry(320, 192);
    pieces.PlayerStopFiring();
    pieces.PlayerStartStageClearExit();
    AddPlayerScore(100);
    EXPECT_EQ(frame->Player, nullptr);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
    CreatePlayerShip(*frame, 0);
    EXPECT_EQ(pieces.PlayerScore(), 0);
}

TEST_F(PlayerPiecesTest, ReachTheMainFramesShip) {
    CTaviskSTGPlayerPieces pieces;
    CreatePlayerShip(*frame, 2);
    ship = frame->Player;
    ASSERT_NE(ship, nullptr);
    pieces.PlayerStartEntry(320, 192);
    int x = 0, y = 0;
    EXPECT_TRUE(pieces.PlayerPosition(x, y));
    // The entry point is where the ship's middle goes, while the position read back is the top
    // left corner: with a 32 x 16 picture, 320, 192 becomes 304, 184.
    EXPECT_EQ(x, 320 - 16);
    EXPECT_EQ(y, 192 - 8);
    EXPECT_EQ(pieces.PlayerHeroine(), 2);
    EXPECT_EQ(pieces.PlayerHeroineName(), "Oskra");
    AddPlayerScore(150);
    EXPECT_EQ(pieces.PlayerScore(), 150);
    Upgrade::ShotGun = 2;
    pieces.ResetWeaponCounters();
    EXPECT_EQ(Upgrade::ShotGun, 0);
    EXPECT_EQ(weapons.Count("ResetStageWeapons"), 1) << "no barrier or laser burst left over";
    ASSERT_TRUE(ship->AddOption());
    pieces.PlayerFadeOutOptionsAndBarriers();
    EXPECT_EQ(ship->GetOption(0)->fadeCounter, 30);
    EXPECT_EQ(weapons.Count("FadeOutRotateBarriers"), 1);
}

TEST_F(PlayerPiecesTest, PanelShowsHurtThenNormalThenEmptyShield) {
    // Face1 to Face3 fill faces[0] to faces[2] while the ship is built, so they must be there
    // before MakeShip. A face without a file can be null, and comparing two nulls would prove
    // nothing.
    for (int i = 1; i <= 3; ++i)
        TestFiles::AddPicture("GameData/Data-Lumi/Face" + std::to_string(i) + ".bmp", 8, 8, 0x101010 * i);
    MakeShip(0);
    struct Case {
        int hurt;
        int shield;
        int face;
    };
    // Face 2 is the hurt one, 0 the normal one and 1 the one for an empty shield. The last case
    // has both a running hurt timer and no shield: the hurt face wins.
    for (const Case& c : {Case{30, 50, 2}, Case{0, 50, 0}, Case{0, 0, 1}, Case{5, 0, 2}}) {
        ship->hurtFaceTimer = c.hurt;
        ship->hp = c.shield;
        EXPECT_EQ(PlayerPanelPicture(*ship), ship->faces[c.face]) << c.hurt << " " << c.shield;
    }
    ship->faces[2] = nullptr; // a heroine without a hurt face
    ship->hurtFaceTimer = 30;
    ship->hp = 50;
    EXPECT_EQ(PlayerPanelPicture(*ship), ship->faces[0]);
}

TEST_F(PlayerPiecesTest, LevelsForDemosAndScoreAttack) {
    HeroineLevels[0] = 3;
    CreatePlayerShip(*frame, 0);
    // Heroine 0 has 50 shield at level 1, and 10 more per level gives 50 + 11 x 10 = 160 at the
    // forced level 12. The fixed level is 6 and beats the forced one still set, so the second
    // refill gives 50 + 5 x 10 = 100. The stored level 3 counts in neither.
    SetPlayerForcedLevel(*frame, 12);
    RefillPlayerForLevel(*frame);
    EXPECT_EQ(frame->Player->maxShield, 160);
    SetPlayerFixedLevel(*frame);
    RefillPlayerForLevel(*frame);
    EXPECT_EQ(frame->Player->maxShield, 100);
    SetPlayerPowerUpSequence(*frame, false);
    EXPECT_EQ(frame->Player->autoSequenceIndex, 0);
    SetPlayerPowerUpSequence(*frame, true);
    EXPECT_EQ(frame->Player->autoSequenceIndex, -1);
}

TEST_F(PlayerPiecesTest, ShipGoesBeforeTheSceneAndLeavesNothingPointingAtIt) {
    CreatePlayerShip(*frame, 0);
    CreatePlayerShootingStar(*frame);
    CreatePlayerShip(*frame, 1); // the next stage's ship replaces it
    EXPECT_NE(frame->Player, nullptr);
    EXPECT_EQ(frame->Player->heroine, 1);
    CreatePlayerShootingStar(*frame);
    DeletePlayerShip(*frame);
    EXPECT_EQ(frame->Player, nullptr);
    // The scene's teardown pass then finds only the orphaned trail, already killed.
    RunFrame();
    KillObjectsUpTo(9999);
    EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
}

TEST_F(PlayerPiecesTest, ARegistryPassThatDeletesTheShipClearsTheMainFramesPointer) {
    MakeShip(0);
    KillObjectsUpTo(9999);
    EXPECT_EQ(frame->Player, nullptr);
    // The pass has deleted the ship, so the fixture's raw pointer is dropped. TearDown deletes
    // through frame->Player, which is already null.
    ship = nullptr;
}

} // namespace

namespace {

TEST_F(PlayerPiecesTest, StageEndAsksTheShipToHoldAndLeave) {
    CTaviskSTGPlayerPieces pieces;
    MakeShip(0);
    ship->mainTimer = 3;
    pieces.PlayerStopFiring();
    EXPECT_TRUE(ship->noFire);
    EXPECT_EQ(ship->mainTimer, 2) << "held once";
    pieces.PlayerSetInvincible(500);
    EXPECT_EQ(ship->invincibilityTimer, 500);
    EXPECT_EQ(ship->blinkTimer, 0);
    pieces.PlayerStartStageClearExit();
    EXPECT_EQ(pieces.PlayerExitTimer(), 120);
    EXPECT_FALSE(pieces.PlayerIsDead());
    ship->Die();
    EXPECT_TRUE(pieces.PlayerIsDead());
}

// A cut-in holds the ship and her weapons once; letting her go holds nothing more.
TEST_F(PlayerPiecesTest, ACutInHoldsTheShipOnce) {
    CTaviskSTGPlayerPieces pieces;
    MakeShip(1);
    ship->mainTimer = 3;
    pieces.PlayerHoldForCutIn(true);
    EXPECT_TRUE(ship->cutInHold);
    EXPECT_EQ(ship->mainTimer, 2);
    pieces.PlayerHoldForCutIn(false);
    EXPECT_FALSE(ship->cutInHold);
    EXPECT_EQ(ship->mainTimer, 2);
    EXPECT_FALSE(ship->noFire);
}

TEST_F(PlayerPiecesTest, TheGamesHostReadsThePlaySceneAndMarksItsStage) {
    // Without a test host, PlayerHost() gives the game's own, which reads the play scene from the
    // main frame when asked: the flags set below show at once.
    SetPlayerHost(nullptr);
    EXPECT_FALSE(PlayerHost().IsDemoPlayback());
    PlayerHost().MarkHitInStage(); // no scene: nothing to mark
    frame->PlayScene = new CTaviskSTGPlayScene();
    frame->PlayScene->Playing = true;
    EXPECT_TRUE(IsDemoPlayback());
    EXPECT_FALSE(PlayerHost().IsDemoRecording());
    frame->PlayScene->Recording = true;
    EXPECT_TRUE(PlayerHost().IsDemoRecording());
    PlayerHost().MarkHitInStage(); // no stage loaded yet: nothing to mark
    frame->PlayScene->LoadStage(1);
    ASSERT_NE(frame->PlayScene->Stage, nullptr);
    EXPECT_FALSE(frame->PlayScene->Stage->NoMissBonusDone);
    MakeShip(0);
    ship->MarkHitInStage(); // what a hit that hurts her does
    EXPECT_TRUE(frame->PlayScene->Stage->NoMissBonusDone) << "the no-miss bonus is lost";
    // The scene made here is deleted here, after the ship, and its pointer is nulled so that the
    // frame destroyed in TearDown holds no dangling one.
    delete frame->Player;
    delete frame->PlayScene;
    frame->PlayScene = nullptr;
    SetEffectHost(&effects);
}

} // namespace
