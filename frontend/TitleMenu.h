#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/DemoList.h"
#include "frontend/TileScroller.h"
#include "platform/gfx/Plane.h"

class CTaviskSTGTitleLights;
class CTaviskSTGTitleParadeSprite;
class CTaviskSTGTitleScreens;

// A stage of the menu's copy of the stage-select list, beside its number in StageNumbers.
struct StageSelectEntry {
    int level1 = 1;
    int level2 = 1;
    int level3 = 1;
    int timeLimit = 120;
    bool scoreAttack = false;
};

// The program's version as the title picture shows it.
struct TitleVersion {
    int first = 0;
    int second = 0;
    int third = 0;
};

// The front end between the start-up logo and a game: the title screen with its four items,
// the character and stage select reached from it, the ranking and config screens, and the
// attract demo when the title idles. The main loop builds one while the logo shows, keeps it
// for the whole run, calls Update once a frame while it is shown and reads its answer; between
// games it rebuilds only the heroine list and re-enters a state with SetState.
class CTaviskSTGTitleMenu {
  public:
    // Update's answers.
    static constexpr int Stay = 0;
    static constexpr int StartGame = 1;
    static constexpr int Quit = 2;
    static constexpr int AttractDemo = 3;
    // States the main loop enters: the fade-in, the menu, the stage select after a game.
    static constexpr int StateFadeIn = 0;
    static constexpr int StateMenu = 1;
    static constexpr int StateStageSelect = 10;

    static constexpr int SlotCount = 5;
    static constexpr int ItemCount = 4;
    static constexpr int IdleFrames = 300;

    // `screens` gives the ranking and the config screen; it outlives the menu.
    CTaviskSTGTitleMenu(CTaviskSTGTitleScreens& screens, const TitleVersion& version);
    ~CTaviskSTGTitleMenu();
    CTaviskSTGTitleMenu(const CTaviskSTGTitleMenu&) = delete;
    CTaviskSTGTitleMenu& operator=(const CTaviskSTGTitleMenu&) = delete;

    // One frame drawn into the target: Stay, StartGame, Quit or AttractDemo.
    int Update(CFastPlane* target);
    // Enters a state afresh; the fade-in, the menu and the fade back (0, 1, 6) also reset the
    // cursors, the power-up mode and the difficulty, so state 10 reopens the last choice.
    void SetState(int state);
    void PlayTitleBgm();

    // The heroines that can be chosen, from the fixed candidates whose folders exist (the
    // fifth only once the ending has been seen), with their select pictures and sprites.
    void BuildHeroineList();
    // Empties the slots and releases their sprites; portraits stay until the select
    // pictures are unloaded.
    void ClearHeroineList();
    // The portrait of the first slot holding the heroine, now the caller's; null if none.
    CFastPlane* TakeHeroinePicture(int heroine);
    void BuildStageList();

    void LoadDemoList();
    // The next attract demo in turn (wrapping); a stage not in the stage list is played as
    // stage 1. With no demo listed the heroine is -1 and the rest is left alone.
    void NextDemo(int& heroine, int& stage, int& difficulty, int& level);

    // What a started game is: the heroine under the character cursor (-1 when that slot is
    // empty) and the stage under the stage cursor (0 outside the list).
    int ChosenHeroine() const;
    int ChosenStage() const;

    // The character select's pictures of a heroine in a slot: portrait, name, power pictures;
    // and her sprites: mini picture and two action pictures.
    void LoadCharacterPictures(int heroine, int slot);
    void LoadHeroineSprites(int slot);
    void UnloadCharacterPictures();
    // The power-up mode pictures, the experience bar and the time-limit window, once.
    void LoadSelectWindows();
    void UnloadSelectWindows();
    // The stage select's pictures, one per listed stage (found in the numbered stage-select
    // folders, else drawn as "Stage N"), the lock marks and the select music; reloaded after
    // UnloadStageSelect, which the main loop calls when a game starts.
    void LoadStageSelect();
    void UnloadStageSelect();
    void CountClearedStages();
    // The marks that refuse the listed stage at an index (0: it may be played).
    int StageLocks(int index) const;
    static constexpr int LockHeroineOnly = 1;
    static constexpr int LockFiveMinutes = 2;
    static constexpr int LockLastStage = 4;

    // The parade of heroines across the title; ClearParade also forgets their order.
    void UpdateParade(CFastPlane* target);
    void ClearParade();

    struct HeroineSlot {
        // -1 when the slot is empty.
        int heroine = -1;
        // Cached pictures, null when not loaded.
        CFastPlane* action1 = nullptr;
        CFastPlane* action2 = nullptr;
        CFastPlane* mini = nullptr;
        CFastPlane* portrait = nullptr;
        CFastPlane* name = nullptr;
        std::array<CFastPlane*, 6> power{};
    };

    int HeroineCount = 0;
    int MenuState = 0;
    int StateFrames = 0;
    // 0 start a game, 1 ranking, 2 config, 3 quit.
    int MenuItem = 0;
    int CharacterCursor = 0;
    int TitleBgmSlot = -1;
    std::array<HeroineSlot, SlotCount> HeroineSlots{};
    int StageCursor = 0;
    std::vector<int> StageNumbers;
    std::vector<StageSelectEntry> StageInfos;
    // True: the heroine powers up by hand.
    bool ManualPowerUp = true;
    int IdleCountdown = 0;
    int TextLineOffset = 0;
    int CrystalFade = 0;
    int CrystalPhase = 0;

