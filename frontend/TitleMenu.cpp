/*
 * Runs the title menu as a state machine: Update is called once a frame, draws the current state
 * and returns what should follow, which is Stay unless a game, a demo or quitting is due. States
 * hand over by setting MenuState; config and ranking are run through the screens object. The
 * constructor builds the heroine and stage lists before the pictures that depend on them, and the
 * destructor gives back the cached pictures and the music. UpdateMenu also decides when an attract
 * demo starts, from an idle countdown, the title music and the scrolling text line.
 */
#include "frontend/TitleMenu.h"

#include <algorithm>
#include <string>

#include "app/MainFrame.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "frontend/StageSelectList.h"
#include "frontend/TitleLights.h"
#include "frontend/TitleParadeSprite.h"
#include "frontend/TitleScreens.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "platform/audio/SoundBase.h"
#include "player/Heroines.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"
#include "resources/MusicPlayer.h"

namespace {

// The items: where the crystal's ellipse starts, the top of the item's 56-pixel box, and the
// crystal's period and ellipse width.
constexpr int ItemCrystalX[] = {115, 100, 75, 50};
constexpr int ItemY[] = {217, 272, 327, 382};
constexpr int CrystalPeriod[] = {64, 48, 58, 43};
constexpr int CrystalWidth[] = {230, 140, 210, 100};
constexpr int CrystalHeight = 56;
constexpr int CrystalFadeFrames = 24;

constexpr int ItemStart = 0;
constexpr int ItemRanking = 1;
constexpr int ItemConfig = 2;
constexpr int ItemQuit = 3;

// Menu states besides those the main loop enters.
constexpr int StateStartSelect = 2;
constexpr int StateConfig = 3;
constexpr int StateQuit = 4;
constexpr int StateFadeBack = 6;
constexpr int StateSelect = 7;
constexpr int StateStartRanking = 8;
constexpr int StateRanking = 9;
constexpr int FadeFrames = 60;

constexpr int SelectFromStart = 0;
constexpr int SelectStageSelectAtOnce = 30;

constexpr int SoundCursor = 7;
constexpr int SoundDecide = 8;
constexpr int FirstDifficultyVoice = 30;
constexpr int LastDifficultyVoice = 32;

constexpr int TextLineY = 448;
constexpr int TextLineGap = 40;
constexpr int TextLineStep = 2;
constexpr int ScreenWidth = 640;

constexpr char TitleMusic[] = "sound/Pomvale13/Pomvale13";
// Title music status.
constexpr int MusicNone = 0;
constexpr int MusicEnded = 2;

// Heroines the title can list, in order; the fifth shows once the ending has been seen.
constexpr int HeroineCandidates[CTaviskSTGTitleMenu::SlotCount] = {0, 1, 2, 3, 4};
constexpr int HeroineAfterEnding = 4;
constexpr std::uint32_t EndingSeenBit = 1u << 1;

// The numbered folders a select picture is looked for in; the digit replaces the 0.
constexpr char CharacterFolderPattern[] = "GameData/CharacterSelect0/";
constexpr std::size_t CharacterFolderDigit = 24;
static_assert(CharacterFolderPattern[CharacterFolderDigit] == '0');

CTaviskSTGInput* Input() { return MainFrame ? MainFrame->Input.get() : nullptr; }
bool IsPush(int button) { return Input() && Input()->IsPush(button); }
void PlaySound(int id) {
    if (MainFrame) MainFrame->PlaySoundEffect(id);
}
void FadeMusicOut() {
    if (MainFrame) MainFrame->PlayMusic(-1);
}

} // namespace

// Replaces a single character, so number has to be 0 to 9 and digit an index inside the pattern: 3
// turns "GameData/stageselect0" into "GameData/stageselect3".
std::string NumberedFolder(const char* pattern, std::size_t digit, int number) {
    std::string folder = pattern;
    folder[digit] = static_cast<char>('0' + number);
    return folder;
}

