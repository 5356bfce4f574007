#include "app/program_end.h"

#include <windows.h>

#include "app/hotkeys.h"
#include "library/library_store.h"
#include "library/library_window.h"
#include "panel/control_panel.h"
#include "platform/handles.h"
#include "tray/tray_icon.h"
#include "wallpaper/wallpaper_control.h"

namespace {

bool g_ending = false;

}  // namespace

void ExitApplication() {
    if (g_ending)
        return;
    g_ending = true;
    StopWallpaper();
    PostQuitMessage(0);
}

bool ProgramEnding() {
    return g_ending;
}

void ExitCleanup() {
    // The loop may also have ended without ExitApplication (a WM_QUIT from elsewhere):
    // the engine goes quietly then, still before COM and its table.
    ReleaseWallpaper();
    RecordExitStep("wallpaper");
    ClearStore();
    RecordExitStep("store");
    // Hotkeys are not unregistered one by one: the system frees them with the panel.
    ClearHotkeys();
    RecordExitStep("hotkeys");
    g_trayIcon.Remove();
    RecordExitStep("tray icon");
    // Closed here rather than by their static destructors after the entry returned,
    // when the procedures they call into may already be gone.
    LibraryWindow().Close();
    g_controlPanel.Close();
}

void RecordExitStep(const char* step) {
    char path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("ORVA_EXIT_STEPS", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    UniqueHandle file(CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    const Text line = Text(step) + "\n";
    DWORD written = 0;
    if (file.valid())
        WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
