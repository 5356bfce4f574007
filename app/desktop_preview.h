#pragma once
#include <windows.h>

// A live DWM thumbnail of `source` over the panel's display box, at the panel's DPI.
// Without desktop composition (or under Wine) registration fails and the panel has no
// preview. The thumbnail lives as long as the panel.
void ShowDesktopPreview(HWND panel, HWND source);
// Lays the preview over the display box again, after the panel changed its DPI.
void FitDesktopPreview(HWND panel);
