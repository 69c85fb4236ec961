/*
 * Steps a play scene's stage frame by frame through its end: clear, time up and death in score
 * attack. The fixture's Run loop calls Step, notes each frame's state change and flash colour, and
 * does the frame's remaining work itself: the exit timer, the deleting and the frame count. The
 * pieces the stage calls write a log with frame numbers, and answer "done" from frames a test
 * picks. Tests compare the transitions and that log, so both the order and the timing of the end
 * states are fixed. Other tests set a state directly and check one rule.
 */
#include <gtest/gtest.h>

#include <utility>

#include "PlayTestSupport.h"
#include "stage/StageProgress.h"

namespace {

using Transitions = std::vector<std::pair<int, int>>; // frame, state after it

// What the end states ask of the ship and of the HUD pieces, logged as "frame what"; the
// HUD pieces answer done from a chosen frame on, the ship's exit counts down by frames.
struct EndPieces : RecordingPieces {
    bool dead = false;
    // With 0 a piece is done as soon as it is asked, so a test sets just the waits it cares about.
    // The values are frame numbers, not durations.
    int resultDoneFrame = 0, expDoneFrame = 0, levelUpDoneFrame = 0, timeUpDoneFrame = 0;
    // Copied into the exit timer when the exit starts, which Run then counts down.
    int exitFrames = 40;

    // The frame number comes first, followed by one blank; CountCalls relies on that to strip it.
    void Log(const std::string& what) { calls.push_back(std::to_string(frame) + " " + what); }
    bool PlayerIsDead() override { return dead; }
    void PlayerSetInvincible(int frames) override { Log("invincible " + std::to_string(frames)); }
    void PlayerStopFiring() override { Log("stop firing"); }
    void PlayerStartStageClearExit() override {
        Log("exit");
        exitTimer = exitFrames;
    }
    void ShowStageClearResult(CTaviskSTGStage&, bool hide) override { Log(hide ? "hide result" : "show result"); }
    bool IsStageClearResultDone(CTaviskSTGStage&) override { return frame >= resultDoneFrame; }
    void AwardStageExp(CTaviskSTGStage&) override { Log("award exp"); }
    bool IsExpBarDone(CTaviskSTGStage&) override { return frame >= expDoneFrame; }
    void ShowLevelUpEffect(CTaviskSTGStage&, bool hide) override { Log(hide ? "hide level up" : "show level up"); }
    bool IsLevelUpEffectDone(CTaviskSTGStage&) override { return frame >= levelUpDoneFrame; }
    void ShowTimeUpResult(CTaviskSTGStage&, bool hide) override { Log(hide ? "hide time-up" : "show time-up"); }
    bool IsTimeUpResultDone(CTaviskSTGStage&) override { return frame >= timeUpDoneFrame; }
};

// An enemy that takes damage like the game's: it dies when its hit points are gone. One that
// shrugs hits off keeps them.
struct TestEnemy : CTaviskSTGObjectMove {
    // Joins the enemy list on creation. The tests create enemies with new and leave them to the
    // object system, which deletes them in Run's delete pass or through KillObjectsUpTo.
    explicit TestEnemy(int hitPoints, bool shrugs = false) : shrugs(shrugs) {
        hp = hitPoints;
        kind = ObjectKind::Enemy;
        AddToList(TypedList::Enemies);
    }
    void OnHit(CTaviskSTGObjectMove* other) override {
        // Counted before the early return, so hits that are shrugged off show up as well.
        ++hits;
        lastAttacker = other->kind;
        if (shrugs) return;
        hp -= TakeDamage(other);
        if (hp <= 0) Kill();
    }
    bool shrugs;
    int hits = 0;
    int lastAttacker = -1;
};

// The caller gets a pointer for checks but does not own the bullet. The 8 by 8 source gives it a
// size, and nothing moves it, so it stays where the test put it.
CTaviskSTGObjectMove* MakeBullet(int kind, int x, int y) {
    auto* bullet = new CTaviskSTGObjectMove();
    bullet->kind = kind;
    bullet->source = {0, 0, 8, 8};
    bullet->x = x;
    bullet->y = y;
    bullet->AddToList(TypedList::EnemyBullets);
    return bullet;
}

// A play scene whose stage is stepped frame by frame without a main frame, as the stage
// step tests do; the dead are deleted after each frame as the scene's delete pass would.
class StageProgressTest : public testing::Test {
protected:
    void SetUp() override {
        // The pieces are installed before the scene is built, so anything that asks for them
        // during construction already finds the recording ones.
        SetPlayPieces(&pieces);
        scene = std::make_unique<CTaviskSTGPlayScene>();
        scene->LoadStage(1); // no such file here: an empty stage
        // The failed load may still have touched fields such as the levels, so Reset brings the
        // stage to its known starting state.
        stage().Reset();
        pieces.stage = &stage();
    }
    void TearDown() override {
        // The scene goes while the pieces are still installed, and leftover objects are removed
        // before the pieces leave scope. The two global flags are cleared so that a test which set
        // them does not freeze the next one.
        scene.reset();
        KillObjectsUpTo(9999);
        SetPlayPieces(nullptr);
        PauseFlag = CutInFreezeFlag = 0;
    }
    CTaviskSTGStage& stage() { return *scene->Stage; }
    // Steps until the stage is over or the frames are used up; the state changes on the way.
    Transitions Run(int frames, bool deleteDead = true) {
        // Returns the changes of this call alone. A state both entered and left within one Step
        // does not appear, since the state is compared once per frame. Pass false for deleteDead
        // if killed objects are to be inspected afterwards.
        Transitions changes;
        for (int i = 0; i < frames && !stage().StageOver; ++i) {
            const int before = stage().RunState;
            stage().Step();
            if (stage().RunState != before) changes.emplace_back(pieces.frame, stage().RunState);
            // Read after the step and then cleared, so each entry is the colour that very frame
            // asked for. There is one entry per stepped frame, which makes the index the frame
            // number in a test that starts at 0.
            flashes.push_back(scene->FlashColour);
            scene->FlashColour = 0;
            // Counted after the step: an exit begun in frame 111 with 40 is seen as 39 in frame
            // 112 and as 1 in frame 150.
            if (pieces.exitTimer > 0) --pieces.exitTimer;
            if (deleteDead) CGameObjectBase::DeleteDead();
            ++pieces.frame;
        }
        return changes;
    }
    int CountCalls(const std::string& what) const {
        int n = 0;
        for (const std::string& call : pieces.calls)
            if (call.substr(call.find(' ') + 1) == what) ++n;
        return n;
    }
    void AddStageClear(int slot) {
        // Reset empties the measure tables, so the measure has to exist before it is indexed.
        stage().EnsureMeasure(1);
        stage().Measures[1].BeatSlots[slot].push_back({StageClear, 0, 0, 0, 0});
    }

