#pragma once
// The program's own desktop layer, for sessions without the Windows shell (no
// "Progman" window: Wine, or a session started without Explorer). A borderless,
// black, full-screen window of the primary screen that never takes input or focus,
// has no taskbar button and stays at the bottom of the z-order; the engine's video
// window lives inside it. It is the only window the process keeps there, and it
// goes away with the program.
#include <windows.h>

// Creates and shows the layer on first use (later calls return the same window);
// NULL when it cannot be created.
HWND EnsureDesktopLayer();

// The layer, or NULL before EnsureDesktopLayer and after DestroyDesktopLayer.
HWND DesktopLayerWindow();

// Destroys the layer with the video window inside it (after the engine is gone);
// harmless when there is none. The process's end takes it too.
void DestroyDesktopLayer();

// Lifts the visible taskbar (the Wine virtual desktop's "Shell_TrayWnd") above a
// window that was just shown: under Wine a newly shown window goes to the top of
// the X stacking whatever its place in the z-order.
void RaiseShellTray();

// Under Wine the layer, once shown, covers every window that was visible before it;
// this lifts the calling thread's other visible top-level windows and the taskbar
// back above it.
void RaiseWindowsAboveLayer();
