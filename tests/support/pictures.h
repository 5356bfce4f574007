#pragma once
// Encoded pictures made on the spot, for tests that need image bytes.
#include <windows.h>

#include "platform/text_types.h"

// A 24-bit BMP file of one colour.
ByteBuffer SolidBmp(int width, int height, COLORREF color);
// Colour of a pixel of a 32-bit top-down DIB filled by `paint(dc)`.
COLORREF PaintAndSample(int width, int height, COLORREF background, int x, int y,
                        void (*paint)(HDC dc, void* context), void* context);
