#pragma once
#include <windows.h>

// The static wallpaper's colour, behind the icons too.
inline constexpr COLORREF kWallpaperColour = RGB(0x1F, 0x4E, 0x79);

// SHELLDLL_DefView holding the "FolderView" list of a few desktop icons, filling
// `parent`'s client area.
HWND CreateIconView(HINSTANCE instance, HWND parent);
