#pragma once
// The stand-in's desktop windows: Progman and the WorkerW layer it makes on request.
#include <windows.h>

// Window property of each WorkerW: its hide (1) / show (2) history as decimal digits.
inline constexpr char kShowHistoryProperty[] = "DesktopShell.ShowHistory";

// How Progman answers message 0x052C.
enum class WorkerWMode {
    Windows10,     // a top-level WorkerW owned by Progman, behind the icons' WorkerW
    Windows11H24,  // a WorkerW child of Progman beside SHELLDLL_DefView (24H2 and later)
    Silent,        // no WorkerW, immediate reply
    Hung,          // no WorkerW, reply only after 3 s: a shell that does not answer in time
};

// Creates Progman ("Program Manager") full-screen at the bottom with its icon view;
// NULL on failure. Destroying Progman ends the message loop.
HWND CreateProgman(HINSTANCE instance, WorkerWMode mode);
