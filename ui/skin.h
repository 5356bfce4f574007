#pragma once
// The one look of every window: a dark panel, light text, the program's blue as the
// accent, and "微软雅黑" for all text.
#include <windows.h>

#include <string>

namespace skin {

constexpr COLORREF kPanel = RGB(0x1e, 0x21, 0x28);
constexpr COLORREF kCaption = RGB(0x16, 0x19, 0x1f);
constexpr COLORREF kSurface = RGB(0x2a, 0x2e, 0x37);  // buttons, boxes
constexpr COLORREF kSurfaceHover = RGB(0x36, 0x3b, 0x46);
constexpr COLORREF kBorder = RGB(0x3a, 0x3f, 0x4b);
constexpr COLORREF kGroupFill = RGB(0x23, 0x27, 0x2f);
constexpr COLORREF kText = RGB(0xe6, 0xe8, 0xec);
constexpr COLORREF kDimText = RGB(0x9a, 0xa1, 0xad);
constexpr COLORREF kAccent = RGB(0x1f, 0x6f, 0xeb);
constexpr COLORREF kAccentHover = RGB(0x3b, 0x82, 0xf6);
constexpr COLORREF kClose = RGB(0xe5, 0x48, 0x4d);
constexpr COLORREF kEditFill = RGB(0x17, 0x1a, 0x20);

constexpr int kCaptionHeight = 30;  // a design length, scaled with the window

// The text font and the caption's, a little larger, at a DPI (ui/dpi.h). Each is made
// once for every DPI the process meets and lives as long as the process.
HFONT Font(int dpi);
HFONT CaptionFont(int dpi);

void FillRect(HDC dc, const RECT& rect, COLORREF color);
constexpr COLORREF kNoBorder = 0xFFFFFFFF;
// A rounded rectangle filled with `fill`, outlined with `border` (or kNoBorder).
void RoundRect(HDC dc, const RECT& rect, int radius, COLORREF fill, COLORREF border);
void DrawText(HDC dc, const std::wstring& text, RECT rect, COLORREF color, UINT format, HFONT font);
// Covers `rect` with `color` at `alpha` (0..255) over what is drawn there.
void Tint(HDC dc, const RECT& rect, COLORREF color, BYTE alpha);

}  // namespace skin
