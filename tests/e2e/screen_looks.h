#pragma once
// What a user sees of the program on the screen: the colour of the wallpaper, areas of
// pixels, and the pictures of the panel's controls.
#include <windows.h>

#include <string>
#include <vector>

enum class Shade { Black, Red, Green, Blue, Other };

Shade ShadeOf(COLORREF colour);
const char* NameOf(Shade shade);

// The colour of the desktop where neither the library window (50,50 928x550) nor the
// panel (bottom-right corner) lies; three points vote, so a window of another test
// passing over one point does not decide.
Shade WallpaperShade();
bool WaitForShade(Shade shade, int timeoutMs);
// The shades the wallpaper shows one after another (black and unknown pictures left
// out), until `count` were seen or `timeoutMs` passed; and their names for a message.
std::vector<Shade> ShadesInTurn(size_t count, int timeoutMs);
std::string NamesOf(const std::vector<Shade>& shades);

// The header of a top-down 32-bit DIB, `width` by `height` pixels.
BITMAPINFO TopDownDib(int width, int height);
// The screen's pixels in a rectangle, row by row, as 32-bit 0x00RRGGBB values.
std::vector<DWORD> ScreenArea(int left, int top, int width, int height);

// The smallest rectangle of the screen area holding every pixel that differs from
// `background` (the ink of a text, a picture); empty when none does.
RECT InkBounds(const RECT& area, COLORREF background);

// The scrolling colour band of the moving test clip, left of the panel.
std::vector<DWORD> MovingBand();

// What the play button of the panel at `panel` shows: the triangle while paused, the
// two bars while playing (its picture is "skin_bf.ex" or "skin_zt.ex").
enum class PlayButtonFace { Triangle, Bars, Unknown };
PlayButtonFace PlayButtonFaceOn(HWND panel);
const char* NameOf(PlayButtonFace face);
