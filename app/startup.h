#pragma once
// The control panel's start-up work and its size and place guards.
#include <windows.h>

extern int g_panelLeft;  // fixed at start; PanelWindowProc keeps the panel there
extern int g_panelTop;   // the start-up top edge; OnPanelResized restores it
extern WNDPROC g_panelPrevProc;

// Runs while the panel is being created, before it can show: makes it
// non-activating, creates the library window, places the panel above the taskbar,
// starts the preview and the wallpaper, installs the panel's procedure and the
// hotkeys, and shows the panel unless the settings say otherwise.
void OnPanelCreated();
// The size guard: a panel shrunk below its collapsed height gets it back.
void OnPanelResized();
// Keeps the panel's left edge and width where start-up put them (g_panelLeft).
LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Puts PanelWindowProc in front of the panel's own procedure.
void InstallPanelWindowProc(HWND panel);
