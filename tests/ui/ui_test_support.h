#pragma once
// Helpers for tests of real widget windows: reading a window's place and pixels.
#include <windows.h>

#include "support/ui_host.h"
#include "support/user_input.h"
#include "support/wait.h"

// The window's rectangle relative to the top-left corner of `top`.
RECT RectWithin(HWND window, HWND top);
// Pixels of the screen in a window's client rectangle that differ from `background`.
int PixelsOtherThan(HWND window, COLORREF background);
COLORREF ScreenPixelAt(HWND window, int x, int y);
