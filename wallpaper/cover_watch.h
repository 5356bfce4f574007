#pragma once
// Pausing the wallpaper while no one can see it: another program's window that is
// maximised on the primary screen, or covers nearly all of it, hides the wallpaper
// completely, and playing a hidden picture only costs the user processor time.
#include <windows.h>

#include <vector>

#include "wallpaper/video_engine.h"

// What the rule needs to know of one top-level window.
struct WindowState {
    RECT rect{};
    bool visible = false;
    bool minimised = false;
    bool maximised = false;
    bool cloaked = false;       // hidden by the window manager though "visible"
    bool shellDesktop = false;  // the shell's own desktop (Progman, WorkerW): under us
    DWORD processId = 0;
};

// True when a shown window of another process is maximised on `primaryScreen` or
// covers at least 95% of it. Windows of `ownProcessId` (the panel, the library
// window, our own desktop layer) never count.
bool DesktopCovered(const std::vector<WindowState>& windows, const RECT& primaryScreen,
                    DWORD ownProcessId);

// The top-level windows as they are now, in z-order.
std::vector<WindowState> CurrentWindowStates();

// Watches the other programs' windows through window events and holds `engine`
// paused while the desktop is covered (VideoEngineSetCovered); one watch at a time,
// a second start replaces the first. Needs the thread's message loop.
void StartCoverWatch(VideoEngineHandle engine);
// Ends the watch and lets the engine play again if it is still there.
void StopCoverWatch();
// How many window events of other programs the watch has taken so far.
int CoverWatchEventCount();
// The engine being watched; 0 when no watch runs.
VideoEngineHandle CoverWatchEngine();
