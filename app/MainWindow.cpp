/*
 * Fills in the window's options and gives the main frame a life that lies wholly within the
 * window's.
 */
#include "app/MainWindow.h"

#include <memory>

#include "app/MainFrame.h"
#include "app/ScreenModeDialog.h"

int CTaviskSTGMainWindow::GetWindowOptions(platform::WindowOptions& options) {
    options.caption = "Larkwind　お試し版";
    options.className = MainWindowClassName;
    options.width = 640;
    options.height = 480;
    options.style = MainWindowStyle;
    options.icon = ProgramIcon();
    return 0;
}

void CTaviskSTGMainWindow::RunGame() {
    auto main = std::make_unique<CTaviskSTGMain>();
    // Must come before Run, which raises the window and pumps its messages through this pointer.
    main->OwnerApp = CAppManager::FindAppOfThread();
    main->Run();
    // The main frame saves as it goes, before the window does.
    main.reset();
}
