/*
 * Runs the settings screen one frame at a time and keeps no copy of the settings it shows: a
 * change goes straight into SoundOffLevel, the main frame's FrameSkipMode or the input's layout,
 * and the next frame's drawing reads it back from there. SubState decides whether Update drives
 * the item menu or hands the frame to the sound test. SavedSoundSetting links the two: it is
 * filled on entry to the sound test and put back by Update when the test ends, or by the
 * destructor if the screen goes first.
 */
#include "frontend/Config.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "core/DrawClips.h"
#include "input/Input.h"
#include "input/KeyMap.h"
#include "resources/ImageCache.h"

namespace {

constexpr int HighlightX = 240;
constexpr int HighlightY = 60;
constexpr int ItemSpacing = 40;
constexpr int CommentX = 270;
constexpr int CommentY = 290;
constexpr int ValueX = 400;
constexpr int SoundY = 70;
constexpr int SoundOffX = 460;
constexpr int FrameSkipY = 110;
constexpr int FrameSkipOffX = 510;
constexpr int KeyPresetY = 190;
constexpr int KeyPresetSpacing = 40;

constexpr int SoundOff = 2;
constexpr int FrameSkipOn = 2;

std::string ConfigPicture(const std::string& name) { return "GameData/config/" + name + ".bmp"; }

void Load(CFastPlane& plane, const std::string& name) { LoadPlaneImage(&plane, ConfigPicture(name).c_str(), true); }

// File numbers start at 1 and array indexes at 0, so soundComments[0], the comment for sound on,
// comes from ConfigSoundComment1.bmp.
template <std::size_t N>
void LoadNumbered(std::array<CFastPlane, N>& planes, const std::string& stem) {
    for (std::size_t i = 0; i < N; ++i) Load(planes[i], stem + std::to_string(i + 1));
}

// Held to 0..5 because the result indexes keyPresets and keyPresetComments.
int CurrentLayout() { return std::clamp(MainFrame->Input->GetLayout(), 0, CTaviskSTGConfig::LayoutCount - 1); }

} // namespace

bool CTaviskSTGConfig::Pushed(int button) { return MainFrame->Input && MainFrame->Input->IsPush(button); }

CTaviskSTGConfig::CTaviskSTGConfig() : Tracks(MakeSoundTestTracks()) {
    Load(background, "back");
    const char* items[ItemCount] = {"sound", "frame", "soundtest", "key", "exit"};
    const char* commentNames[ItemCount] = {"Sound", "Draw", "SoundTest", "KeyConfig", "Exit"};
    for (int i = 0; i < ItemCount; ++i) {
        Load(highlights[i], std::string(items[i]) + "2");
        Load(comments[i], "Config" + std::string(commentNames[i]) + "Comment");
    }
    Load(soundValues[0], "s-ari2");
    Load(soundValues[1], "s-nasi2");
    Load(frameSkipValues[0], "s-skipari2");
    Load(frameSkipValues[1], "s-skipnasi2");
    // The letters run from a to f, so layout 2 is s-c2.bmp.
    for (int k = 0; k < LayoutCount; ++k) Load(keyPresets[k], std::string("s-") + char('a' + k) + "2");
    LoadNumbered(soundComments, "ConfigSoundComment");
    LoadNumbered(frameSkipComments, "ConfigDrawComment");
    LoadNumbered(keyPresetComments, "ConfigKeyConfigComment");
}

CTaviskSTGConfig::~CTaviskSTGConfig() {
    for (int slot : MusicSlots)
        if (slot >= 0) MainFrame->ReleaseMusic(slot);
    // Closed while the sound test runs (the program ends): the player's own sound setting is
    // what the main frame saves, not the sound test's.
    if (SubState == SubStateSoundTest) SoundOffLevel = SavedSoundSetting;
}

void CTaviskSTGConfig::DrawMenu(CFastPlane* target, int item) {
    target->CopyBlit(&background, 0, 0, nullptr, nullptr, SkipDrawFlag);
    if (item >= 0 && item < ItemCount)
        target->CopyBlit(&highlights[item], HighlightX, HighlightY + ItemSpacing * item, nullptr, nullptr,
                         SkipDrawFlag);
}

void CTaviskSTGConfig::DrawComment(CFastPlane* target, const CFastPlane& comment) {
    target->KeyedBlit(&comment, CommentX, CommentY, nullptr, nullptr, SkipDrawFlag);
}

