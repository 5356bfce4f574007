#pragma once
#include <windows.h>

// A live DWM thumbnail of `source` over the panel's display box. Without desktop
// composition (or under Wine) registration fails and the panel has no preview.
// The thumbnail lives as long as the panel.
void ShowDesktopPreview(HWND panel, HWND source);
