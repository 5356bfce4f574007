#include "wallpaper/wallpaper_parent.h"

#include "wallpaper/desktop_host.h"
#include "wallpaper/desktop_layer.h"

WallpaperPath ChooseWallpaperPath(const Text& versionName, bool shellPresent) {
    // Checked before the version: Wine reports Windows 7 but has no Progman, and a
    // missing Progman would leave the video as a full-screen window over everything.
    if (!shellPresent)
        return WallpaperPath::OwnLayer;
    return IsWindows7(versionName) ? WallpaperPath::Windows7Progman : WallpaperPath::ShellWorkerW;
}

WallpaperParent ChooseWallpaperParent(const Text& versionName) {
    WallpaperParent parent;
    parent.path = ChooseWallpaperPath(versionName, FindProgman() != nullptr);
    parent.window = parent.path == WallpaperPath::OwnLayer ? EnsureDesktopLayer()
                                                           : ChooseEngineParent(versionName);
    return parent;
}
