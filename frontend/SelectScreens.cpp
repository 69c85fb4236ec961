// The character select and the frame machine of both select screens (members of the title
// menu): sub-states 0 and 30 fade the background in, 1..4 the character select, 5..9 the
// stage select, 10..12 the chosen stage's launch. Every movement is a quarter-sine ease.

#include <algorithm>

#include "app/MainFrame.h"
#include "core/CosineTable.h"
#include "core/DrawClips.h"
#include "frontend/TitleMenu.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "player/Heroines.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"

namespace {

constexpr int SoundCursor = 7;
constexpr int SoundDecide = 8;
constexpr int FirstDifficultyVoice = 29; // + the difficulty
// Highest index used in selectSteps, so that array must hold at least 30 pictures.
constexpr int LastStep = 29;
constexpr int BarFrames = 12;

// Results of UpdateSelectScreens; 0 means the select screens go on.
constexpr int Launched = 1;
constexpr int BackToTitle = 2;

bool IsPush(int button) { return MainFrame && MainFrame->Input && MainFrame->Input->IsPush(button); }
void PlaySound(int id) {
    if (MainFrame) MainFrame->PlaySoundEffect(id);
}
void FadeMusicOut() {
    if (MainFrame) MainFrame->PlayMusic(-1);
}
void EndMusicFadeNow() {
    if (MainFrame) MainFrame->EndMusicFadeNow();
}
int Width(const CPlaneBase* plane) { return plane ? plane->Width() : 0; }

} // namespace

// The clamp lets callers pass counters below 0 or past m, which then give the start or end value.
// m must be above 0.
std::int32_t Ease(int n, int m) { return QuarterSineEase(std::clamp(n, 0, m), m); }
// The slow-starting counterpart of Ease. A full turn is 512 steps, so n = m reaches step 128, a
// quarter turn, where the cosine is 0 and the result 65536; halfway it is only about 0.29 of that.
std::int32_t EaseIn(int n, int m) { return 65536 - CosineOfStep(std::clamp(n, 0, m) * 128 / m); }

// Blends the source over white with an alpha that falls from 255 at k = 0 to 0 at the last step.
// With 30 steps, k = 1 gets 255 - 8 = 247. A count of 1 would divide by zero.
void BuildFadeSteps(const CFastPlane& source, CFastPlane* targets, int count) {
    for (int k = 0; k < count; ++k) {
        targets[k].CreateBlank(source.Width(), source.Height());
        targets[k].SetFillColour(0xFFFFFF);
        targets[k].FillArea(nullptr);
        targets[k].BlendByAlpha(&source, 0, 0, static_cast<std::uint8_t>(255 - k * 255 / (count - 1)));
    }
}

void CTaviskSTGTitleMenu::LoadSelectWindows() {
    // The first picture stands for all four, so the call made every frame loads only while it is
    // null.
    if (powerUpModePictures[0]) return;
    LoadPlaneByName(&powerUpModePictures[0], "GameData/title/PowerUpMode1.bmp", true, true);
    LoadPlaneByName(&powerUpModePictures[1], "GameData/title/PowerUpMode2.bmp", true, true);
    LoadPlaneByName(&expBar, "GameData/Title/ExpBar.bmp", true, true);
    LoadPlaneByName(&timeLimitWindow, "GameData/title/LimitTimeWindow.bmp", true, true);
}

void CTaviskSTGTitleMenu::UnloadSelectWindows() {
    for (CFastPlane*& picture : powerUpModePictures) ReleasePlane(&picture);
    ReleasePlane(&expBar);
    ReleasePlane(&timeLimitWindow);
}

CTaviskSTGTitleMenu::HeroineSlot* CTaviskSTGTitleMenu::CursorSlot() {
    if (CharacterCursor < 0 || CharacterCursor >= SlotCount) return nullptr;
    return &HeroineSlots[CharacterCursor];
}

