#pragma once
// Helpers for tests of real widget windows: mouse messages at a control's points,
// pumping the thread's messages, and reading a window's place and pixels.
#include <windows.h>

#include "support/wait.h"

#include <string>

// Sends the messages of a left click at `x`, `y` (client coordinates of `window`).
void ClickAt(HWND window, int x, int y);
// The window's rectangle relative to the top-left corner of `top`.
RECT RectWithin(HWND window, HWND top);
std::wstring WindowTextOf(HWND window);
// Pixels of the screen in a window's client rectangle that differ from `background`.
int PixelsOtherThan(HWND window, COLORREF background);
COLORREF ScreenPixelAt(HWND window, int x, int y);
