// The stage's progress machine: when a stage is cleared, when a score-attack run ends, and
// what plays between the last enemy and the end of the stage (music fade, clear sound, result
// panel, experience, level-up, the heroine's exit or the white-out). Its output is StageOver.
//
// A normal clear runs 8, 4, 5, 9, 10, 13, (14,) 6, 7; a score-attack run ends through 30 to
// 33, then 6, then 7, or 34 when the heroine died. The timers stand while the game is paused
// but run during cut-in freezes.

#include "stage/StageProgress.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/MainFrame.h"
#include "core/GameObjectBase.h"
#include "core/ObjectMove.h"
#include "core/PauseFlags.h"
#include "effects/ParticleEffect.h"
#include "save/Records.h"
#include "stage/PlayScene.h"

namespace {

constexpr int ClearInvincibleFrames = 0x100000;
constexpr int ClearPauseFrames = 45;
constexpr int AllDestroyedPauseFrames = 30;
constexpr int RunEndPauseFrames = 45;
constexpr int TimeUpResultFrames = 30;
constexpr int TimeUpExitDelay = 10;
constexpr std::int32_t DestroyAllPower = 0x10000000;
constexpr int BulletChipLayer = 7;
constexpr int NotRanked = 99;

bool MusicFadeRunning() { return MainFrame && MainFrame->MusicFadeOut > 0; }

} // namespace

bool ClearMayRestart(StageRunState state) {
    using namespace StageRun;
    switch (state) {
    case ResultShown:
    case ExpAward:
    case LevelUpShown:
    case ExitCheck:
    case Exiting:
    case RunEnd:
    case RunEndPause:
    case TimeUpResultOpen:
    case TimeUpResultShown:
    case WhiteOut: return false;
    default: return true;
    }
}

int WhiteOutLevel(int framesLeft) { return std::min(255, (15 - framesLeft) * 255 / 12); }

void CTaviskSTGStage::RunProgressChecks() {
    if (Scene && Scene->KillTargetReached && !AllDestroyedSeen && !TimeOver) {
        AllDestroyedSeen = true;
        if (ClearMayRestart(RunState)) RunState = StageRun::AllDestroyed;
        DestroyAllEnemies(false);
    }
    if (Scene && Scene->SpawningStopped) ClockHeld = true;
}

void CTaviskSTGStage::RunProgressState() {
    using namespace StageRun;
    CTaviskSTGPlayPieces& pieces = PlayPieces();
    switch (RunState) {
    case ClearWait:
        if (!TimeOver) ClearReached = true;
        if (!pieces.PlayerIsDead() && NoBulletsInField() && !MusicFadeRunning()) {
            pieces.PlayerSetInvincible(ClearInvincibleFrames);
            PlayClearSoundOnce();
            RunTimer = ClearPauseFrames;
            pieces.PlayerStopFiring();
            RunState = ClearPause;
        }
        break;
    case ClearPause:
        if (StepBackIfNotPaused(RunTimer) < 1) {
            RunTimer = 1;
            RunState = ResultOpen;
        }
        break;
    case ResultOpen:
        if (StepBackIfNotPaused(RunTimer) < 1) {
            ShowStageClearResult(false);
            RunState = ResultShown;
        }
        break;
    case ResultShown:
        if (IsStageClearResultDone()) {
            ShowStageClearResult(true);
            ClearResultHook(false);
            AwardStageExp();
            RunTimer = 0;
            RunState = ExpAward;
        }
        break;
    case ExpAward:
        if (IsClearResultHookDone() && IsExpBarDone()) {
            ClearResultHook(true);
            RunTimer = 0;
            if (ScoreAttack) {
                RunState = RunEnd;
            } else if (LevelUpPending) {
                ShowLevelUpEffect(false);
                RunState = LevelUpShown;
            } else {
                RunState = ExitCheck;
            }
        }
        break;
    case LevelUpShown:
        if (IsLevelUpEffectDone()) {
            ShowLevelUpEffect(true);
            RunState = ExitCheck;
        }
        break;
    case ExitCheck:
        if (StepBackIfNotPaused(RunTimer) <= 0) {
            if (pieces.PlayerDeathSequenceOver()) {
                RunTimer = WhiteOutFrames;
                RunState = WhiteOut;
            } else {
                pieces.PlayerStartStageClearExit();
                RunState = Exiting;
            }
        }
        break;
    case Exiting:
        if (pieces.PlayerExitTimer() <= 1) StageOver = true;
        break;
    case MusicStop:
        RequestBgm(-1, false);
        RunState = ClearWait;
        break;
    case AllDestroyed:
        RunTimer = AllDestroyedPauseFrames;
        RunState = AllDestroyedPause;
        break;
    case AllDestroyedPause:
        if (StepBackIfNotPaused(RunTimer) <= 0) RunState = MusicStop;
        break;
    case RunEnd:
        TimeOver = true;
        RequestBgm(-1, false);
        RunTimer = RunEndPauseFrames;
        RunState = RunEndPause;
        break;
    case RunEndPause: {
        const bool fading = MusicFadeRunning();
        if (!fading) StepBackIfNotPaused(RunTimer);
        if (!fading && RunTimer < 1 && NoEnemiesLeft()) RunState = TimeUpResultOpen;
        break;
    }
    case TimeUpResultOpen:
        PlayClearSoundOnce();
        ShowTimeUpResult(false);
        RunTimer = TimeUpResultFrames;
        RunState = TimeUpResultShown;
        break;
    case TimeUpResultShown:
        if (IsTimeUpResultDone() && StepBackIfNotPaused(RunTimer) <= 0) {
            RunTimer = TimeUpExitDelay;
            RunState = ExitCheck;
        }
        break;
    case WhiteOut: {
        const int level = WhiteOutLevel(RunTimer);
        if (level > 0 && Scene) Scene->FlashColour = level * 0x010101;
        if (StepBackIfNotPaused(RunTimer) <= 0) StageOver = true;
        break;
    }
    default: break;
    }
}

