#pragma once
#include <windows.h>

// The popup menu that is open now ("#32768" windows may outlive their menus hidden:
// the open one is the visible one), or NULL.
HWND OpenMenuWindow();
