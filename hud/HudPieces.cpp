/*
 * Creates, replaces and polls the on-screen pieces of a stage. Pieces nobody waits for are created
 * and their pointer is dropped. For the others the stage keeps a pointer: the Show method kills
 * the old piece and stores the new one or null, and the matching Done method counts null as
 * finished, so a hidden piece cannot hold the stage up. AwardStageExp animates the bar that
 * ShowExpBar created, so the bar has to exist first.
 */
#include "hud/HudPieces.h"

#include "app/MainFrame.h"
#include "effects/BossWarning.h"
#include "effects/DangerBeacon.h"
#include "effects/EyeCatch1.h"
#include "effects/FacetHurryUp.h"
#include "effects/FacetPartsDemoLogo.h"
#include "effects/LevelUp2.h"
#include "effects/StageShowEffect.h"
#include "hud/FacetExpBar.h"
#include "hud/FacetHalfwayBest.h"
#include "hud/FacetPartsRankAndStageName.h"
#include "hud/FacetPartsTimeAndScore.h"
#include "hud/FacetStageClearResult.h"
#include "hud/FacetTimeUpResult.h"
#include "hud/HudHost.h"
#include "save/Records.h"
#include "stage/Stage.h"

namespace {

// The start banners: image, centre y, frames to wait, voice (-1 none).
struct StartBanner {
    std::int32_t image, centreY, wait, sound;
};
constexpr StartBanner NormalStart = {36, 128, 0, -1};
constexpr StartBanner ScoreAttackStart = {39, 128, 0, -1};
constexpr StartBanner ReadyBanner = {37, 256, -30, 13}; // normal stages only
constexpr StartBanner GoBanner = {38, 192, -130, 14};

constexpr std::int32_t TopLevel = CTaviskSTGFacetExpBar::TopLevel;
constexpr std::int32_t BarPopFrames = CTaviskSTGFacetExpBar::PopFrames;
constexpr std::int32_t LastMarkHoldFrames = 600;

void Show(const StartBanner& banner) {
    new CTaviskSTGStageShowEffect(banner.image, 320, banner.centreY, banner.wait, banner.sound);
}

} // namespace

void CTaviskSTGHudPieces::CreateTimeAndScoreFacet(CTaviskSTGStage& stage) { new CTaviskSTGFacetPartsTimeAndScore(stage); }

void CTaviskSTGHudPieces::CreateDemoLogo() { new CTaviskSTGFacetPartsDemoLogo(); }

void CTaviskSTGHudPieces::CreateStageIntro(CTaviskSTGStage& stage) {
    Show(stage.ScoreAttack ? ScoreAttackStart : NormalStart);
    new CTaviskSTGFacetPartsRankAndStageName(stage.NamePicture, stage.ScoreAttack, CurrentDifficulty);
    if (!stage.ScoreAttack) Show(ReadyBanner);
    Show(GoBanner);
}

void CTaviskSTGHudPieces::ShowHurryUp(CTaviskSTGStage&) { new CTaviskSTGFacetHurryUp(); }

void CTaviskSTGHudPieces::ShowExpBar(CTaviskSTGStage& stage, bool hide) {
    // The pointer is overwritten right after Kill, so the stage never goes on using a killed bar.
    if (stage.ExpBarFacet) stage.ExpBarFacet->Kill();
    stage.ExpBarFacet = hide ? nullptr : new CTaviskSTGFacetExpBar(stage.ScoreAttack);
}

// Adds the points first, then tries the level-up with them, then tells the bar where to grow.
// Without a bar the points are still added, but no level-up is tried.
void CTaviskSTGHudPieces::AwardStageExp(CTaviskSTGStage& stage) {
    if (stage.ScoreAttack) return;
    CTaviskSTGHudHost& host = HudHost();
    const std::int32_t level = host.PlayerLevel();
    if (level < TopLevel) host.AddPlayerExp(stage.GetStageLevel());
    CTaviskSTGFacetExpBar* bar = stage.ExpBarFacet;
    if (!bar) return;
    // Uses the level from before the award, so the bar still grows on the clear that reaches the
    // top level.
    bar->CanGrow = level < TopLevel;
    if (host.TryPlayerLevelUp()) {
        stage.LevelUpPending = true;
        bar->FlashPending = true;
        // The full bar is set directly, because the experience is cleared on the next line and
        // would give an empty one. With 12 points and a cost of 10, the level-up pays 10 and the
        // remaining 2 are dropped.
        bar->Target = 256;
        host.SetPlayerExp(0);
    } else {
        bar->Target = ExpBarFill(host.PlayerExp(), host.PlayerExpToNextLevel());
    }
    bar->PopDelay = BarPopFrames;
}

bool CTaviskSTGHudPieces::IsExpBarDone(CTaviskSTGStage& stage) {
    return stage.ScoreAttack || !stage.ExpBarFacet || stage.ExpBarFacet->IsDone();
}

