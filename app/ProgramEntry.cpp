#include "app/ProgramEntry.h"

#include <sstream>

#include "app/MainFrame.h"
#include "app/MainWindow.h"
#include "app/ScreenModeDialog.h"
#include "core/CosineTable.h"
#include "core/Random.h"
#include "platform/instance/InstanceLock.h"
#include "resources/File.h"

#ifndef LARKWIND_VERSION_TEXT
#define LARKWIND_VERSION_TEXT ""
#endif

int VersionFirst = 0;
int VersionSecond = 0;
int VersionThird = 0;
int ScreenModeChoice = -1;

void ParseVersionText(const char* text, int& first, int& second, int& third) {
    first = second = third = 0;
    std::istringstream in(text ? text : "");
    int a = 0, b = 0, c = 0;
    char separator1 = 0, separator2 = 0, separator3 = 0;
    if (in >> a >> separator1 >> b >> separator2 >> c >> separator3) first = a, second = b, third = c;
}

void GetVersionNumbers(int& first, int& second, int& third) {
    first = VersionFirst;
    second = VersionSecond;
    third = VersionThird;
}

int WinMain() {
    // The current folder is the base of every file name the game uses, and the platform's
    // loaders read through the file layer, so pictures and sounds come out of packs too.
    InitBaseDirectory();
    UseFileLayerForPlatformReads();
    // The program's version comes from the build, as the numbers of a version block would.
    ParseVersionText(LARKWIND_VERSION_TEXT, VersionFirst, VersionSecond, VersionThird);

    InstanceLock lock;
    if (!lock.IsFirst()) return 0;

    LoadScreenModeDialogImages();
    ScreenModeChoice = RunScreenModeDialog();
    FreeScreenModeDialogImages();

    if (ScreenModeChoice == 0 || ScreenModeChoice == 1) StartGame();
    return 0;
}

void StartGame() {
    SeedSystemRand();
    InitCosineTable();
    auto window = std::make_unique<CTaviskSTGMainWindow>();
    window->Run();
}