CTaviskSTGTitleMenu::CTaviskSTGTitleMenu(CTaviskSTGTitleScreens& screens, const TitleVersion& version)
    : screens(screens) {
    BuildTitlePicture(version);
    LoadPlaneImage(&textLine, "GameData/title/TextLine.bmp", true);
    LoadPlaneImage(&crystal, "GameData/title/MenuSelectCrystal.bmp", false);
    for (int i = 0; i < ItemCount; ++i)
        LoadPlaneImage(&highlights[i], ("GameData/title/TitleMenu" + std::to_string(i + 1) + ".bmp").c_str(), true);
    BuildHeroineList();
    // Has to come before LoadStageSelect, which sizes its pictures by StageNumbers and returns at
    // once while that is empty.
    BuildStageList();
    LoadStageSelect();
    lights = std::make_unique<CTaviskSTGTitleLights>();
    LoadPlaneImage(&stageTopBar, "GameData/title/StageSelectTopBar.bmp", true);
    LoadPlaneImage(&stageUnderBar, "GameData/title/StageSelectUnderBar.bmp", true);
    LoadPlaneImage(&stagePicBack, "GameData/title/StagePicBack.bmp", true);
    for (int i = 0; i < 2; ++i)
        LoadPlaneImage(&difficultyMarks[i], ("GameData/title/difficult" + std::to_string(i + 1) + ".bmp").c_str(), true);
    for (int i = 0; i < 4; ++i)
        LoadPlaneImage(&rankLabels[i], ("GameData/title/Rank" + std::to_string(i + 1) + ".bmp").c_str(), false);
    LoadPlaneImage(&clearMark, "GameData/title/ClearMark.bmp", false);
    LoadPlaneImage(&bestScoreWindow, "GameData/title/BestScoreWindow.bmp", true);
    LoadPlaneImage(&bestScoreDigits, "GameData/title/BestScoreNumbers.bmp", true);
    LoadPlaneImage(&characterTopBar, "GameData/title/CharaSelectTopBar.bmp", true);
    LoadPlaneImage(&characterUnderBar, "GameData/title/CharaSelectUnderBar.bmp", true);
    LoadPlaneImage(&levelWindow, "GameData/title/LevelWindow.bmp", true);
    LoadPlaneImage(&characterDigits, "GameData/title/CharaNumbers.bmp", true);
    LoadPlaneImage(&numbers, "GameData/title/Numbers.bmp", true);
    if (MainFrame)
        for (int id = FirstDifficultyVoice; id <= LastDifficultyVoice; ++id) MainFrame->GetSoundEffect(id);
    {
        CFastPlane tile;
        LoadPlaneImage(&tile, "GameData/title/selectTile.bmp", true);
        BuildFadeSteps(tile, selectSteps.data(), static_cast<int>(selectSteps.size()));
    }
    selectScroller.Init();
    // The scroller does not own the picture: it points into the member selectSteps, whose last
    // plane must stay in place as long as the scroller draws.
    selectScroller.SetPicture(&selectSteps.back());
    IdleCountdown = IdleFrames;
    LoadDemoList();
}

CTaviskSTGTitleMenu::~CTaviskSTGTitleMenu() {
    UnloadStageSelect();
    // Releases one half of each slot, the sprites; UnloadCharacterPictures releases the other, the
    // portrait, name and power pictures.
    ClearHeroineList();
    UnloadCharacterPictures();
    UnloadSelectWindows();
    lights.reset();
    if (MainFrame && TitleBgmSlot >= 0) MainFrame->ReleaseMusic(TitleBgmSlot);
    TitleBgmSlot = -1;
    ClearParade();
}

