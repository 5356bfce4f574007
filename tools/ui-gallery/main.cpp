// ui-gallery [SECONDS]: shows the control panel (unfolded), the library window and the
// add-video dialog side by side, then quits. For looking at the skin.
#include <windows.h>

#include <cstdlib>

#include "ui/designs.h"
#include "ui/message_loop.h"
#include "ui/window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const int seconds = *commandLine ? std::atoi(commandLine) : 5;
    UiWindow panel(ControlPanelDesign(), {});
    UiWindow library(LibraryWindowDesign(), {});
    UiWindow dialog(AddVideoDialogDesign(), {});
    panel.Load(WindowMode::StartUp);
    panel.SetLeft(990);
    panel.SetTop(40);
    panel.SetVisible(true);
    library.Load(WindowMode::Modeless);
    library.SetLeft(20);
    library.SetTop(20);
    dialog.Load(WindowMode::Modeless);
    dialog.SetLeft(240);
    dialog.SetTop(600);
    SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000,
             [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
    return RunMessageLoop();
}