// Every call moves the animation on, so it belongs once in a frame: counts 0 to 14 show action1,
// 15 to 29 action2. The counter runs on even when there is no slot.
CFastPlane* CTaviskSTGTitleMenu::NextActionPicture() {
    actionCounter = (actionCounter + 1) % 30;
    HeroineSlot* slot = CursorSlot();
    if (!slot) return nullptr;
    return actionCounter < 15 ? slot->action1 : slot->action2;
}

// Called frame after frame; the comparison keeps a track that is already playing from being
// started again.
void CTaviskSTGTitleMenu::KeepSelectMusic() {
    if (MainFrame && MainFrame->GetCurrentMusic() != StageSelectMusic) MainFrame->PlayMusic(StageSelectMusic);
}

void CTaviskSTGTitleMenu::ShowSelectStep(int step) {
    selectScroller.SetPicture(&selectSteps[std::clamp(step, 0, LastStep)]);
}

// Slides the top bar down from above the screen and the lower bar up from y 480 to 444 as n goes
// from 0 to m; counting n down takes them away again. underOffset is the caller's, so the scroll
// position outlives the call.
void CTaviskSTGTitleMenu::DrawBars(CFastPlane* top, CFastPlane* under, int& underOffset, int n, int m) {
    const int e = Ease(std::max(n, 0), m);
    const int h = top->Height();
    selectTarget->CopyBlit(top, 0, h * e / 65536 - h, nullptr, nullptr, SkipDrawFlag);
    // The clip starts at the top bar's lower edge. The scroller is drawn before the bars, so it
    // follows this from the next frame.
    selectClip.top = h * e / 65536;
    selectClip.bottom = 480;
    const int w = under->Width();
    const int y = 480 - (480 - 444) * e / 65536;
    // Scrolls left 3 pixels a call. A second copy fills the right side once the first ends inside
    // the screen: a bar 700 wide needs it from offset 63, where it goes to x 637.
    underOffset += 3;
    if (w > 0 && underOffset >= w) underOffset -= w;
    selectTarget->CopyBlit(under, -underOffset, y, nullptr, nullptr, SkipDrawFlag);
    if (w > 0 && w < underOffset + 640) selectTarget->CopyBlit(under, w - underOffset, y, nullptr, nullptr, SkipDrawFlag);
}

void CTaviskSTGTitleMenu::DrawCharacterBars(int n, int m) {
    DrawBars(&characterTopBar, &characterUnderBar, characterUnderOffset, n, m);
}

// The action picture slides in from the left to x 22 and the portrait from the right. When
// bobbing, only the action picture moves, up and down. actionX and actionY stay set for
// DrawCharacterLeaving, and the power-up mode picture is placed from actionX.
void CTaviskSTGTitleMenu::DrawCharacter(int n, int m, bool bobbing) {
    const int e = Ease(n, m);
    CFastPlane* action = NextActionPicture();
    const int w = Width(action);
    if (!bobbing) {
        // Each entrance restarts the bob at phase 0, whose lift begins near 0, so y goes on from
        // 305 without a jump.
        walkPhase = walkCount = 0;
        actionX = e * (w + 22) / 65536 - w;
        actionY = 305;
    } else {
        ++walkCount;
        // The cycle takes 210 frames: 60 down, 45 held low, 60 up, 45 held high. A lift of 131072
        // lowers the picture by 50 pixels; in phase 0 at count 30 the cosine is 0, the lift 65536
        // and y 330.
        const int length = walkPhase % 2 == 0 ? 60 : 45;
        int lift = 0;
        if (walkPhase == 0)
            lift = 65536 - CosineOfStep(walkCount * 256 / 60);
        else if (walkPhase == 1)
            lift = 131072;
        else if (walkPhase == 2)
            lift = 65536 + CosineOfStep(walkCount * 256 / 60);
        actionX = 22;
        actionY = 305 + lift * 50 / 131072;
        if (walkCount >= length) {
            walkCount = 0;
            walkPhase = (walkPhase + 1) % 4;
        }
    }
    if (action) selectTarget->KeyedBlit(action, actionX, actionY, nullptr, nullptr, SkipDrawFlag);
    if (HeroineSlot* slot = CursorSlot(); slot && slot->portrait)
        selectTarget->KeyedBlit(slot->portrait, 640 - slot->portrait->Width() * e / 65536,
                                480 - slot->portrait->Height(), nullptr, nullptr, SkipDrawFlag);
}

