#pragma once
// The video's thumbnail: what the screen shows in the preview rectangle, as a BMP
// file image, then encoded (as JPEG) by GDI+.
#include <windows.h>

#include <cstdint>

#include "platform/text_types.h"

constexpr int kBmpFileHeaderSize = 14;
constexpr int kBmpHeadersSize = kBmpFileHeaderSize + static_cast<int>(sizeof(BITMAPINFOHEADER));

// Bytes of one DIB row: whole 32-bit words.
int DibStride(int width, int bitsPerPixel);
// The depth a capture asks for: the screen's own from 16 bits up; palette screens
// are read as 24-bit colour, since the image carries no colour table.
int CaptureBitsPerPixel(int screenBitsPerPixel);
// Header of a bottom-up, uncompressed DIB of that size and depth.
BITMAPINFOHEADER CaptureInfoHeader(int width, int height, int bitsPerPixel);
// A BMP file: file header, `info` and the rows (stride x height bytes) that follow it.
ByteBuffer BmpFileImage(const BITMAPINFOHEADER& info, const ByteBuffer& rows);

// The screen rectangle (screen pixels) as a BMP file image; empty on failure.
ByteBuffer CaptureScreenRect(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height);

// `bytes` decoded and encoded again in `format` (an ImageFormat) at `quality`; empty
// when either step fails.
ByteBuffer ConvertImage(const ByteBuffer& bytes, std::int32_t format, std::int32_t quality);