void CTaviskSTGTitleMenu::BuildTitlePicture(const TitleVersion& version) {
    LoadPlaneImage(&title, "GameData/title/Title.bmp", true);
    if (version.first == 0 && version.second == 0 && version.third == 0) return;
    CFastPlane label, glyphs;
    LoadPlaneImage(&label, "GameData/title/version1.bmp", true);
    LoadPlaneImage(&glyphs, "GameData/title/version2.bmp", true);
    constexpr int Top = 4;
    int x = 6;
    title.KeyedBlit(&label, x, Top);
    x += label.Width();
    // Glyph 0 is the separator, glyph 1 + d the digit d. A number above 9 shows all its digits.
    const int glyphWidth = glyphs.Width() / 11;
    auto glyph = [&](int index) {
        const RECT cell{index * glyphWidth, 0, (index + 1) * glyphWidth, glyphs.Height()};
        title.KeyedBlit(&glyphs, x, Top, &cell);
        x += glyphWidth;
    };
    auto number = [&](int value) {
        const std::string digits = std::to_string(std::max(0, value));
        for (char d : digits) glyph(1 + (d - '0'));
    };
    // The separator follows the first number alone: 1, 2, 3 is shown as 1, the separator, 2, 3.
    number(version.first);
    glyph(0);
    number(version.second);
    number(version.third);
}

void CTaviskSTGTitleMenu::SetState(int state) {
    StateFrames = 0;
    MenuState = state;
    // Going back to the title forgets the earlier choices, while entering another state keeps
    // them. MenuItem is left alone either way, so the menu's highlight stays where it was.
    if (state == StateFadeIn || state == StateMenu || state == StateFadeBack) {
        StageCursor = 0;
        ManualPowerUp = true;
        CharacterCursor = 0;
        CurrentDifficulty = 1;
    }
    TextLineOffset = 0;
    IdleCountdown = IdleFrames;
}

void CTaviskSTGTitleMenu::PlayTitleBgm() {
    if (MainFrame) MainFrame->PlayMusic(TitleBgmSlot);
}

int CTaviskSTGTitleMenu::TitleMusicStatus() const {
    // SoundOffLevel 2, no loaded track or another current track all count as MusicNone, and
    // UpdateMenu then times the demo by the text line instead.
    if (!MainFrame || SoundOffLevel == 2 || TitleBgmSlot < 0 || MainFrame->GetCurrentMusic() != TitleBgmSlot)
        return MusicNone;
    const CSoundBase* sound = MainFrame->MusicSlots[TitleBgmSlot].Sound.get();
    return sound && sound->IsPlaying() ? 1 : MusicEnded;
}

void CTaviskSTGTitleMenu::KeepTitleMusic() {
    // Compares the slot and not whether the track still sounds, so one that has played out is not
    // started again while its slot is current. TitleMusicStatus can report MusicEnded because of
    // this.
    if (MainFrame && MainFrame->GetCurrentMusic() != TitleBgmSlot) MainFrame->PlayMusic(TitleBgmSlot);
}

void CTaviskSTGTitleMenu::DrawTitle(CFastPlane* target) {
    target->CopyBlit(&title, 0, 0, nullptr, nullptr, SkipDrawFlag);
    target->KeyedBlit(&highlights[MenuItem], 0, ItemY[MenuItem], nullptr, nullptr, SkipDrawFlag);
}

void CTaviskSTGTitleMenu::DrawTextLine(CFastPlane* target) {
    const int width = textLine.Width();
    // One cycle is the screen, the line and a gap: a 300-pixel line starts at x = 640, is gone at
    // offset 940 and starts again at 980. TextLineOffset itself is not wrapped, since UpdateMenu
    // uses it to tell when the line has crossed once.
    target->KeyedBlit(&textLine, ScreenWidth - TextLineOffset % (ScreenWidth + width + TextLineGap), TextLineY,
                      nullptr, nullptr, SkipDrawFlag);
    TextLineOffset += TextLineStep;
}

void CTaviskSTGTitleMenu::DrawCrystal(CFastPlane* target) {
    CrystalFade = std::min(CrystalFade + 1, CrystalFadeFrames);
    const int period = CrystalPeriod[MenuItem], width = CrystalWidth[MenuItem];
    CrystalPhase = (CrystalPhase + 1) % period;
    // One turn of the ellipse takes the item's period: with 64 frames, phase 16 is a quarter turn.
    const int angle = CrystalPhase * CosineSteps / period;
    // The crystal's centre swings between ItemCrystalX and that plus the width, 115 to 345 for the
    // first item.
    const int x = ItemCrystalX[MenuItem] + (CosineOfStep(angle) * width / 65536) / 2 + width / 2 - crystal.Width() / 2;
    const int y = ItemY[MenuItem] + (SineOfStep(angle) * CrystalHeight / 65536) / 2 - crystal.Height() / 2 + 28;
    DrawAdditiveWithOpacity(target, &crystal, x, y, CrystalFade * 255 / CrystalFadeFrames, nullptr, nullptr,
                            SkipDrawFlag);
}