    EndPieces pieces;
    std::unique_ptr<CTaviskSTGPlayScene> scene;
    std::vector<int> flashes;
};

TEST_F(StageProgressTest, ClearByKillTargetRunsEachStateInTurn) {
    auto* weak = new TestEnemy(5);
    auto* strong = new TestEnemy(100000);
    pieces.resultDoneFrame = 100;
    pieces.expDoneFrame = 110;
    scene->KillTargetReached = scene->SpawningStopped = true;

    // Both enemies go by plain damage in the first frame.
    Transitions changes = Run(1, false);
    EXPECT_EQ(weak->hits, 1);
    EXPECT_EQ(strong->hits, 1);
    EXPECT_EQ(strong->lastAttacker, ObjectKind::PlainDamage);
    EXPECT_FALSE(weak->alive || strong->alive);

    const Transitions rest = Run(400);
    changes.insert(changes.end(), rest.begin(), rest.end());
    // The end state begun in frame 0 holds for 30 frames and the one begun in frame 32 for 45,
    // until 77. The result panel stays until frame 100 and the experience bar until 110, as set
    // above.
    EXPECT_EQ(changes, (Transitions{{0, 12}, {30, 8}, {31, 4}, {32, 5}, {77, 9}, {78, 10}, {100, 13}, {110, 6}, {111, 7}}));
    EXPECT_EQ(pieces.calls, (std::vector<std::string>{"32 invincible 1048576", "32 stop firing", "78 show result",
                                                      "100 hide result", "100 award exp", "111 exit"}));
    EXPECT_TRUE(stage().ClearReached);
    EXPECT_TRUE(stage().ClockHeld);
    EXPECT_TRUE(stage().ClearSoundPlayed);
    // The exit ends the stage once the ship's exit timer is down to 1.
    EXPECT_TRUE(stage().StageOver);
    // The timer reaches 1 after 39 further frames, and Run counts the frame in which the stage
    // ends, which makes 40.
    EXPECT_EQ(pieces.frame, 111 + pieces.exitFrames);
}

TEST_F(StageProgressTest, StageClearEventWithALevelUp) {
    AddStageClear(0);
    // A pending level-up puts one more state, 14, between the experience bar and the exit. Result
    // and experience bar are done at once here, so they last one frame each.
    stage().LevelUpPending = true;
    pieces.levelUpDoneFrame = 60;
    const Transitions changes = Run(400);
    EXPECT_EQ(changes, (Transitions{{0, 8}, {1, 4}, {2, 5}, {47, 9}, {48, 10}, {49, 13}, {50, 14}, {60, 6}, {61, 7}}));
    EXPECT_EQ(pieces.calls,
              (std::vector<std::string>{"2 invincible 1048576", "2 stop firing", "48 show result", "49 hide result",
                                        "49 award exp", "50 show level up", "60 hide level up", "61 exit"}));
    // The event is marked as used, so it can't start the clear again. The kill target was not
    // reached, which is why the all-destroyed path was not taken.
    EXPECT_EQ(stage().Measures[1].BeatSlots[0][0].type, ConsumedEventType);
    EXPECT_FALSE(stage().AllDestroyedSeen);
    EXPECT_TRUE(stage().StageOver);
}

TEST_F(StageProgressTest, ClearWaitHoldsForADeadHeroineSmallBulletsAndTheMusicFade) {
    struct Case {
        const char* name;
        bool dead;
        int bulletKind; // 0: none
        int bulletX;
        bool fading;
        bool leaves;
    } cases[] = {
        {"quiet field", false, 0, 0, false, true},
        {"heroine dead", true, 0, 0, false, false},
        {"small bullet in the field", false, ObjectKind::EnemyBullet, 100, false, false},
        {"small bullet outside its area", false, ObjectKind::EnemyBullet, 2000, false, true},
        {"large bullet", false, ObjectKind::EnemyBulletLarge, 100, false, true},
        {"laser", false, ObjectKind::EnemyLaser, 100, false, true},
        {"music fading out", false, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs on the same stage, so the state and the flags of the case before have to
        // go first.
        stage().Reset();
        pieces.dead = c.dead;
        if (c.bulletKind) MakeBullet(c.bulletKind, c.bulletX, 100);
        std::unique_ptr<CTaviskSTGMain> main;
        if (c.fading) {
            main = std::make_unique<CTaviskSTGMain>();
            // Run steps the stage without the main frame, so nothing counts this down and the fade
            // lasts for the whole case.
            main->MusicFadeOut = 5;
            SetPlayPieces(&pieces); // over the pieces the main frame's scenes brought
        }
        // Set after Reset, which would put the state back to its start.
        stage().RunState = StageRun::ClearWait;
        // What holds the clear back holds it for good; a quiet field lets it go at once.
        Run(c.leaves ? 1 : 100, false);
        EXPECT_EQ(stage().RunState, c.leaves ? StageRun::ClearPause : StageRun::ClearWait);
        // The clear counts as reached even while it is held back; just the move to the next state
        // waits.
        EXPECT_TRUE(stage().ClearReached);
        main.reset();
        // The global pointer is cleared once its object is gone, so that the next case runs
        // without a main frame.
        MainFrame = nullptr;
        KillObjectsUpTo(9999);
    }
}

TEST_F(StageProgressTest, AllDestroyedRestartsOnlyAClearThatHasPaidNothing) {
    using namespace StageRun;
    // The dividing line is ResultShown: up to ResultOpen the clear may begin again, from there on
    // a restart would show the result and award experience twice. The run-end states of score
    // attack are not restarted either.
    struct Case {
        StageRunState state;
        bool restarts;
    } cases[] = {
        {Playing, true},      {ClearWait, true},      {ClearPause, true},  {MusicStop, true},
        {ResultOpen, true},   {AllDestroyed, true},   {AllDestroyedPause, true},
        {ResultShown, false}, {ExpAward, false},      {LevelUpShown, false}, {ExitCheck, false},
        {Exiting, false},     {RunEnd, false},        {RunEndPause, false}, {TimeUpResultOpen, false},
        {TimeUpResultShown, false}, {WhiteOut, false},
    };
    scene->KillTargetReached = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        stage().Reset();
        stage().RunState = c.state;
        auto* enemy = new TestEnemy(1);
        // Called directly, without a whole Step, so the state is seen before its own handling can
        // move it on.
        stage().RunProgressChecks();
        EXPECT_EQ(stage().RunState, c.restarts ? AllDestroyed : c.state);
        EXPECT_TRUE(stage().AllDestroyedSeen);
        EXPECT_FALSE(enemy->alive) << "the enemies go in every state";

        // Once per stage.
        stage().RunState = c.state;
        auto* late = new TestEnemy(1);
        stage().RunProgressChecks();
        EXPECT_EQ(stage().RunState, c.state);
        EXPECT_TRUE(late->alive);
        KillObjectsUpTo(9999);
    }

    // Never after time over.
    stage().Reset();
    // Time over blocks the whole check: the enemy lives and the seen flag stays clear, though the
    // kill target is reached.
    stage().TimeOver = true;
    auto* enemy = new TestEnemy(1);
    stage().RunProgressChecks();
    EXPECT_EQ(stage().RunState, Playing);
    EXPECT_FALSE(stage().AllDestroyedSeen);
    EXPECT_TRUE(enemy->alive);
}

TEST_F(StageProgressTest, ACountedEnemyEndingLateDoesNotPayTheClearTwice) {
    // The frames match the done frames set below: the clear pause runs until frame 47, the result
    // panel until 60 and the experience bar until 70.
    struct Case {
        int triggerFrame;
        bool restarts;
    } cases[] = {
        {10, true},  // during the clear pause: the clear starts again from the all-destroyed state
        {55, false}, // while the result panel runs
        {65, false}, // while the experience bar runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.triggerFrame);
        stage().Reset();
        scene->KillTargetReached = false;
        pieces.calls.clear();
        // The done frames are absolute, so the count has to start at 0 again for each case.
        pieces.frame = 0;
        pieces.exitTimer = 0;
        pieces.resultDoneFrame = 60;
        pieces.expDoneFrame = 70;
        // Must follow Reset, which would throw away the measure and its event.
        AddStageClear(0);
        Run(c.triggerFrame);
        scene->KillTargetReached = true;
        const Transitions changes = Run(400);
        // The all-destroyed state itself passes within a single step, so the first change that can
        // be seen is to its pause.
        EXPECT_EQ(!changes.empty() && changes.front().second == StageRun::AllDestroyedPause, c.restarts);
        EXPECT_TRUE(stage().StageOver);
        // After a restart in the pause the clear still runs to its end once, and without a restart
        // it simply carries on. Either way each payment is made exactly one time.
        EXPECT_EQ(CountCalls("show result"), 1);
        EXPECT_EQ(CountCalls("award exp"), 1);
        EXPECT_EQ(CountCalls("exit"), 1);
    }
}

TEST_F(StageProgressTest, ScoreAttackTimeUpEndsThroughTheTimeUpResult) {
    stage().ScoreAttack = true;
    // The clock loses one per frame, so frames 0 to 4 use it up and the run ends in frame 4.
    stage().TimeLeft = 5;
    auto* enemy = new TestEnemy(50);
    MakeBullet(ObjectKind::EnemyBullet, 100, 100);
    pieces.timeUpDoneFrame = 70;
    pieces.resultDoneFrame = pieces.expDoneFrame = 100000; // a clear's panels are never reached
    Transitions changes = Run(5, false);
    EXPECT_EQ(enemy->hits, 1) << "destroyed at the run end";
    EXPECT_FALSE(enemy->alive);
    EXPECT_TRUE(ObjectLists[TypedList::EnemyBullets][0]->kind == ObjectKind::EnemyBullet &&
                !ObjectLists[TypedList::EnemyBullets][0]->alive);
    const Transitions rest = Run(400);
    changes.insert(changes.end(), rest.begin(), rest.end());
    // The pause takes 45 frames, 4 to 49. The time-up result is done from frame 70 and then has to
    // stay done for 30 frames, 70 to 99. Ten more frames pass before the exit, where a normal
    // clear takes one.
    EXPECT_EQ(changes, (Transitions{{4, 31}, {49, 32}, {50, 33}, {99, 6}, {109, 7}}));
    EXPECT_EQ(pieces.calls, (std::vector<std::string>{"50 show time-up", "109 exit"}));
    EXPECT_TRUE(stage().TimeOver);
    EXPECT_TRUE(stage().ClearSoundPlayed);
    EXPECT_TRUE(stage().StageOver);
}

TEST_F(StageProgressTest, ScoreAttackDeathWhitesOutOverTheLastFourteenFrames) {
    stage().ScoreAttack = true;
    pieces.deathOver = true;
    const Transitions changes = Run(400);
    // The result is done at once, so its 30 frames count from 47, the first frame after it opened,
    // to 76. Ten frames later the white-out takes the place of the exit.
    EXPECT_EQ(changes, (Transitions{{0, 31}, {45, 32}, {46, 33}, {76, 6}, {86, 34}}));
    EXPECT_EQ(pieces.calls, (std::vector<std::string>{"46 show time-up"})) << "no exit after a death";
    EXPECT_TRUE(stage().StageOver);
    EXPECT_EQ(pieces.frame, 87 + WhiteOutFrames);

    // The white-out state is entered in frame 86, so 87 is its first own frame.
    const std::vector<int> whiteOut(flashes.begin() + 87, flashes.end());
    ASSERT_EQ(whiteOut.size(), 120u);
    std::vector<int> expected(106, 0);
    // The ramp is 255 * n / 12, cut to whole numbers: n = 3 gives 63 and n = 7 gives 148. It
    // reaches 255 at the twelfth step and holds there. The factor 0x010101 puts the level into all
    // three colour bytes.
    for (int level : {21, 42, 63, 85, 106, 127, 148, 170, 191, 212, 233, 255, 255, 255})
        expected.push_back(level * 0x010101);
    EXPECT_EQ(whiteOut, expected);
}

TEST_F(StageProgressTest, ScoreAttackNeverWaitsForTheExperienceBarOrTheLevelUp) {
    stage().ScoreAttack = true;
    stage().LevelUpPending = true;
    // Neither piece would report done within this test, so leaving the state after one frame
    // proves that neither was waited for.
    pieces.expDoneFrame = pieces.levelUpDoneFrame = 100000;
    stage().RunState = StageRun::ExpAward;
    EXPECT_EQ(Run(1), (Transitions{{0, StageRun::RunEnd}}));
    EXPECT_EQ(CountCalls("show level up"), 0);
}

TEST_F(StageProgressTest, TimersStandWhilePausedButRunInACutIn) {
    stage().RunState = StageRun::ClearPause;
    stage().RunTimer = 45;
    // The pause flag stops the state timer altogether, whereas ten frames of a cut-in take ten off
    // it: 45 to 35.
    PauseFlag = 1;
    Run(10);
    EXPECT_EQ(stage().RunTimer, 45);
    PauseFlag = 0;
    CutInFreezeFlag = 1;
    Run(10);
    EXPECT_EQ(stage().RunTimer, 35);
}

TEST_F(StageProgressTest, DestroyAllHitsEachEnemyOnceAndTurnsBulletsIntoChips) {
    // Nothing to destroy: returns at once, the bullets still go.
    CTaviskSTGObjectMove* small = MakeBullet(ObjectKind::EnemyBullet, 100, 100);
    CTaviskSTGObjectMove* large = MakeBullet(ObjectKind::EnemyBulletLarge, 200, 100);
    CTaviskSTGObjectMove* laser = MakeBullet(ObjectKind::EnemyLaser, 300, 100);
    // Chips are counted by the growth of their draw layer, two for the two bullets removed; the
    // laser gives none.
    const std::size_t chipsBefore = CTaviskSTGObjectBase::LayerSize(7);
    stage().DestroyAllEnemies(true);
    EXPECT_FALSE(small->alive);
    EXPECT_FALSE(large->alive);
    EXPECT_TRUE(laser->alive) << "lasers stay";
    EXPECT_EQ(CTaviskSTGObjectBase::LayerSize(7), chipsBefore + 2);

    // An enemy that shrugs the hit off is hit once and the loop still ends; one without hit
    // points, or already dead, is not hit.
    auto* shrugging = new TestEnemy(10, true);
    auto* spent = new TestEnemy(0);
    auto* dead = new TestEnemy(10);
    dead->Kill();
    auto* normal = new TestEnemy(10);
    CTaviskSTGObjectMove* bullet = MakeBullet(ObjectKind::EnemyBullet, 100, 100);
    // Nothing deletes objects between this call and the checks, so the killed enemies can still be
    // read.
    stage().DestroyAllEnemies(false);
    EXPECT_EQ(shrugging->hits, 1);
    EXPECT_EQ(spent->hits, 0);
    EXPECT_EQ(dead->hits, 0);
    EXPECT_EQ(normal->hits, 1);
    EXPECT_FALSE(normal->alive);
    EXPECT_TRUE(bullet->alive) << "without bullets they stay";
}

} // namespace
