/*
 * Starts and stops the wallpaper through the global player. Creation covers the primary screen and
 * starts the cover watch, then refreshes the desktop or raises windows, depending on the parent's
 * path.
 */
#include "wallpaper/wallpaper_control.h"

#include <windows.h>

#include "wallpaper/cover_watch.h"
#include "wallpaper/desktop_host.h"
#include "wallpaper/desktop_layer.h"
#include "wallpaper/wallpaper_player.h"

void CreateWallpaperEngine(const WallpaperParent& parent, PlayerEventCallback callback) {
    g_player.Create(parent.window, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN), 0, callback);
    StartCoverWatch(g_engine);
    if (parent.NeedsRefresh())
        RefreshDesktop();
    if (parent.path == WallpaperPath::OwnLayer)
        RaiseWindowsAboveLayer();
}

void StopWallpaper() {
    // The watch goes first: it would tell the engine about covers after its end.
    StopCoverWatch();
    g_player.Destroy();
    // This runs after the engine is gone, so the repaint shows the static wallpaper.
    RefreshDesktop();
    DestroyDesktopLayer();
}

void ReleaseWallpaper() {
    StopCoverWatch();
    g_player.Destroy();
    DestroyDesktopLayer();
}