int CTaviskSTGTitleMenu::Update(CFastPlane* target) {
    // Returns at once while the stage pictures are loaded; after UnloadStageSelect has released
    // them, this brings them back.
    LoadStageSelect();
    ++StateFrames;
    if (TitleBgmSlot < 0 && MainFrame) TitleBgmSlot = MainFrame->LoadMusic(TitleMusic, false, false);
    switch (MenuState) {
    case StateFadeIn:
        KeepTitleMusic();
        DrawTitle(target);
        lights->Draw(target);
        if (!SkipDrawFlag) {
            // The title comes out of white: the added level falls to 0 over 60 frames, being 192
            // at frame 15, and the multiplication puts it into all three colour bytes.
            const int level = std::max(0, 255 - StateFrames * 255 / FadeFrames);
            target->AddColourToArea(static_cast<std::uint32_t>(level) * 0x010101u, nullptr);
        }
        if (StateFrames >= FadeFrames) {
            MenuState = StateMenu;
            StateFrames = 0;
        }
        return Stay;
    case StateMenu:
        return UpdateMenu(target);
    case StateStartSelect:
        StateFrames = 0;
        SelectState = SelectFromStart;
        SelectFrames = 0;
        MenuState = StateSelect;
        return Stay;
    // Differs from StateStartSelect in the select screens' first state, 30 instead of 0. Both just
    // set up and draw nothing in this frame.
    case StateStageSelect:
        SelectState = SelectStageSelectAtOnce;
        SelectFrames = 0;
        MenuState = StateSelect;
        return Stay;
    case StateSelect: {
        const int result = UpdateSelectScreens(target);
        if (result == 1) return StartGame;
        if (result == 2) {
            // SetState rather than a plain assignment, so that the cursors, the difficulty and the
            // idle countdown start afresh.
            SetState(StateMenu);
            FadeMusicOut();
        }
        return Stay;
    }
    case StateConfig:
        // The config screen lives as long as this state: made on its first frame, deleted in the
        // frame where UpdateConfig reports that it is done.
        if (!screens.HasConfig()) screens.CreateConfig();
        if (screens.UpdateConfig(target)) {
            TextLineOffset = 0;
            IdleCountdown = IdleFrames;
            MenuState = StateMenu;
            screens.DeleteConfig();
        }
        return Stay;
    case StateQuit:
        return Quit;
    case StateFadeBack:
        KeepTitleMusic();
        // The lights are added onto the title, as in the fade-in and the menu.
        DrawTitle(target);
        lights->Draw(target);
        if (StateFrames >= FadeFrames) {
            StateFrames = 0;
            MenuState = StateMenu;
            TextLineOffset = 0;
        }
        return Stay;
    case StateStartRanking:
        RankingFrames = 0;
        RankingState = 0;
        RankingPage = -1;
        MenuState = StateRanking;
        // Runs on so that the ranking is updated in this same frame.
        [[fallthrough]];
    case StateRanking:
        if (screens.UpdateRanking(*this, target) == 1) {
            screens.UnloadRanking();
            MenuState = StateMenu;
            IdleCountdown = IdleFrames;
            TextLineOffset = 0;
        }
        return Stay;
    default:
        return Stay;
    }
}

