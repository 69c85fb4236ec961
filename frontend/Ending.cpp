/*
 * Plays the ending as a timeline of numbered states. Step draws the current state at Count, then
 * counts the frame and moves on once StateLength is reached, so a state of n frames is drawn with
 * Count 0 to n - 1. Draw derives the pictures and their opacity from State and Count alone. The
 * pictures are loaded in state 1 behind a white screen, and the music, loaded by the constructor,
 * starts in state 2. A skip leaves the timeline for SkipState, which fades a copy of the last
 * screen to white.
 */
#include "frontend/Ending.h"

#include <algorithm>
#include <cstdio>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "frontend/TitleMenu.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "resources/DrawHelpers.h"
#include "resources/ImageCache.h"

namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr std::uint32_t White = 0xFFFFFF;
// A level times this puts the same value in all three colour bytes: 128 gives 0x808080.
constexpr std::uint32_t GreyStep = 0x010101;
constexpr std::uint32_t EndingSeenBit = 1u << 1;
constexpr const char* EndingMusic = "sound/Pomvale22/Pomvale22";
// The heroine's picture lies in the first of the numbered ending folders that has it.
constexpr const char* HeroineFolderPattern = "GameData/ending1/";
// Index of the digit in the pattern above: "GameData/" fills 0..8 and "ending" 9..14.
constexpr std::size_t HeroineFolderDigit = 15;

// The timeline. Story pictures come in the even states 4..14 with gaps between them, staff
// pictures in the even states 18..36; 38 leads to the heroine's states 50..52.
constexpr int FirstStoryState = 4;
constexpr int LastStoryState = 14;
constexpr int FirstStaffState = 18;
constexpr int LastStaffState = 36;
constexpr int LastSecondPictureState = 38;
constexpr int HeroineFadeInState = 50;
constexpr int HeroineState = 51;
constexpr int WhiteOutState = 52;
constexpr int AfterWhiteOutState = 53;

constexpr int StoryFrames = 460;
constexpr int StaffFrames = 480;
constexpr int GapFrames = 90;
// Story pictures fade in over 80 frames and start fading out at 380; staff pictures take 90
// and start at 390.
constexpr int StoryFade = 80;
constexpr int StoryFadeOutAt = 380;
constexpr int StaffFade = 90;
constexpr int StaffFadeOutAt = 390;
// The skip's fade reaches white at 177 frames and the ending ends 3 frames later.
constexpr int SkipWhiteFrames = 177;

constexpr int StoryPositions[CTaviskSTGEnding::StoryCount][2] = {{0, 30},   {270, 340}, {0, 60},
                                                                 {190, 320}, {230, 80},  {50, 400}};
constexpr int StaffPositions[CTaviskSTGEnding::StaffCount][2] = {{130, 60},  {210, 200}, {210, 200}, {210, 200},
                                                                 {210, 170}, {210, 200}, {210, 200}, {210, 160},
                                                                 {240, 220}, {120, 200}};

bool InRange(int state, int first, int last) { return state >= first && state <= last; }

// The opacity of a picture that fades in over `fade` frames, holds, and fades out from `outAt`.
int FadeInHoldOut(int count, int fade, int outAt) {
    // The value runs past 255 between the fades. For a story picture (80, 380), count 40 gives
    // 127, count 200 gives 637, count 380 gives 255 and count 420 gives -127 + 255 = 128.
    return count < outAt ? count * 255 / fade : (outAt - count) * 255 / fade + 255;
}

// The level is clamped because one above 255 would carry from one colour byte into the next.
// AddColourToArea is given no skip flag, so a skipped frame is caught here.
void AddWhite(CFastPlane& target, int level) {
    if (!SkipDrawFlag) target.AddColourToArea(static_cast<std::uint32_t>(std::clamp(level, 0, 255)) * GreyStep, nullptr);
}

