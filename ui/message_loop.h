#pragma once
// The one message loop of the program's thread, and the nested loop of a modal window.
#include <windows.h>

// Dispatches the thread's messages until WM_QUIT; returns its exit code.
int RunMessageLoop();
// Dispatches every message of the thread (hotkeys, tray and engine messages too)
// while `window` exists. A WM_QUIT ends it early and is posted again, so the outer
// loop ends as well; returns false then.
bool RunModalLoop(HWND window);
// Whether the thread's loop is ending: a WM_QUIT waits (it stays where it is). Code
// that runs after a nested loop ended early asks this before it shows anything new.
bool QuitRequested();
