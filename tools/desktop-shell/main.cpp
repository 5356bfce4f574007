// desktop-shell.exe [--mode=win10|win11-24h2|silent|hung]
// Plays the Windows shell's desktop under Wine: a full-screen "Progman" at the
// bottom with a wallpaper colour and an icon view, answering message 0x052C as the
// chosen Windows does. Post WM_CLOSE to Progman (or end the process) to stop it.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "tools/desktop-shell/shell_windows.h"

namespace {

bool ParseMode(const char* commandLine, WorkerWMode& mode) {
    struct Choice {
        const char* argument;
        WorkerWMode mode;
    };
    const Choice choices[] = {
        {"--mode=win10", WorkerWMode::Windows10},
        {"--mode=win11-24h2", WorkerWMode::Windows11H24},
        {"--mode=silent", WorkerWMode::Silent},
        {"--mode=hung", WorkerWMode::Hung},
    };
    mode = WorkerWMode::Windows10;
    if (!commandLine || !*commandLine)
        return true;
    for (const Choice& choice : choices) {
        if (std::strcmp(commandLine, choice.argument) == 0) {
            mode = choice.mode;
            return true;
        }
    }
    return false;
}

// Windows that were visible before Progman went up (the Wine virtual desktop's
// taskbar) are lifted again: under Wine a newly shown window tops the X stacking.
void RaiseShellTray() {
    const HWND tray = FindWindowA("Shell_TrayWnd", nullptr);
    if (tray && IsWindowVisible(tray))
        SetWindowPos(tray, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    WorkerWMode mode;
    if (!ParseMode(commandLine, mode))
        return 2;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    if (!CreateProgman(instance, mode))
        return 1;
    RaiseShellTray();
    // As the shell does when it (re)starts: notification-area icons add themselves again.
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