int CTaviskSTGTitleMenu::UpdateMenu(CFastPlane* target) {
    KeepTitleMusic();
    DrawTitle(target);
    UpdateParade(target);
    DrawTextLine(target);
    lights->Draw(target);
    DrawCrystal(target);

    const bool up = IsPush(keymap::Up);
    if (up || IsPush(keymap::Down)) {
        // Adding ItemCount keeps the remainder from going negative: up from item 0 gives (0 - 1 +
        // 4) % 4 = 3. Up wins when both are pushed.
        MenuItem = (MenuItem + (up ? -1 : 1) + ItemCount) % ItemCount;
        CrystalPhase = 0;
        PlaySound(SoundCursor);
        IdleCountdown = IdleFrames;
    }
    if (IsPush(keymap::Shot)) {
        PlaySound(SoundDecide);
        const int before = MenuState;
        switch (MenuItem) {
        case ItemStart:
            MenuState = StateStartSelect;
            CurrentDifficulty = 1;
            break;
        case ItemRanking:
            MenuState = StateStartRanking;
            break;
        case ItemConfig:
            MenuState = StateConfig;
            break;
        case ItemQuit:
            MenuState = StateQuit;
            break;
        default:
            break;
        }
        if (MenuState != before) {
            ClearParade();
            FadeMusicOut();
            // A screen has been chosen: no attract demo may start over it.
            return Stay;
        }
    }

    if (IdleCountdown > 0) --IdleCountdown;
    const int music = TitleMusicStatus();
    // A demo waits for two things, the countdown at 0 and this flag. It is false while the title
    // music plays and true once that has ended; with no music, the text line must have crossed the
    // screen once.
    const bool ready =
        music == MusicEnded || (music == MusicNone && TextLineOffset >= ScreenWidth + textLine.Width());
    // The demo key gets past both waits: it sets the countdown to 0 and its branch goes round the
    // test of ready.
    if (Input() && Input()->IsPushLive(keymap::DemoStart)) {
        IdleCountdown = 0;
        FadeMusicOut();
    } else if (!ready) {
        return Stay;
    }
    if (IdleCountdown > 0) return Stay;
    ClearParade();
    IdleCountdown = IdleFrames;
    return AttractDemo;
}

void CTaviskSTGTitleMenu::BuildHeroineList() {
    HeroineCount = 0;
    for (HeroineSlot& slot : HeroineSlots) slot.heroine = -1;
    const bool endingSeen = MainFrame && (MainFrame->SystemSettings & EndingSeenBit);
    for (int candidate : HeroineCandidates) {
        // A heroine without a data folder leaves no gap, so a slot's number is not the heroine's:
        // with folders for 0 and 2 alone, heroine 2 is in slot 1.
        if (candidate < 0 || !HeroineHasDataFolder(candidate)) continue;
        if (candidate == HeroineAfterEnding && !endingSeen) continue;
        HeroineSlots[HeroineCount].heroine = candidate;
        // The slot may still have its portrait from an earlier build; it is loaded when missing,
        // for instance after TakeHeroinePicture has handed it out.
        if (!HeroineSlots[HeroineCount].portrait) LoadCharacterPictures(candidate, HeroineCount);
        LoadHeroineSprites(HeroineCount);
        ++HeroineCount;
    }
}

void CTaviskSTGTitleMenu::ClearHeroineList() {
    for (HeroineSlot& slot : HeroineSlots) {
        slot.heroine = -1;
        ReleasePlane(&slot.action1);
        ReleasePlane(&slot.action2);
        ReleasePlane(&slot.mini);
    }
}

CFastPlane* CTaviskSTGTitleMenu::TakeHeroinePicture(int heroine) {
    for (int i = 0; i < HeroineCount; ++i) {
        if (HeroineSlots[i].heroine != heroine) continue;
        CFastPlane* picture = HeroineSlots[i].portrait;
        // The caller takes the picture over: with the slot emptied, UnloadCharacterPictures no
        // longer has the pointer to release.
        HeroineSlots[i].portrait = nullptr;
        return picture;
    }
    return nullptr;
}

// Fills StageNumbers and StageInfos in parallel, so one index serves both. They follow the order
// of StageList, which must have been loaded before, or the menu has no stages.
void CTaviskSTGTitleMenu::BuildStageList() {
    StageNumbers.clear();
    StageInfos.clear();
    for (int i = 0; i < GetStageListCount(); ++i) {
        int stage = 0;
        StageSelectEntry info;
        GetStageListEntry(i, stage, info.level1, info.level2, info.level3, info.timeLimit, info.scoreAttack);
        StageNumbers.push_back(stage);
        StageInfos.push_back(info);
    }
}

