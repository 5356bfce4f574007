#pragma once
// Display scaling. Every length of the widget layer is a design value at 96 DPI; a
// window on a screen of another scale multiplies it by the window's DPI / 96 here,
// so that the whole layer grows and shrinks alike and 96 DPI changes nothing.
#include <windows.h>

constexpr int kDesignDpi = 96;

// A design length at `dpi`, to the nearest pixel (a half rounds away from zero).
int ScaleLength(int designLength, int dpi);
// A design rectangle at `dpi`. Its edges are scaled, not its size: two rectangles that
// meet in the design still meet, with neither a gap nor an overlap between them.
RECT ScaleRect(const RECT& design, int dpi);

// The DPI of the primary screen when the process started.
int SystemDpi();
// The DPI Windows gives `window`: its monitor's on Windows 10 1607 and later, the
// system's before that (the message WM_DPICHANGED still brings later changes there).
int PlatformWindowDpi(HWND window);