void FillWhite(CFastPlane& target) {
    if (SkipDrawFlag) return;
    // The plane keeps its fill colour between calls, so the old one is put back for whoever fills
    // next.
    const std::uint32_t fill = target.GetFillColour();
    target.SetFillColour(White);
    target.FillArea(nullptr);
    target.SetFillColour(fill);
}

void CopyFull(CFastPlane& target, const CFastPlane& picture) {
    target.CopyBlit(&picture, 0, 0, nullptr, nullptr, SkipDrawFlag);
}

} // namespace

CTaviskSTGEnding::CTaviskSTGEnding(const std::string& heroineName) : heroineName(heroineName) {
    MainFrame->SystemSettings |= EndingSeenBit;
    MusicSlot = MainFrame->LoadMusic(EndingMusic, false, false);
    // LoadPlaneImage never fills this plane; it gets its size here and its content when the player
    // skips.
    snapshot.CreateBlank(ScreenWidth, ScreenHeight);
}

CTaviskSTGEnding::~CTaviskSTGEnding() {
    MainFrame->ReleaseMusic(MusicSlot);
}

bool CTaviskSTGEnding::Update(CFastPlane& target) {
    const CTaviskSTGInput* input = MainFrame->Input.get();
    const bool skip = input && (input->IsPush(keymap::Shot) || input->IsPush(keymap::PowerUp));
    return Step(target, skip);
}

int CTaviskSTGEnding::StateLength(int state) {
    // Even distances from the first state are pictures and odd ones gaps: state 6 lasts 460
    // frames, state 7 lasts 90. The story range stops at 14, since 15 has its own length; the
    // staff range takes in 37 as a last gap.
    if (InRange(state, FirstStoryState, LastStoryState)) return (state - FirstStoryState) % 2 ? GapFrames : StoryFrames;
    if (InRange(state, FirstStaffState, LastStaffState + 1))
        return (state - FirstStaffState) % 2 ? GapFrames : StaffFrames;
    switch (state) {
    case 0:
    case 1:
        return 2;
    case 2:
    case 16:
        return 180;
    case 3:
    case LastSecondPictureState:
        return 240;
    case 15:
    case 17:
        return 120;
    case HeroineFadeInState:
        return 160;
    case HeroineState:
        return 18000;
    case WhiteOutState:
        // One frame more than the 90 that Draw divides by, so that Count reaches 90 and the last
        // frame is fully white.
        return 91;
    case SkipState:
        return SkipWhiteFrames + 3;
    default:
        return 0;
    }
}

int CTaviskSTGEnding::NextState(int state) {
    return state == LastSecondPictureState ? HeroineFadeInState : state + 1;
}

bool CTaviskSTGEnding::Step(CFastPlane& target, bool skipRequest) {
    Draw(target);
    ++Count;
    const int length = StateLength(State);
    // A length of 0 never passes this test, so such a state stays until a skip.
    if (length > 0 && Count >= length) {
        Count = 0;
        // The white-out and the skip end the ending; a skip stays in its state.
        if (State == WhiteOutState) {
            State = AfterWhiteOutState;
            return true;
        }
        if (State == SkipState) return true;
        State = NextState(State);
    }
    // The test on State keeps a second push from restarting the fade. The snapshot takes the frame
    // Draw has just put on the target, so the fade begins from what the player saw.
    if (skipRequest && State < SkipState) {
        snapshot.CopyBlit(&target, 0, 0);
        State = SkipState;
        Count = 0;
    }
    return false;
}

