#pragma once
// Where the wallpaper's video window goes: the shell's layer behind the icons,
// Progman on Windows 7, or the program's own desktop layer when there is no shell.
#include <windows.h>

#include "platform/text_types.h"

enum class WallpaperPath {
    ShellWorkerW,     // the WorkerW behind the icons; refresh it after the engine exists
    Windows7Progman,  // the WorkerW closed, Progman holds the video
    OwnLayer,         // no Progman at all: the program's own bottom-most window
};

// `versionName` is the bare name from the version report; `shellPresent` says
// whether a "Progman" window exists.
WallpaperPath ChooseWallpaperPath(const Text& versionName, bool shellPresent);

struct WallpaperParent {
    // NULL means there is nowhere to put the video (the shell offered no layer):
    // the caller creates no engine window and the program runs on showing nothing.
    HWND window = nullptr;
    WallpaperPath path = WallpaperPath::ShellWorkerW;

    // The hide/show pair of RefreshDesktop follows the engine's creation only here.
    bool NeedsRefresh() const { return window && path == WallpaperPath::ShellWorkerW; }
};

WallpaperParent ChooseWallpaperParent(const Text& versionName);