void CTaviskSTGHudPieces::ShowLevelUpEffect(CTaviskSTGStage& stage, bool hide) {
    if (stage.LevelUpEffect) stage.LevelUpEffect->Kill();
    stage.LevelUpEffect = nullptr;
    if (!hide && !stage.ScoreAttack) stage.LevelUpEffect = new CTaviskSTGLevelUp2(HudHost().PlayerEyeCatchPicture());
}

bool CTaviskSTGHudPieces::IsLevelUpEffectDone(CTaviskSTGStage& stage) {
    return stage.ScoreAttack || !stage.LevelUpEffect || stage.LevelUpEffect->Phase >= CTaviskSTGLevelUp2::Ended;
}

void CTaviskSTGHudPieces::PreloadStageClearImages() {
    CTaviskSTGHudHost& host = HudHost();
    // The returned pictures are ignored; the requests only bring images 248 to 256 into the cache.
    // Image 255 is also the digit picture of the time-up result.
    for (std::int32_t i = 0; i < StageClearImageCount; ++i) host.GetImage(StageClearFirstImage + i, false);
}

void CTaviskSTGHudPieces::ShowStageClearResult(CTaviskSTGStage& stage, bool hide) {
    if (stage.ClearResultFacet) stage.ClearResultFacet->Kill();
    stage.ClearResultFacet = nullptr;
    if (hide) return;
    CTaviskSTGHudHost& host = HudHost();
    stage.ClearResultFacet =
        new CTaviskSTGFacetStageClearResult(host.PlayerShield(), host.PlayerMaxShield(), stage.TimeLeft);
}

bool CTaviskSTGHudPieces::IsStageClearResultDone(CTaviskSTGStage& stage) {
    return !stage.ClearResultFacet || stage.ClearResultFacet->Phase >= CTaviskSTGFacetStageClearResult::Done;
}

// Kind 4 is decided first and ignores value, showing the mode's top record. For other kinds a
// positive value is shown as given. In the short mode, kind 1 with value 0 shows the best at mark
// 1 and holds for 600 frames, whatever duration was passed.
void CTaviskSTGHudPieces::ShowHalfwayBest(CTaviskSTGStage& stage, std::int32_t kind, std::int32_t value,
                                          std::int32_t duration, std::int32_t delay) {
    if (kind < 0 || kind >= CTaviskSTGFacetHalfwayBest::KindCount) return;
    // The mode's last mark stays up until the run ends.
    if (kind == (stage.ShortMode ? 1 : 4)) duration = LastMarkHoldFrames;
    const std::int32_t lastKind = CTaviskSTGFacetHalfwayBest::KindCount - 1;
    const std::int32_t shown = kind == lastKind ? GetScoreAttackRecord(stage.ShortMode, 0)
                               : value > 0      ? value
                                                : GetMinuteMarkBest(kind);
    new CTaviskSTGFacetHalfwayBest(kind, shown, duration, delay);
}

void CTaviskSTGHudPieces::SetHalfwayBestDuration(std::int32_t frames) {
    // Acts on the banner currently up, so it can also cut short the long hold of the last mark.
    if (HalfwayBestBanner) HalfwayBestBanner->Duration = frames;
}

// A result of 0 can mean either no banner or a banner showing 0.
std::int32_t CTaviskSTGHudPieces::GetHalfwayBestValue() { return HalfwayBestBanner ? HalfwayBestBanner->Value : 0; }

void CTaviskSTGHudPieces::ShowTimeUpResult(CTaviskSTGStage& stage, bool hide) {
    if (stage.TimeUpResultFacet) stage.TimeUpResultFacet->Kill();
    // Creating the facet also stores the run, so this must wait until the score is final.
    stage.TimeUpResultFacet = hide ? nullptr : new CTaviskSTGFacetTimeUpResult(stage);
}

bool CTaviskSTGHudPieces::IsTimeUpResultDone(CTaviskSTGStage& stage) {
    // Finished means that the ranking has settled; the facet stays on screen and goes on pulsing.
    return !stage.TimeUpResultFacet || stage.TimeUpResultFacet->Phase >= CTaviskSTGFacetTimeUpResult::Steady;
}

void CTaviskSTGHudPieces::CreateDangerBeacon(std::int32_t cell) { new CTaviskSTGDangerBeacon(cell); }

void CTaviskSTGHudPieces::CreateDangerBeaconAt(std::int32_t x, std::int32_t y) { new CTaviskSTGDangerBeacon(x, y); }

void CTaviskSTGHudPieces::CreateBossWarning() { new CTaviskSTGBossWarning(); }

void CTaviskSTGHudPieces::ShowEyeCatch(CFastPlane* picture) { ::ShowEyeCatch(picture); }

bool CTaviskSTGHudPieces::NoEyeCatchShown() { return ::NoEyeCatchShown(); }
