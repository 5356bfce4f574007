#pragma once
// Bringing the wallpaper back after the shell restarts. The video window is a child of
// a window of the shell's process, so it dies with that process; the new shell
// announces itself with the "TaskbarCreated" broadcast.
#include <windows.h>

// Whether the engine needs a new window: the host the shell offers now (NULL: none),
// the engine's window (NULL when it is gone) and that window's parent. Without a host
// there is nowhere better to go, so the engine is left as it is.
bool WallpaperNeedsReattach(HWND host, HWND engineWindow, HWND engineParent);

// Finds the host again and, when the engine's window is not alive inside it, gives
// the engine a new window there that continues the current entry with the same
// volume, position and pause state. Nothing before the wallpaper has started or
// after it has stopped.
void ReattachWallpaper();
