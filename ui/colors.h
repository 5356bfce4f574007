#pragma once
// Colour values of the widget layer. Windows hands colours around as COLORREF
// (0x00BBGGRR); the widget layer's calls take 0xAARRGGBB with an alpha byte.
#include <windows.h>

#include <cstdint>

// (alpha << 24) | (red << 16) | (green << 8) | blue; the COLORREF's fourth byte is dropped.
std::uint32_t ToArgb(COLORREF colour, BYTE alpha = 255);
// Back to a COLORREF for GDI, which has no alpha.
COLORREF ColorrefOf(std::uint32_t argb);