// Takes the action picture from where the bob left it to a fixed place, right edge at x 110 and
// middle at y 173. With n = m the start cancels out, so later sub-states hold it there by passing
// 1 of 1, even when the character select was not shown before.
void CTaviskSTGTitleMenu::DrawCharacterLeaving(int n, int m) {
    const int e = Ease(n, m);
    HeroineSlot* slot = CursorSlot();
    if (slot && slot->portrait)
        selectTarget->KeyedBlit(slot->portrait, slot->portrait->Width() * e / 65536 - slot->portrait->Width() + 640,
                                480 - slot->portrait->Height(), nullptr, nullptr, SkipDrawFlag);
    CFastPlane* action = NextActionPicture();
    if (!action) return;
    const int toX = 110 - action->Width(), toY = 173 - action->Height() / 2;
    selectTarget->KeyedBlit(action, actionX + (toX - actionX) * e / 65536, actionY + (toY - actionY) * e / 65536,
                            nullptr, nullptr, SkipDrawFlag);
}

void CTaviskSTGTitleMenu::DrawCharacterName(int n, int m) {
    HeroineSlot* slot = CursorSlot();
    if (n < 1 || !slot || !slot->name) return;
    // Position and opacity use opposite eases: halfway through, the name has covered about 71
    // percent of its way to x 18 but has only about 29 percent of its opacity.
    const int e = Ease(n, m);
    const int w = slot->name->Width();
    DrawWithOpacity(selectTarget, slot->name, e * (w + 18) / 65536 - w, 60, EaseIn(n, m) * 255 / 65536, nullptr,
                    nullptr, SkipDrawFlag);
}

void CTaviskSTGTitleMenu::DrawLevelWindow(int n, int m) {
    HeroineSlot* slot = CursorSlot();
    if (n < 1 || !slot) return;
    // Caps n at m so the opacity stops at 255. It grows evenly, while x eases from 405 to 205.
    const int b = std::min(n, m);
    const int x = (200 * 65536 - Ease(n, m) * 200) / 65536 + 205;
    const int opacity = b * 255 / m;
    DrawWithOpacity(selectTarget, &levelWindow, x, 115, opacity, nullptr, nullptr, SkipDrawFlag);
    const int heroine = slot->heroine;
    const int level = GetHeroineLevel(heroine);
    DrawNumber(selectTarget, &characterDigits, level, 10, x + 64, 124, opacity, 256, 256, SkipDrawFlag);
    DrawNumber(selectTarget, &characterDigits, GetMaxShield(heroine, level), 10, x + 45, 145, opacity, 256, 256,
               SkipDrawFlag);
    if (!expBar) return;
    // The visible part is the share of experience towards the next level: a bar 100 wide at 30 of
    // 120 shows 25 pixels. The product is 64-bit because an int could overflow, the 1 keeps the
    // divisor above zero, and the cap keeps the part inside the picture.
    const std::int64_t width =
        std::min<std::int64_t>(expBar->Width(), std::int64_t(expBar->Width()) * GetHeroineExp(heroine) /
                                                    std::max(1, GetExpToNextLevel(heroine)));
    if (width <= 0) return;
    const RECT part{0, 0, static_cast<int>(width), expBar->Height()};
    selectTarget->KeyedBlit(expBar, x + 87, 131, &part, nullptr, SkipDrawFlag);
}

void CTaviskSTGTitleMenu::DrawPowerUpMode(int n, int m) {
    CFastPlane* picture = powerUpModePictures[ManualPowerUp ? 0 : 1];
    if (n < 1 || !picture) return;
    // Slot 0's width is used whichever heroine is highlighted, so the offset from actionX is the
    // same for all of them.
    const int x = actionX + Width(HeroineSlots[0].action1) / 4;
    DrawWithOpacity(selectTarget, picture, x, 387, std::min(n, m) * 255 / m, nullptr, nullptr, SkipDrawFlag);
}

