#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppBase.h"
#include "platform/clock/FrameTimer.h"
#include "platform/clock/Timer.h"
#include "platform/display/FastDraw.h"

class CAudioMixer;
class CByteReader;
class CByteWriter;
class CFastPlane;
class CSound;
class CTaviskSTGFPSLayer;
class CTaviskSTGImageCache;
class CTaviskSTGInput;
class CTaviskSTGPlayer;
class CTaviskSTGPlayScene;
class CTaviskSTGScenes;
class CTaviskSTGSoundTable;
struct MusicSlot;

// The one main frame of the game. It owns the display, the frame pacer, the input object, the
// mixer, the image cache, the sound-effect table, the music slots, the player and the play
// scene; it runs the frame loop and its scene states, and saves system.dat and the ranking
// text when it goes. Every other part of the game reaches it through `MainFrame`.
//
// Where its operations live: the frame cycle, the scene loop and the settings word in app/;
// the sound-effect operations with the sound-effect table (resources/SoundTable.cpp); the music
// operations and their fields with the music player (resources/MusicPlayer.cpp).
class CTaviskSTGMain : public CAppFrame {
  public:
    CTaviskSTGMain();
    ~CTaviskSTGMain() override;

    // Start-up, the loop and the release of the loop's own scenes; returns when the game ends.
    void Run() override;

    // The frame cycle. BeginFrame returns true when the game is to end (Escape).
    bool BeginFrame();
    void EndFrame();
    // 2 skips drawing a frame after a late one; any other value means 0 (never skip).
    void SetFrameSkipMode(int mode);
    void SetDisplayMode();

    // The settings word, the first four bytes of system.dat. LoadSettings sets it to 0, then
    // reads it when `ok` (the file is open).
    void LoadSettings(CByteReader& reader, bool ok);
    void SaveSettings(CByteWriter& writer) const;

    CFastPlane* GetBackPlane() { return Display.GetBackPlane(); }

    // Sound effects by id.
    void PlaySoundEffect(int id);
    CSound* GetSoundEffect(int id);
    void ReleaseSoundEffect(int id);
    void SetUpSoundEffects();

    // Music by slot.
    int LoadMusic(const std::string& name, bool loop, bool stream);
    void PlayMusic(int slot, bool startNextAtOnce = false);
    void ReleaseMusic(int slot);
    void UpdateMusicFade();
    void EndMusicFadeNow();
    int GetCurrentMusic() const { return CurrentMusic; }
    std::string GetMusicName(int slot) const;

    // Installs the image id table and loads the pictures every stage needs.
    void PreloadImages();

    // The scenes the loop drives (the logo, the title menu, the play scene, the ending, the
    // loading steps). The program sets the game's own; tests set doubles. Owned.
    void SetScenes(std::unique_ptr<CTaviskSTGScenes> scenes);

    // The application object of the thread: the loop pumps its window's messages.
    CAppBase* OwnerApp = nullptr;

    int MusicFadeOut = 0;
    int MusicFadeIn = 0;
    int PendingMusic = -1;
    int CurrentMusic = -1;
    std::vector<MusicSlot> MusicSlots;

    // Milliseconds the previous frame took; 0 on the first frame.
    int FrameMilliseconds = 0;
    int MainSceneState = 0;
    // 0 or 2.
    int FrameSkipMode = 0;
    // Bit 0 five-minute score attack open, 1 ending seen, 2 sound off, 3 frame skip,
    // 4-6 joystick layout; 7-31 kept as read.
    std::uint32_t SystemSettings = 0;

    CFastDraw Display;
    FrameTimer FramePacer;
    CTimer FrameStopwatch;
    std::unique_ptr<CTaviskSTGInput> Input;
    std::unique_ptr<CAudioMixer> Mixer;
    std::unique_ptr<CTaviskSTGFPSLayer> FpsLayer;
    std::unique_ptr<CTaviskSTGImageCache> ImageCache;
    // The stage being played; null outside play. Owned: made and deleted through the scenes.
    CTaviskSTGPlayScene* PlayScene = nullptr;
    // White, 640x480, held by the image cache.
    CFastPlane* FlashPlane = nullptr;
    // Opacity 0..255 of the white flash over the next presented frame; consumed by EndFrame.
    int FlashAlpha = 0;
    std::unique_ptr<CTaviskSTGSoundTable> SoundTable;
    // The ship of the current game; null outside play. Made and deleted through the scenes.
    CTaviskSTGPlayer* Player = nullptr;

  private:
    // The scene loop's own state, kept for the whole of Run.
    struct SceneLoop {
        int heroine = 0;
        int stage = 0;
        int demoLevel = 0;
        int lastResult = 0;
        CFastPlane* heroinePicture = nullptr;
        bool demoGame = false;
        bool logoSeen = false;
        bool logoRebuilt = false;
    };
    // Runs the handler of MainSceneState; true when the game is to end at once (quit on the title).
    bool RunSceneState(SceneLoop& loop);
    bool RunTitleMenu(SceneLoop& loop);
    void SetUpGame(SceneLoop& loop);
    void LeavePlay(SceneLoop& loop);
    void RunEnding(SceneLoop& loop);
    bool IsDrawnFrame() const;

    std::unique_ptr<CTaviskSTGScenes> scenes;
};

// The one main frame, from the start of the game's main to its end.
extern CTaviskSTGMain* MainFrame;

// Difficulty 1..3 of the game being played; indexes every per-difficulty table.
extern int CurrentDifficulty;
// 0 sound on, 2 sound off; above 1 silences effects, music starts, voices and jingles.
extern int SoundOffLevel;
// The screen-mode dialog's answer: 0 full screen, 1 window, 2 cancelled, -1 failed to open.
extern int ScreenModeChoice;
