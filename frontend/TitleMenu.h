#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
    int UpdateSelectScreens(CFastPlane* target);

    CTaviskSTGTitleScreens& screens;
    std::unique_ptr<CTaviskSTGTitleLights> lights;

    CFastPlane title;
    CFastPlane textLine;
    CFastPlane crystal;
    std::array<CFastPlane, ItemCount> highlights;
};