void CTaviskSTGStage::DestroyAllEnemies(bool withBullets) {
    auto attacker = std::make_unique<CTaviskSTGObjectMove>();
    attacker->kind = ObjectKind::PlainDamage;
    attacker->power = DestroyAllPower;

    // A hit may add to or reorder the list, so each scan starts again from its start. Each
    // enemy is hit once: one that shrugs the hit off (armour, a handler of its own) would
    // otherwise be found again on every scan and the loop would never end.
    std::unordered_set<const CTaviskSTGObjectMove*> hit;
    for (;;) {
        CTaviskSTGObjectMove* target = nullptr;
        for (CTaviskSTGObjectMove* enemy : ObjectLists[TypedList::Enemies]) {
            if (enemy && enemy->alive && enemy->hp > 0 && !hit.count(enemy)) {
                target = enemy;
                break;
            }
        }
        if (!target) break;
        hit.insert(target);
        target->OnHit(attacker.get());
    }

    if (!withBullets) return;
    // A copy: a bullet's own Kill may take it out of the list.
    const std::vector<CTaviskSTGObjectMove*> bullets = ObjectLists[TypedList::EnemyBullets].Entries();
    for (CTaviskSTGObjectMove* bullet : bullets) {
        if (!bullet || bullet->kind == ObjectKind::EnemyLaser) continue;
        bullet->Kill();
        const int x = bullet->x + bullet->SourceWidth() / 2;
        const int y = bullet->y + bullet->SourceHeight() / 2;
        if (CTaviskSTGObjectBase* chips = SpawnParticleEffect(ParticleType::HitChips, x, y, 0, 0))
            chips->SetLayer(BulletChipLayer);
    }
}

bool CTaviskSTGStage::NoBulletsInField() const {
    for (const CTaviskSTGObjectMove* bullet : ObjectLists[TypedList::EnemyBullets])
        if (bullet && bullet->kind == ObjectKind::EnemyBullet && !bullet->IsOutsideArea()) return false;
    return true;
}

// The result panel, the experience bar, the level-up effect and the time-up result are HUD
// pieces of their own; the stage asks them through the play pieces.
void CTaviskSTGStage::ShowStageClearResult(bool hide) { PlayPieces().ShowStageClearResult(*this, hide); }
bool CTaviskSTGStage::IsStageClearResultDone() { return PlayPieces().IsStageClearResultDone(*this); }
void CTaviskSTGStage::AwardStageExp() { PlayPieces().AwardStageExp(*this); }
// A score-attack stage never waits for the experience bar or the level-up effect.
bool CTaviskSTGStage::IsExpBarDone() { return ScoreAttack || PlayPieces().IsExpBarDone(*this); }
void CTaviskSTGStage::ShowLevelUpEffect(bool hide) { PlayPieces().ShowLevelUpEffect(*this, hide); }
bool CTaviskSTGStage::IsLevelUpEffectDone() { return ScoreAttack || PlayPieces().IsLevelUpEffectDone(*this); }
void CTaviskSTGStage::ShowTimeUpResult(bool hide) { PlayPieces().ShowTimeUpResult(*this, hide); }
bool CTaviskSTGStage::IsTimeUpResultDone() { return PlayPieces().IsTimeUpResultDone(*this); }

int CTaviskSTGStage::RegisterScoreAttackResult(int score) {
    if (ScoreAttackPlace < 0) {
        const int place = InsertScoreAttackRecord(ShortMode, score);
        ScoreAttackPlace = place < 0 ? NotRanked : place;
    }
    return ScoreAttackPlace;
}