void CTaviskSTGEnding::LoadPictures() {
    // State 1 is drawn twice; a loaded first picture shows that the work is done.
    if (picture1.Width() > 0) return;
    LoadPlaneImage(&picture1, "GameData/ending1/littlelumi1.bmp", true);
    LoadPlaneImage(&picture2, "GameData/ending1/littlelumi2.bmp", true);
    char name[64];
    for (int i = 0; i < StoryCount; ++i) {
        std::snprintf(name, sizeof name, "GameData/ending1/story%d.bmp", i + 1);
        LoadPlaneImage(&story[i], name, true);
    }
    for (int i = 0; i < StaffCount; ++i) {
        std::snprintf(name, sizeof name, "GameData/Ending1/staff%02d.bmp", i + 1);
        LoadPlaneImage(&staff[i], name, true);
    }
    // Tries ending1 to ending9 in turn and stops at the first folder whose picture loads.
    for (int folder = 1; folder <= 9; ++folder) {
        const std::string path = NumberedFolder(HeroineFolderPattern, HeroineFolderDigit, folder) + heroineName + ".bmp";
        if (LoadPlaneImage(&heroinePicture, path.c_str(), true) == 0) break;
    }
}

void CTaviskSTGEnding::Draw(CFastPlane& target) {
    if (InRange(State, FirstStoryState, LastStoryState)) {
        CopyFull(target, picture1);
        if ((State - FirstStoryState) % 2 == 0) {
            // State 8 gives (8 - 4) / 2 = 2: story3.bmp at (0, 60).
            const int i = (State - FirstStoryState) / 2;
            DrawWithOpacity(&target, &story[i], StoryPositions[i][0], StoryPositions[i][1],
                            FadeInHoldOut(Count, StoryFade, StoryFadeOutAt), nullptr, nullptr, SkipDrawFlag);
        }
        return;
    }
    if (InRange(State, FirstStaffState, LastStaffState + 1)) {
        CopyFull(target, picture2);
        if ((State - FirstStaffState) % 2 == 0) {
            // State 36, the last one with a staff picture, gives index 9: staff10.bmp at (120,
            // 200).
            const int i = (State - FirstStaffState) / 2;
            DrawWithOpacity(&target, &staff[i], StaffPositions[i][0], StaffPositions[i][1],
                            FadeInHoldOut(Count, StaffFade, StaffFadeOutAt), nullptr, nullptr, SkipDrawFlag);
        }
        return;
    }
    switch (State) {
    // Loads and then fills white as state 0 does, so the screen looks the same while the files are
    // read.
    case 1:
        LoadPictures();
        [[fallthrough]];
    case 0:
        FillWhite(target);
        break;
    case 2:
        // Tested on each frame of the state, so the music is started only while another track, or
        // none, is current.
        if (MainFrame->GetCurrentMusic() != MusicSlot) MainFrame->PlayMusic(MusicSlot, false);
        CopyFull(target, picture1);
        // Starts at full white and is down to 255 - 253 = 2 on the last frame, count 179; state 3
        // then shows the plain picture.
        AddWhite(target, 255 - Count * 255 / 180);
        break;
    case 3:
    case 15:
        CopyFull(target, picture1);
        break;
    case 16:
        CopyFull(target, picture1);
        // The second background grows over the first: 127 at count 90 and 253 at count 179, after
        // which state 17 copies it whole.
        DrawWithOpacityNoKey(&target, &picture2, 0, 0, Count * 255 / 180, nullptr, nullptr, SkipDrawFlag);
        break;
    case 17:
    case LastSecondPictureState:
        CopyFull(target, picture2);
        break;
    case HeroineFadeInState:
        // The background is drawn again on each frame, so the heroine's picture blends with it and
        // not with the blend of the frame before.
        CopyFull(target, picture2);
        DrawWithOpacityNoKey(&target, &heroinePicture, 0, 0, Count * 255 / 160, nullptr, nullptr, SkipDrawFlag);
        break;
    case HeroineState:
        CopyFull(target, heroinePicture);
        break;
    case WhiteOutState:
        CopyFull(target, heroinePicture);
        AddWhite(target, Count * 255 / 90);
        break;
    case SkipState:
        // The snapshot is copied afresh before white is added. Without that the added white would
        // pile up from frame to frame and the fade would run far too fast.
        CopyFull(target, snapshot);
        AddWhite(target, Count * 255 / SkipWhiteFrames);
        break;
    default:
        break;
    }
}
