#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Window.h"

// The screen-mode dialog asked at every start, before the main window exists: a background
// picture with two picture buttons, full screen above and window below, that light up under
// the mouse and look pressed while held. Its answer is 0 full screen, 1 window, 2 cancel.

// A 24-bit picture kept ready to be shown in the dialog: rows top-down, 0x00RRGGBB pixels.
class CDIBitmap2 {
  public:
    CDIBitmap2() = default;
    virtual ~CDIBitmap2() = default;

    // Makes a black picture of that size, dropping any old one. 0, or 1 when the size cannot be had.
    int Create(int width, int height, int bits);
    // 0 and the size, or 1 without a bitmap.
    int GetSize(int& width, int& height) const;
    // Reads the file whole through the game's file source and decodes it: 0 loaded, 1 not a
    // picture (or no file), 2 no size, 3 Create failed.
    int Load(const std::string& name, int bits);

    bool HasBitmap() const { return !pixels.empty(); }
    // Replaces the pixels of a made picture (a whole picture's worth); others are ignored.
    void SetPixels(const std::vector<std::uint32_t>& newPixels) {
        if (newPixels.size() == pixels.size()) pixels = newPixels;
    }
    const std::uint32_t* Pixels() const { return pixels.data(); }
    int Width() const { return width; }
    int Height() const { return height; }
    int Bits() const { return bits; }

  private:
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
    int bits = 0;
};

// The dialog's five pictures, by index: background, full screen lit, full screen pressed,
// window lit, window pressed.
constexpr int ScreenModePictureCount = 5;
extern std::unique_ptr<CDIBitmap2> ScreenModeDialogPictures[ScreenModePictureCount];

// The program's icon, loaded once by LoadScreenModeDialogImages and kept to the end; the dialog
// and the main window show it.
extern std::unique_ptr<CDIBitmap2> ScreenModeDialogIcon;

// The five pictures (replacing any held before) and, unless it is loaded, the icon.
void LoadScreenModeDialogImages();
// The five pictures go; the icon stays.
void FreeScreenModeDialogImages();

// The icon as the windows take it; empty without one.
platform::WindowIcon ProgramIcon();

// Button areas in client pixels, bounds inclusive.
void HitTestScreenModeButtons(int x, int y, bool& fullScreen, bool& window);

// The button state: hover and pressed for each button.
struct ScreenModeButtons {
    bool hoverFullScreen = false;
    bool hoverWindow = false;
    bool pressedFullScreen = false;
    bool pressedWindow = false;
};
extern ScreenModeButtons ScreenModeButtonState;

// Sets the hover flags from the point; repaints when either changed.
void UpdateScreenModeHover(int x, int y, platform::DialogWindow& window);

// Copies the whole picture into the client picture at (x, y); nothing for a missing picture.
void DrawDialogBitmap(std::vector<std::uint32_t>& client, int clientWidth, int clientHeight, int x, int y,
                      const CDIBitmap2* picture);

// Handles one event of the dialog; returns true and sets `result` when the dialog ends.
bool ScreenModeDialogProc(platform::DialogWindow& window, const platform::DialogEvent& event, int& result);

// Runs the dialog modally: 0 full screen, 1 window, 2 cancel, -1 when it could not be opened.
int RunScreenModeDialog();
