#include "wallpaper/wallpaper_control.h"

#include <windows.h>

#include <cstdlib>

#include "app/play_state.h"
#include "app/settings.h"
#include "library/add_video.h"
#include "library/library_store.h"
#include "library/library_window.h"
#include "panel/control_panel.h"
#include "wallpaper/cover_watch.h"
#include "wallpaper/desktop_host.h"
#include "wallpaper/desktop_layer.h"
#include "wallpaper/playback_index.h"
#include "wallpaper/wallpaper_parent.h"
#include "wallpaper/wallpaper_player.h"
#include "wallpaper/windows_version.h"

namespace {

constexpr int kEventVideoEnded = 6;

int SavedVolume() {
    return SettingToInt(ReadSetting(kVolumeKey, kVolumeDefault));
}

// How many entries the library file holds now, counted as a load counts them.
int CountLibraryEntries() {
    TextArray paths, thumbs, names;
    return LoadEntries(paths, thumbs, names);
}

}  // namespace

void CreateWallpaperEngine(const WallpaperParent& parent) {
    g_player.Create(parent.window, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN), 0, &OnPlayerEvent);
    StartCoverWatch(g_engine);
    if (parent.NeedsRefresh())
        RefreshDesktop();
    if (parent.path == WallpaperPath::OwnLayer)
        RaiseWindowsAboveLayer();
}

void StartWallpaper() {
    CreateWallpaperEngine(ChooseWallpaperParent(GetWindowsVersionText()));

    g_isPlaying = 1;
    g_player.SetVolume(SavedVolume());
    SetVolumeSliderPosition(SavedVolume());

    g_entryCount = LoadEntries(g_videoPaths, g_thumbnailPaths, g_displayNames);
    if (g_entryCount == 0)
        AddVideo();
    if (CountLibraryEntries() == 0)
        std::exit(0);

    FillIconList();
    g_player.Open(g_videoPaths[1]);
    g_currentIndex = 1;
}

void StopWallpaper() {
    StopCoverWatch();
    g_player.Destroy();
    RefreshDesktop();
    DestroyDesktopLayer();
}

void __stdcall OnPlayerEvent(int event, int argument) {
    if (event == kEventVideoEnded && argument == 0 && g_entryCount != 0)
        OpenEntry(NextIndex());
}

void OpenEntry(int index) {
    if (index >= 1 && index <= g_entryCount)
        g_player.Open(g_videoPaths[index]);
}