// ModeSwitch is -1 when no switch runs and 0 when a key has just started one. ManualPowerUp is
// already flipped by then, so the first draw is the old mode shrinking and the second the new one
// growing. After 16 frames DrawPowerUpMode takes over again.
void CTaviskSTGTitleMenu::DrawPowerUpModeSwitch() {
    constexpr int Frames = 16;
    const int n = ++ModeSwitch;
    const int e = Ease(n, Frames);
    const int x = actionX + Width(HeroineSlots[0].action1) / 4;
    auto draw = [&](CFastPlane* picture, std::int64_t scale, int opacity) {
        if (!picture) return;
        const SIZE size{static_cast<int>(picture->Width() * scale / 65536),
                        static_cast<int>(picture->Height() * scale / 65536)};
        if (size.cx > 0 && size.cy > 0)
            DrawWithOpacity(selectTarget, picture, x, 387, opacity, nullptr, &size, SkipDrawFlag);
    };
    draw(powerUpModePictures[ManualPowerUp ? 1 : 0], 65536 - e, 255 - n * 255 / Frames);
    draw(powerUpModePictures[ManualPowerUp ? 0 : 1], e, n * 255 / Frames);
    if (ModeSwitch >= Frames) ModeSwitch = -1;
}

// One counter from 0 to 30 drives six pictures. Each starts 3 frames after the one before and
// takes 12, so the last runs from 15 to 27. Counting down plays this backwards, the last picture
// leaving first.
void CTaviskSTGTitleMenu::DrawPowerPictures(bool growing) {
    HeroineSlot* slot = CursorSlot();
    if (PowerPictureCount > 0 && slot && slot->power[0]) {
        for (int i = 0; i < 6; ++i) {
            if (!slot->power[i]) continue;
            const int k = std::clamp((PowerPictureCount * 128 - i * 384) / 12, 0, 128);
            // The mask brings the negative step into the 512 of a full turn. k = 0 gives step 384,
            // cosine 0 and a place 120 pixels to the right; k = 128 gives step 0 and the final x,
            // 43 * i.
            const int x = (65536 - CosineOfStep((k - 128) & 511)) * 120 / 65536 + 43 * i;
            DrawWithOpacity(selectTarget, slot->power[i], x, 140 + 44 * i, (PowerPictureCount * 255 - i * 765) / 12,
                            nullptr, nullptr, SkipDrawFlag);
        }
    }
    PowerPictureCount = growing ? std::min(PowerPictureCount + 1, 30) : std::max(PowerPictureCount - 1, 0);
}

// The keys of the character select; BackToTitle when the player backs out.
int CTaviskSTGTitleMenu::CharacterSelectKeys() {
    const bool right = IsPush(keymap::Right);
    if (right || IsPush(keymap::Left)) {
        PlaySound(SoundCursor);
        // A new heroine replays the entrance from its first frame.
        SelectState = 2;
        SelectFrames = 0;
        PowerPictureCount = 0;
        // Adding HeroineCount keeps a step left from going negative: with 3 heroines, 0 goes to (0
        // + 3 - 1) % 3 = 2.
        if (HeroineCount > 0) CharacterCursor = (CharacterCursor + HeroineCount + (right ? 1 : -1)) % HeroineCount;
    }
    if (IsPush(keymap::Up) || IsPush(keymap::Down)) {
        PlaySound(SoundCursor);
        ManualPowerUp = !ManualPowerUp;
        ModeSwitch = 0;
        // The end of sub-state 2 sets ModeSwitch to -1 and would cut the switch short, so the
        // entrance jumps to its finished state, power pictures included.
        if (SelectState == 2) {
            SelectState = 3;
            SelectFrames = 0;
            PowerPictureCount = 30;
        }
    }
    if (IsPush(keymap::Shot)) {
        PlaySound(SoundDecide);
        // Nobody to play: the decide is refused.
        if (ChosenHeroine() >= 0) {
            SelectState = 4;
            SelectFrames = 0;
        }
    }
    // Read last, so cancel wins over whatever the keys above set in the same frame.
    if (IsPush(keymap::PowerUp)) {
        if (SelectState == 3) FadeMusicOut();
        PlaySound(SoundDecide);
        return BackToTitle;
    }
    return 0;
}

