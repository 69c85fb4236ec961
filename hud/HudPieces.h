#pragma once

#include <cstdint>

class CFastPlane;
class CTaviskSTGStage;

// The HUD pieces, the result screens and the play-field overlays as the play scene and its
// stage ask for them: the clock and score, the intro banners with the stage's name, the demo
// logo, the hurry-up banner, the experience bar and its award, the level-up effect, the
// result panel of a clear, the score-attack best banners and time-up result, the boss
// warning and the danger beacons. The stage keeps what it has to wait on (its four facet
// pointers); every object belongs to the registry.
class CTaviskSTGHudPieces {
  public:
    void CreateTimeAndScoreFacet(CTaviskSTGStage& stage);
    void CreateDemoLogo();
    // The start banners (two in a score-attack stage, three otherwise) and the stage's name.
    void CreateStageIntro(CTaviskSTGStage& stage);
    void ShowHurryUp(CTaviskSTGStage& stage);

    // Replaces the experience bar (hide: removes it).
    void ShowExpBar(CTaviskSTGStage& stage, bool hide);
    // A clear's experience: one point per stage-list level below the top level; a level-up
    // fills the bar, drops what is left of the experience and sets LevelUpPending.
    void AwardStageExp(CTaviskSTGStage& stage);
    bool IsExpBarDone(CTaviskSTGStage& stage);
    void ShowLevelUpEffect(CTaviskSTGStage& stage, bool hide);
    bool IsLevelUpEffectDone(CTaviskSTGStage& stage);

    // The result panel's pictures, loaded with every stage reset and given back by the panel.
    void PreloadStageClearImages();
    void ShowStageClearResult(CTaviskSTGStage& stage, bool hide);
    bool IsStageClearResultDone(CTaviskSTGStage& stage);

    // kind 0..4 is the number of minute marks passed (others show nothing); a value of 0 or
    // less shows the best ever at that mark (kind 4: the mode's best final score).
    void ShowHalfwayBest(CTaviskSTGStage& stage, std::int32_t kind, std::int32_t value, std::int32_t duration,
                         std::int32_t delay);
    void SetHalfwayBestDuration(std::int32_t frames);
    std::int32_t GetHalfwayBestValue();
    void ShowTimeUpResult(CTaviskSTGStage& stage, bool hide);
    bool IsTimeUpResultDone(CTaviskSTGStage& stage);

    void CreateDangerBeacon(std::int32_t cell);
    void CreateDangerBeaconAt(std::int32_t x, std::int32_t y);
    void CreateBossWarning();
    // The heroine's cut-in banner (it replaces one still shown), and whether none shows.
    void ShowEyeCatch(CFastPlane* picture);
    bool NoEyeCatchShown();
};
