#pragma once
// Encoded pictures made on the spot, for tests that need image bytes.
#include <windows.h>

#include "platform/text_types.h"

// A 24-bit BMP file of one colour.
ByteBuffer SolidBmp(int width, int height, COLORREF color);
// Colour of a pixel of a 32-bit top-down DIB filled by `paint(dc)`.
COLORREF PaintAndSample(int width, int height, COLORREF background, int x, int y,
                        void (*paint)(HDC dc, void* context), void* context);
// Whether each channel of `actual` lies within `tolerance` of `expected`. A picture that
// went through a video's YUV 4:2:0 or a JPEG comes back only near its colour.
bool IsNear(COLORREF actual, COLORREF expected, int tolerance = 40);