void CTaviskSTGTitleMenu::LoadDemoList() {
    Demos = LoadDemoListFile(DemoListFile);
    NextDemoIndex = 0;
}

void CTaviskSTGTitleMenu::NextDemo(int& heroine, int& stage, int& difficulty, int& level) {
    if (Demos.empty()) {
        // With no demos heroine alone is set; a caller must check it for -1 before using the other
        // three.
        heroine = -1;
        return;
    }
    if (NextDemoIndex >= Demos.size()) NextDemoIndex = 0;
    const DemoEntry& entry = Demos[NextDemoIndex];
    heroine = entry.heroine;
    stage = entry.stage;
    difficulty = entry.difficulty;
    level = entry.level;
    NextDemoIndex = (NextDemoIndex + 1) % Demos.size();
    // An entry may name a stage that is not in the list; stage 1 then takes its place, while
    // heroine, difficulty and level stay as listed.
    if (std::find(StageNumbers.begin(), StageNumbers.end(), stage) == StageNumbers.end()) stage = 1;
}

int CTaviskSTGTitleMenu::ChosenHeroine() const {
    if (CharacterCursor < 0 || CharacterCursor >= SlotCount) return -1;
    return HeroineSlots[CharacterCursor].heroine;
}

int CTaviskSTGTitleMenu::ChosenStage() const {
    if (StageCursor < 0 || StageCursor >= static_cast<int>(StageNumbers.size())) return 0;
    return StageNumbers[StageCursor];
}

void CTaviskSTGTitleMenu::LoadCharacterPictures(int heroine, int slot) {
    if (slot < 0 || slot >= SlotCount) return;
    HeroineSlot& s = HeroineSlots[slot];
    const std::string name = GetHeroineName(heroine);
    if (name.empty()) return;
    for (int i = 1; i <= 9; ++i) {
        const std::string folder = NumberedFolder(CharacterFolderPattern, CharacterFolderDigit, i);
        // The portrait decides the folder: the first one that has it also supplies the name and
        // the six power pictures, and later folders are not looked at.
        if (!LoadPlaneByName(&s.portrait, (folder + "Pict" + name + ".bmp").c_str(), true, true)) continue;
        LoadPlaneByName(&s.name, (folder + "Name" + name + ".bmp").c_str(), true, true);
        for (int p = 0; p < 6; ++p)
            LoadPlaneByName(&s.power[p], (folder + "Power" + name + std::to_string(p + 1) + ".bmp").c_str(), true,
                            true);
        return;
    }
}

void CTaviskSTGTitleMenu::LoadHeroineSprites(int slot) {
    if (slot < 0 || slot >= SlotCount) return;
    HeroineSlot& s = HeroineSlots[slot];
    const std::string name = GetHeroineName(s.heroine);
    if (name.empty()) return;
    for (int i = 1; i <= 9; ++i) {
        const std::string folder = NumberedFolder(CharacterFolderPattern, CharacterFolderDigit, i);
        LoadPlaneByName(&s.mini, (folder + "Mini" + name + ".bmp").c_str(), true, true);
        LoadPlaneByName(&s.action1, (folder + "Act" + name + "1.bmp").c_str(), true, true);
        // Unlike the portraits, the three sprites are tried in every folder up to the one that has
        // the second action picture, so the first two may be found in an earlier folder than the
        // third.
        if (LoadPlaneByName(&s.action2, (folder + "Act" + name + "2.bmp").c_str(), true, true)) return;
    }
}

void CTaviskSTGTitleMenu::UnloadCharacterPictures() {
    for (HeroineSlot& slot : HeroineSlots) {
        ReleasePlane(&slot.portrait);
        ReleasePlane(&slot.name);
        for (CFastPlane*& picture : slot.power) ReleasePlane(&picture);
    }
}
