#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Plane.h"

// A row of the sound test: a music track shown as its title rendered into a picture.
struct SoundTestTrack {
    // Where the title picture is drawn; set when the pictures are built.
    int x = 0;
    int y = 0;
    std::string title;
    // As CTaviskSTGMain::LoadMusic takes it; empty for the row that leaves.
    std::string musicName;
    std::unique_ptr<CFastPlane> picture;
};

// The settings screen of the title menu: sound on or off, frame skip, the sound test and the
// joystick layout, changed with left and right, and exit. Each item has a comment picture
// that explains the item, or the value just chosen. Changes take effect at once; the main
// frame saves them in system.dat when the program ends. The title menu makes one when it
// opens the screen, updates it once a frame until it answers true, then deletes it.
//
// The sound test is this screen's second mode: decide on its item turns sound on for as long
// as it runs. It lists the music tracks; decide plays the row's track through two music
// slots in turn, so that a new track fades the one before out; the last row and cancel leave.
class CTaviskSTGConfig {
  public:
    static constexpr int ItemCount = 5;
    static constexpr int ItemSound = 0;
    static constexpr int ItemFrameSkip = 1;
    static constexpr int ItemSoundTest = 2;
    static constexpr int ItemKeyPreset = 3;
    static constexpr int ItemExit = 4;
    static constexpr int LayoutCount = 6;
    static constexpr int SubStateMenu = 0;
    static constexpr int SubStateSoundTest = 3;

    CTaviskSTGConfig();
    ~CTaviskSTGConfig();
    CTaviskSTGConfig(const CTaviskSTGConfig&) = delete;
    CTaviskSTGConfig& operator=(const CTaviskSTGConfig&) = delete;

    // One frame onto the target; true when the screen is to close.
    bool Update(CFastPlane* target);
    // The background and the highlight of an item (none outside 0..4).
    void DrawMenu(CFastPlane* target, int item);

    // The sound test: one frame, true when it ends.
    bool UpdateSoundTest(CFastPlane* target);
    // The background and the title pictures, once.
    void BuildSoundTestPlanes();
    void FreeSoundTestPlanes();
    // Loads the track into the slot not played last.
    void PlaySoundTestTrack(const std::string& musicName);

    int SubState = SubStateMenu;
    int Cursor = 0;
    int SoundTestCursor = 0;
    // SoundOffLevel as it was when the sound test began; put back when it ends.
    int SavedSoundSetting = 0;
    // True: the item's general comment; false: the comment of the value just chosen.
    bool CommentMode = true;
    int BlinkPhase = 0;
    // The two music slots the sound test plays in turn (-1: none), and which was played last.
    std::array<int, 2> MusicSlots{-1, -1};
    int LastSlot = 0;
    std::vector<SoundTestTrack> Tracks;

  private:
    // Sound effects of a cursor move or a change, and of decide.
    static constexpr int CursorSound = 7;
    static constexpr int DecideSound = 8;
    // Newly pressed this frame.
    static bool Pushed(int button);

    void DrawItems(CFastPlane* target);
    void DrawComment(CFastPlane* target, const CFastPlane& comment);
    void ChangeValue(bool left);
    bool LeaveSoundTest();

    CFastPlane background;
    std::array<CFastPlane, ItemCount> highlights;
    // Value pictures: [0] on, [1] off.
    std::array<CFastPlane, 2> soundValues;
    std::array<CFastPlane, 2> frameSkipValues;
    std::array<CFastPlane, LayoutCount> keyPresets;
    std::array<CFastPlane, ItemCount> comments;
    std::array<CFastPlane, 2> soundComments;
    std::array<CFastPlane, 2> frameSkipComments;
    std::array<CFastPlane, LayoutCount> keyPresetComments;
    CFastPlane soundTestBackground;
};

// The sound test's rows, the last one leaving.
std::vector<SoundTestTrack> MakeSoundTestTracks();
