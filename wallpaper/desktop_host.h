#pragma once
// Finding the window behind the desktop icons in which the wallpaper video lives.
//
// On Windows 10 and 11 up to 23H2 the shell's Progman window, asked with message
// 0x052C, makes a top-level WorkerW owned by Progman that lies between the static
// wallpaper and the icon view. Windows 11 24H2 keeps that WorkerW as a child of
// Progman instead. Windows 7 takes another road: the WorkerW is closed and Progman
// itself holds the video.
#include <windows.h>

#include <vector>

#include "platform/text_types.h"

inline constexpr char kProgmanClass[] = "Progman";
inline constexpr char kProgmanTitle[] = "Program Manager";
inline constexpr char kWorkerWClass[] = "WorkerW";
inline constexpr UINT kSpawnWorkerWMessage = 0x052C;
inline constexpr UINT kSpawnWorkerWTimeoutMs = 1000;

// One top-level window as EnumWindows reports it.
struct WindowInfo {
    HWND window = nullptr;
    DWORD processId = 0;
    DWORD threadId = 0;
    Text title;
    Text className;  // cut to 49 characters
};

// Replaces `list` with one record per top-level window in EnumWindows order;
// returns the number of records.
int EnumTopLevelWindows(std::vector<WindowInfo>& list);

// What one search sees of the shell's windows, read afresh for every search.
struct DesktopSnapshot {
    HWND progman = nullptr;              // the shell's "Progman" window, or NULL
    std::vector<WindowInfo> windows;     // top-level windows in EnumWindows order
    std::vector<HWND> parents;           // GetParent of each record of `windows`
    HWND progmanChildWorkerW = nullptr;  // a WorkerW child of Progman (Windows 11 24H2)
};

// The host the snapshot shows: the first top-level WorkerW whose parent (owner) is
// Progman, else Progman's child WorkerW, else NULL. Without Progman there is no
// host, even though an unowned WorkerW has the same NULL "parent".
HWND ChooseDesktopHost(const DesktopSnapshot& snapshot);

// Asks the shell for its WorkerW layer (waiting at most 1 s) and returns it, or NULL.
HWND FindDesktopHost();

HWND FindProgman();

bool IsWindows7(const Text& versionName);

// The engine's parent while the shell's Progman exists. `versionName` is the bare
// name from the version report. "Windows 7": the shell's WorkerW is closed and
// Progman is the parent. Otherwise the WorkerW behind the icons, or NULL when the
// shell offers none: the caller then creates NO engine window, because a parentless
// full-screen video would cover every window and the taskbar.
HWND ChooseEngineParent(const Text& versionName);

// Hides and shows the host (each found afresh) so that the shell repaints the
// wallpaper layer; nothing happens without a host.
void RefreshDesktop();
