#pragma once

class CFastPlane;
class CTaviskSTGStage;

// Stand-in, waiting for the HUD and the results (the clock and score facet, the demo logo,
// the stage intro, the hurry-up and halfway-best banners, the danger beacons, the boss
// warning, the eye-catch banner, the stage-clear result panel, the experience bar, the
// level-up effect and the time-up result). Until they are built nothing is shown and every
// result reports itself done at once, so the progress machine goes straight on and a cut-in
// that waits for its banner follows at once. The game's pieces hand these
// calls here; the HUD takes them over and deletes this class.
class CTaviskSTGHudStandIn {
  public:
    void CreateTimeAndScoreFacet(CTaviskSTGStage&) {}
    void CreateDemoLogo() {}
    void CreateStageIntro(int) {}
    void ShowExpBar(CTaviskSTGStage&, bool) {}
    void ShowHurryUp(CTaviskSTGStage&) {}
    void ShowHalfwayBest(CTaviskSTGStage&, int, int, int, int) {}
    void SetHalfwayBestDuration(CTaviskSTGStage&, int) {}
    int GetHalfwayBestValue(CTaviskSTGStage&) { return 0; }
    void CreateDangerBeacon(int) {}
    void CreateDangerBeaconAt(int, int) {}
    void CreateBossWarning() {}
    void ShowEyeCatch(CFastPlane*) {}
    bool NoEyeCatchShown() { return true; }
    void PreloadStageClearImages() {}
    void ShowStageClearResult(CTaviskSTGStage&, bool) {}
    bool IsStageClearResultDone(CTaviskSTGStage&) { return true; }
    void AwardStageExp(CTaviskSTGStage&) {}
    bool IsExpBarDone(CTaviskSTGStage&) { return true; }
    void ShowLevelUpEffect(CTaviskSTGStage&, bool) {}
    bool IsLevelUpEffectDone(CTaviskSTGStage&) { return true; }
    void ShowTimeUpResult(CTaviskSTGStage&, bool) {}
    bool IsTimeUpResultDone(CTaviskSTGStage&) { return true; }
};