// Decide on the highlighted stage: a stage no lock refuses is chosen, when there is a heroine
// to fly it (the stage select also opens straight after a game).
bool CTaviskSTGTitleMenu::TryLaunch() {
    // The empty test comes first because StageCursor is used as an index after it. A refusal
    // changes nothing, so the caller settles the sub-state.
    if (StageNumbers.empty() || ChosenHeroine() < 0 || StageLocks(StageCursor) != 0) return false;
    // Score attack runs at difficulty 1 whatever was chosen before; StageSelectKeys ignores the
    // difficulty keys there too.
    if (StageInfos[StageCursor].scoreAttack) CurrentDifficulty = 1;
    SelectState = 10;
    SelectFrames = 0;
    return true;
}

void CTaviskSTGTitleMenu::StageSelectKeys() {
    const int count = static_cast<int>(StageNumbers.size());
    const bool up = IsPush(keymap::Up);
    // StageCursor keeps the old stage while sub-state 8 scrolls. The return keeps a decide in the
    // same frame from acting on the stage being left.
    if (count > 0 && (up || IsPush(keymap::Down))) {
        RankMarkCounters.clear();
        PlaySound(SoundCursor);
        SelectFrames = 0;
        ScrollDirection = up ? -1 : 1;
        SelectState = 8;
        return;
    }
    if (count > 0 && !StageInfos[StageCursor].scoreAttack) {
        auto press = [&](int step) {
            // Two presses the same way change the difficulty, and a press the other way starts the
            // count again. Right, right counts 1, 2 and steps; right, left counts 1, then -1, and
            // does not.
            if (DifficultyPresses * step < 0) DifficultyPresses = 0;
            DifficultyPresses += step;
            if (DifficultyPresses != 2 * step) return;
            // Both ways step the difficulty up, wrapping from the hardest to the easiest.
            CurrentDifficulty = CurrentDifficulty % 3 + 1;
            DifficultyPresses = 0;
            PlaySound(FirstDifficultyVoice + CurrentDifficulty);
        };
        if (IsPush(keymap::Left)) press(-1);
        if (IsPush(keymap::Right)) press(1);
    }
    if (IsPush(keymap::Shot)) {
        PlaySound(SoundDecide);
        TryLaunch();
    }
    if (IsPush(keymap::PowerUp)) {
        PlaySound(SoundDecide);
        SelectState = 9;
        SelectFrames = 0;
    }
}

// Up or Down during a scroll completes the pending move at once, so quick presses each count:
// going down from 3 in a longer list, a second Down makes the cursor 4 and scrolls on towards 5.
void CTaviskSTGTitleMenu::StageMovingKeys() {
    const int count = static_cast<int>(StageNumbers.size());
    auto completeMove = [&] {
        if (count > 0) StageCursor = WrapStage(StageCursor + ScrollDirection);
    };
    const bool up = IsPush(keymap::Up);
    if (up || IsPush(keymap::Down)) {
        completeMove();
        PlaySound(SoundCursor);
        SelectFrames = 0;
        ScrollDirection = up ? -1 : 1;
        return;
    }
    if (IsPush(keymap::Shot)) {
        // TryLaunch reads StageCursor, so the move has to be made first. A refused stage then
        // comes to rest in sub-state 7.
        completeMove();
        PlaySound(SoundDecide);
        if (!TryLaunch()) SelectState = 7;
        SelectFrames = 0;
        ScrollDirection = 0;
        return;
    }
    // Cancel drops the move: StageCursor stays on the stage the scroll started from.
    if (IsPush(keymap::PowerUp)) {
        PlaySound(SoundDecide);
        SelectState = 9;
        SelectFrames = 0;
        ScrollDirection = 0;
    }
}

