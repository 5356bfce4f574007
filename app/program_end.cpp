#include "app/program_end.h"

#include <cstdlib>

#include "app/hotkeys.h"
#include "library/library_store.h"
#include "tray/tray_icon.h"
#include "wallpaper/wallpaper_control.h"

void ExitApplication() {
    StopWallpaper();
    std::exit(0);
}

void ExitCleanup() {
    // The player holds no engine of its own (StopWallpaper destroys the engine), and
    // the dialogs hold nothing between uses: what is left is the store, the hotkey
    // table and the tray icon.
    ClearStore();
    g_hotkeys.clear();
    g_trayIcon.Remove();
}
