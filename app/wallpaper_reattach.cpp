#include "app/wallpaper_reattach.h"

#include "app/play_state.h"
#include "app/wallpaper_flow.h"
#include "library/library_store.h"
#include "wallpaper/desktop_layer.h"
#include "wallpaper/wallpaper_control.h"
#include "wallpaper/wallpaper_parent.h"
#include "wallpaper/wallpaper_player.h"
#include "wallpaper/windows_version.h"

namespace {

// The engine's window while it still exists; a window destroyed together with the
// old shell's windows leaves a stale handle behind.
HWND LiveEngineWindow() {
    HWND window = g_player.GetWindow();
    return window && IsWindow(window) ? window : nullptr;
}

void RecreateEngineIn(const WallpaperParent& parent) {
    // Read before the old engine goes: the volume bypasses the player, whose 0
    // would stand for 80.
    const int volume = VideoEngineGetVolume(g_engine);
    const int position = g_player.GetPosition();
    const bool paused = g_isPlaying == 0;
    g_player.Destroy();
    if (parent.path != WallpaperPath::OwnLayer)
        DestroyDesktopLayer();  // a shell came where there was none
    CreateWallpaperEngine(parent, &OnPlayerEvent);
    VideoEngineSetVolume(g_engine, volume);

    // After a delete the index may lie past the last entry; playback goes on from
    // where the end of that video would have led.
    if (!OpenEntry(CurrentOrNextIndex()))
        return;
    if (position > 0)
        g_player.SetPosition(position);
    if (paused) {
        // Opening plays; the user's pause stays the user's.
        g_player.Pause();
        ShowPlayState(false);
    }
}

}  // namespace

bool WallpaperNeedsReattach(HWND host, HWND engineWindow, HWND engineParent) {
    if (!host)
        return false;
    return !engineWindow || engineParent != host;
}

void ReattachWallpaper() {
    if (!VideoEngineExists(g_engine))
        return;
    const WallpaperParent parent = ChooseWallpaperParent(GetWindowsVersionText());
    const HWND window = LiveEngineWindow();
    if (WallpaperNeedsReattach(parent.window, window, window ? GetParent(window) : nullptr))
        RecreateEngineIn(parent);
}