    std::vector<DemoEntry> Demos;
    std::size_t NextDemoIndex = 0;

    // The ranking screen's page, reset by the menu before it opens.
    int RankingFrames = 0;
    int RankingState = 0;
    int RankingPage = -1;

    // The select screens' state, reset by the menu before they open.
    int SelectState = 0;
    int SelectFrames = 0;
    // -1 moving to the previous stage, +1 to the next, 0 at rest.
    int ScrollDirection = 0;
    // Left and right presses toward a difficulty change, -2..2.
    int DifficultyPresses = 0;
    int StageSelectMusic = -1;
    // Ordinary listed stages cleared; -1 while the stage pictures are unloaded.
    int ClearedStageCount = -1;
    std::vector<CFastPlane*> StagePictures;
    std::vector<CFastPlane*> StageNamePictures;
    std::vector<int> RankMarkCounters;
    // -1 at rest, else the frame of the power-up mode's switch animation.
    int ModeSwitch = -1;
    int PowerPictureCount = 0;

    std::vector<std::unique_ptr<CTaviskSTGTitleParadeSprite>> Parade;
    std::vector<int> ParadeOrder;

  private:
    void BuildTitlePicture(const TitleVersion& version);
    int TitleMusicStatus() const;
    void KeepTitleMusic();
    void DrawTitle(CFastPlane* target);
    void DrawTextLine(CFastPlane* target);
    void DrawCrystal(CFastPlane* target);
    int UpdateMenu(CFastPlane* target);
    void SpawnParadeSprite(int delay, bool upperLane);

    // The select screens (SelectScreens.cpp): 0 stay, 1 launch, 2 back to the title.
    int UpdateSelectScreens(CFastPlane* target);
    void KeepSelectMusic();
    int CharacterSelectKeys();
    void StageSelectKeys();
    void StageMovingKeys();
    bool TryLaunch();
    HeroineSlot* CursorSlot();
    CFastPlane* NextActionPicture();
    void DrawBars(CFastPlane* top, CFastPlane* under, int& underOffset, int n, int m);
    void DrawCharacterBars(int n, int m);
    void DrawCharacter(int n, int m, bool bobbing);
    void DrawCharacterLeaving(int n, int m);
    void DrawCharacterName(int n, int m);
    void DrawLevelWindow(int n, int m);
    void DrawPowerUpMode(int n, int m);
    void DrawPowerUpModeSwitch();
    void DrawPowerPictures(bool growing);
    void ShowSelectStep(int step);

    // The stage select's drawing (StageSelect.cpp).
    int WrapStage(int index) const;
    void DrawStageThumbnail(int index, int x, int y, int kind, int opacity);
    void DrawStageBars(int n, int m);
    void DrawStageColumn(int n, int m);
    void DrawStageColumnScroll(int direction, int n, int m);
    void DrawStageChosen(int n, int m);
    void DrawStageLaunch(int n, int m);
    void DrawStageRank(int n, int m);
    void DrawStageRecords(int n, int m, bool moving);
    void DrawTimeLimit(int seconds, int x, int y, int opacity);

    CTaviskSTGTitleScreens& screens;
    std::unique_ptr<CTaviskSTGTitleLights> lights;
    // The plane the select screens draw into this frame.
    CFastPlane* selectTarget = nullptr;

    CFastPlane title;
    CFastPlane textLine;
    CFastPlane crystal;
    std::array<CFastPlane, ItemCount> highlights;

    // The select screens' own pictures.
    CFastPlane stageTopBar, stageUnderBar, stagePicBack;
    std::array<CFastPlane, 2> difficultyMarks;
    std::array<CFastPlane, 4> rankLabels;
    CFastPlane clearMark, bestScoreWindow, bestScoreDigits;
    CFastPlane characterTopBar, characterUnderBar, levelWindow, characterDigits, numbers;
    // Steps 0..29 of the select background, from the tile picture to white.
    std::array<CFastPlane, 30> selectSteps;
    CTaviskSTGTileScroller selectScroller;
    RECT selectClip{0, 0, 640, 480};
    std::array<CFastPlane*, 3> lockPictures{};
    std::array<CFastPlane*, 2> powerUpModePictures{};
    CFastPlane* expBar = nullptr;
    CFastPlane* timeLimitWindow = nullptr;
    int characterUnderOffset = 0;
    int stageUnderOffset = 0;
    int actionCounter = 0;
    int walkPhase = 0;
    int walkCount = 0;
    int actionX = 0, actionY = 0;
};

// Each target becomes the source's size, white, with the source blended over it at
// 255 - k * 255 / (count - 1): step 0 the picture itself, the last step white.
void BuildFadeSteps(const CFastPlane& source, CFastPlane* targets, int count);

// The select screens' eases over n of m frames (n held to 0..m): Ease rises from 0 to 65536
// along a quarter sine, EaseIn along the other quarter, slow at first.
std::int32_t Ease(int n, int m);
std::int32_t EaseIn(int n, int m);

// A numbered data folder: the pattern with its character at `digit` set to the number 1..9.
std::string NumberedFolder(const char* pattern, std::size_t digit, int number);
