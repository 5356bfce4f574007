#pragma once
// Helpers for tests of real widget windows: reading a window's place and pixels.
#include <windows.h>

#include "support/ui_host.h"
#include "support/user_input.h"
#include "support/wait.h"

#include <vector>

class UiWindow;

// Pixels of the screen in a window's client rectangle that differ from `background`.
int PixelsOtherThan(HWND window, COLORREF background);
COLORREF ScreenPixelAt(HWND window, int x, int y);

// Where a control of a window stands, in the window's client coordinates.
struct Placed {
    const char* name;
    int left, top, width, height;
};
void ExpectPlaced(const UiWindow& window, const std::vector<Placed>& table);
// The control panel's controls as its design places them at 96 DPI, and at 144.
extern const std::vector<Placed> kPanelAt96Dpi;
extern const std::vector<Placed> kPanelAt144Dpi;