// One call is one frame. selectTarget has to be set before the drawing helpers run, and the
// scroller goes first because the rest lies on top of it. SelectFrames is raised before the
// switch, so a sub-state entered with 0 sees 1 on its first frame.
int CTaviskSTGTitleMenu::UpdateSelectScreens(CFastPlane* target) {
    selectTarget = target;
    LoadSelectWindows();
    ++SelectFrames;
    selectScroller.Draw(target, &selectClip, MainFrame ? MainFrame->FrameMilliseconds : 0);
    bool any = false;
    // Covers every key code from Up to PowerUp, so decide and cancel count as any key too.
    for (int button = keymap::Up; button <= keymap::PowerUp; ++button) any = any || IsPush(button);
    const int frames = SelectFrames;

    switch (SelectState) {
    case 0:
    case 30:
        KeepSelectMusic();
        // A key jumps to the end of the fade: count 29 shows step 0, and at 30 the clamp turns
        // step -1 into 0 and the next sub-state follows.
        if (frames < 30 && any) SelectFrames = 29;
        selectClip.top = 0;
        selectClip.bottom = 480;
        ShowSelectStep(LastStep - SelectFrames);
        if (SelectFrames >= 30) {
            SelectState = SelectState == 30 ? 5 : 1;
            SelectFrames = 0;
            PowerPictureCount = 0;
        }
        return 0;
    case 1:
        KeepSelectMusic();
        if (frames <= 1) characterUnderOffset = 0;
        DrawCharacterBars(frames, BarFrames);
        if (frames >= BarFrames || any) {
            SelectState = 2;
            SelectFrames = 0;
            ModeSwitch = -1;
            PowerPictureCount = 0;
        }
        return 0;
    case 2:
    case 3: {
        KeepSelectMusic();
        // True during the entrance, when the action picture slides in without bobbing. Sub-state 3
        // holds n at 12, so the same calls draw everything in its final place.
        const bool resting = SelectState == 2;
        const int n = resting ? frames : BarFrames;
        DrawCharacterBars(1, 1);
        if (ModeSwitch >= 0)
            DrawPowerUpModeSwitch();
        else
            DrawPowerUpMode(n, BarFrames);
        DrawCharacter(n, BarFrames, !resting);
        DrawLevelWindow(n, BarFrames);
        DrawCharacterName(n, BarFrames);
        DrawPowerPictures(true);
        if (resting && frames >= BarFrames) {
            SelectState = 3;
            SelectFrames = 0;
            ModeSwitch = -1;
        }
        // Keys are handled after drawing, so what they change shows from the next frame and can
        // override the step to sub-state 3 above.
        return CharacterSelectKeys();
    }
    case 4:
        KeepSelectMusic();
        // Passing the frames that remain plays the entrance backwards.
        DrawCharacterBars(BarFrames - frames, BarFrames);
        DrawCharacterLeaving(frames, BarFrames);
        DrawLevelWindow(BarFrames - frames, BarFrames);
        DrawPowerPictures(false);
        DrawPowerUpMode(BarFrames - frames, BarFrames);
        // A key skips sub-states 5 and 6, so the under bar's offset, which 5 would reset on its
        // first frame, is reset here.
        if (any) {
            SelectState = 7;
            stageUnderOffset = 0;
            ScrollDirection = 0;
            SelectFrames = 0;
            PowerPictureCount = 0;
        } else if (frames >= BarFrames) {
            SelectState = 5;
            SelectFrames = 0;
        }
        return 0;
    case 5:
        KeepSelectMusic();
        DrawCharacterLeaving(1, 1);
        if (frames <= 1) stageUnderOffset = 0;
        DrawStageBars(frames, BarFrames);
        DrawPowerPictures(false);
        if (any) {
            SelectState = 7;
            ScrollDirection = 0;
            SelectFrames = 0;
            PowerPictureCount = 0;
        } else if (frames >= BarFrames) {
            SelectState = 6;
            SelectFrames = 0;
            ScrollDirection = 0;
        }
        return 0;
    case 6:
        KeepSelectMusic();
        DrawCharacterLeaving(1, 1);
        DrawPowerPictures(false);
        DrawStageColumn(frames, 48);
        DrawStageBars(1, 1);
        // Rank and records come in over the last 15 of the 48 frames.
        if (frames >= 33) {
            DrawStageRank(frames - 33, 15);
            DrawStageRecords(frames - 33, 15, false);
        }
        if (any) {
            SelectFrames = 48;
            PowerPictureCount = 0;
        }
        if (SelectFrames >= 48) {
            SelectState = 7;
            SelectFrames = 0;
        }
        // Cancel is also one of the keys that skip to sub-state 7 above, so it has to be tested
        // afterwards to end in 9.
        if (IsPush(keymap::PowerUp)) {
            PlaySound(SoundDecide);
            SelectState = 9;
            SelectFrames = 0;
        }
        return 0;
    case 7:
        KeepSelectMusic();
        DrawCharacterLeaving(1, 1);
        DrawStageColumn(1, 1);
        DrawStageBars(1, 1);
        DrawStageRank(1, 1);
        DrawStageRecords(1, 1, false);
        selectClip.bottom = 480;
        StageSelectKeys();
        return 0;
    case 8:
        DrawCharacterLeaving(1, 1);
        DrawStageColumnScroll(ScrollDirection, frames, 20);
        DrawStageBars(1, 1);
        DrawStageRank(frames, 20);
        DrawStageRecords(frames, 20, true);
        StageMovingKeys();
        // SelectFrames is tested rather than frames: StageMovingKeys may have begun a new scroll
        // with the count back at 0, and that one needs its own 20 frames.
        if (SelectState == 8 && SelectFrames >= 20) {
            StageCursor = WrapStage(StageCursor + ScrollDirection);
            ScrollDirection = 0;
            SelectFrames = 0;
            SelectState = 7;
        }
        return 0;
    case 9:
        DrawCharacterLeaving(1, 1);
        DrawStageBars(BarFrames - frames, BarFrames);
        if (frames >= BarFrames) {
            SelectState = 1;
            SelectFrames = 0;
        }
        return 0;
    case 10:
    case 11:
        if (SelectState == 10) {
            if (frames <= 1) FadeMusicOut();
            DrawStageChosen(frames, 60);
            DrawStageBars(BarFrames - frames, BarFrames);
            DrawStageRank(BarFrames - frames, BarFrames);
            DrawStageRecords(BarFrames - frames, BarFrames, false);
            if (frames >= 60) {
                SelectState = 11;
                SelectFrames = 0;
            }
        } else {
            DrawStageChosen(1, 1);
            if (frames >= 15) {
                SelectState = 12;
                SelectFrames = 0;
            }
        }
        if (IsPush(keymap::Shot)) {
            // Straight to the end of the launch: the game starts on the next frame.
            ShowSelectStep(LastStep);
            SelectState = 12;
            // The next call raises this to 10000, past the 100 at which sub-state 12 ends.
            SelectFrames = 9999;
        }
        return 0;
    case 12:
        if (frames <= 1) FadeMusicOut();
        DrawStageLaunch(frames, 100);
        if (IsPush(keymap::Shot)) {
            SelectFrames = 100;
            FadeMusicOut();
            EndMusicFadeNow();
        }
        // Counts 70 to 99 give steps 0 to 29, the opening fade run the other way; 100 holds the
        // last step and 101 launches. A decide sets 100, so it shows the last step at once and
        // launches one frame later.
        if (SelectFrames == 100) {
            ShowSelectStep(LastStep);
        } else if (SelectFrames > 100) {
            EndMusicFadeNow();
            return Launched;
        } else if (SelectFrames >= 70) {
            ShowSelectStep(SelectFrames - 70);
        }
        return 0;
    default:
        return 0;
    }
}
