/*
 * Makes pictures for tests on the spot. SolidBmp encodes a one-colour 24-bit BMP file into a byte
 * buffer. PaintAndSample fills an off-screen bitmap with a background, lets a callback paint on it
 * and reads back one pixel. IsNear then compares colours channel by channel.
 */
#include "support/pictures.h"

#include <cstdlib>
#include <cstring>

#include "platform/handles.h"

ByteBuffer SolidBmp(int width, int height, COLORREF color) {
    // Each BMP row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels,
    // rounded up to a stride of 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(stride * height);
    file.bfType = 0x4D42;
    // The pixels start right after the two headers (14 + 40 = 54 bytes), since a 24-bit image has
    // no colour table.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    ByteBuffer bytes(file.bfSize, 0);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A positive height means bottom-up rows, but with one colour the row order does not
            // matter; each pixel is stored blue, green, red.
            std::uint8_t* p = bytes.data() + file.bfOffBits + y * stride + x * 3;
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
        }
    return bytes;
}

COLORREF PaintAndSample(int width, int height, COLORREF background, int x, int y,
                        void (*paint)(HDC dc, void* context), void* context) {
    WindowDc screen(nullptr);
    // The bitmap is made compatible with the screen DC and selected into the memory DC until
    // return; the fill comes before `paint`, so pixels it leaves untouched read back as
    // `background`.
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    SelectedObject selected(dc.get(), bitmap.get());
    UniqueBrush brush(CreateSolidBrush(background));
    RECT all = {0, 0, width, height};
    FillRect(dc.get(), &all, brush.get());
    paint(dc.get(), context);
    return GetPixel(dc.get(), x, y);
}

bool IsNear(COLORREF actual, COLORREF expected, int tolerance) {
    // With tolerance 40, RGB(200,0,0) is near RGB(230,20,10) but not near RGB(250,0,0), whose red
    // differs by 50.
    return std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance;
}