void CTaviskSTGConfig::DrawItems(CFastPlane* target) {
    // These two items have no value to explain, so CommentMode plays no part in their comment.
    if (Cursor == ItemSoundTest || Cursor == ItemExit) DrawComment(target, comments[Cursor]);

    // Any level other than 0 shows as off, which is index 1 of the value pictures.
    const int sound = SoundOffLevel != 0 ? 1 : 0;
    target->CopyBlit(&soundValues[sound], sound ? SoundOffX : ValueX, SoundY, nullptr, nullptr, SkipDrawFlag);
    if (Cursor == ItemSound) DrawComment(target, CommentMode ? comments[ItemSound] : soundComments[sound]);

    // Mode 0 means no skipping, so it has to give index 1, the picture for off.
    const int frameSkip = MainFrame->FrameSkipMode == 0 ? 1 : 0;
    target->CopyBlit(&frameSkipValues[frameSkip], frameSkip ? FrameSkipOffX : ValueX, FrameSkipY, nullptr, nullptr,
                     SkipDrawFlag);
    if (Cursor == ItemFrameSkip)
        DrawComment(target, CommentMode ? comments[ItemFrameSkip] : frameSkipComments[frameSkip]);

    const int layout = CurrentLayout();
    target->CopyBlit(&keyPresets[layout], ValueX + KeyPresetSpacing * layout, KeyPresetY, nullptr, nullptr,
                     SkipDrawFlag);
    if (Cursor == ItemKeyPreset)
        DrawComment(target, CommentMode ? comments[ItemKeyPreset] : keyPresetComments[layout]);
}

void CTaviskSTGConfig::ChangeValue(bool left) {
    switch (Cursor) {
    case ItemSound:
        // A level of 1 goes to 0 here, not to 2: whatever counts as off is turned on first.
        SoundOffLevel = SoundOffLevel != 0 ? 0 : SoundOff;
        break;
    case ItemFrameSkip:
        MainFrame->SetFrameSkipMode(MainFrame->FrameSkipMode == 0 ? FrameSkipOn : 0);
        break;
    case ItemKeyPreset:
        // Adding LayoutCount keeps the remainder from going negative: left from layout 0 gives (0
        // - 1 + 6) % 6 = 5, right from 5 gives 12 % 6 = 0.
        MainFrame->Input->SetKeyMap((CurrentLayout() + (left ? -1 : 1) + LayoutCount) % LayoutCount);
        break;
    default:
        // Nothing was changed, so the comment mode stays as it is and no sound plays.
        return;
    }
    CommentMode = false;
    MainFrame->PlaySoundEffect(CursorSound);
}

bool CTaviskSTGConfig::Update(CFastPlane* target) {
    if (SubState < 3 || SubState > 7) DrawMenu(target, Cursor);
    if (SubState == SubStateSoundTest) {
        if (UpdateSoundTest(target)) {
            SubState = SubStateMenu;
            SoundOffLevel = SavedSoundSetting;
        }
        // Returns even when the test has just ended, so that the push that left it is not read
        // again by the menu in the same frame.
        return false;
    }
    if (SubState != SubStateMenu) return false;

    // Drawn before the input is read, so a cursor move or a change shows on the next frame.
    DrawItems(target);
    const bool up = Pushed(keymap::Up);
    if (up || Pushed(keymap::Down)) {
        MainFrame->PlaySoundEffect(CursorSound);
        CommentMode = true;
        Cursor = (Cursor + (up ? -1 : 1) + ItemCount) % ItemCount;
    }
    // Works on the cursor as just moved: down and right pushed together change the item moved to.
    const bool left = Pushed(keymap::Left);
    if (left || Pushed(keymap::Right)) ChangeValue(left);
    if (Pushed(keymap::Shot)) {
        if (Cursor == ItemExit) {
            MainFrame->PlaySoundEffect(DecideSound);
            return true;
        }
        if (Cursor == ItemSoundTest) {
            // The sound test plays with sound on, whatever the setting; leaving puts it back.
            SavedSoundSetting = SoundOffLevel;
            // Has to follow the save above, or leaving would put back 0 instead of the player's
            // setting.
            SoundOffLevel = 0;
            MainFrame->PlaySoundEffect(DecideSound);
            SubState = SubStateSoundTest;
        }
    }
    return false;
}
