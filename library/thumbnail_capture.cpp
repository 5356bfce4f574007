/*
 * Captures a screen rectangle into a BMP file image and re-encodes image bytes through the image
 * codec. CaptureScreenRect copies the screen into a compatible bitmap and reads it back as
 * bottom-up DIB rows sized by DibStride. BmpFileImage then puts a file header and the info header
 * from CaptureInfoHeader in front of those rows. ConvertImage turns such bytes into another
 * format, such as the JPEG thumbnail.
 */
#include "library/thumbnail_capture.h"

#include <cstring>

#include "platform/handles.h"
#include "platform/image_codec.h"

namespace {

// Least significant byte first, as BMP headers store their fields: 54 becomes the hex bytes 36 00
// 00 00.
void PutLittleEndian32(ByteBuffer& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

int DibStride(int width, int bitsPerPixel) {
    // Rounds the bits of a row up to a multiple of 32: a 208-wide 24-bit row is (4992 + 31) / 32 *
    // 4 = 624 bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

int CaptureBitsPerPixel(int screenBitsPerPixel) {
    return screenBitsPerPixel > 8 ? screenBitsPerPixel : 24;
}

BITMAPINFOHEADER CaptureInfoHeader(int width, int height, int bitsPerPixel) {
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // positive: rows bottom-up, as GetDIBits gives them
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bitsPerPixel);
    info.biCompression = BI_RGB;
    return info;
}

ByteBuffer BmpFileImage(const BITMAPINFOHEADER& info, const ByteBuffer& rows) {
    ByteBuffer file;
    file.reserve(kBmpHeadersSize + rows.size());
    file.push_back('B');
    file.push_back('M');
    // File size field: for a 208 x 120 capture at 24 bits, 54 + 624 * 120 = 74934.
    PutLittleEndian32(file, static_cast<std::uint32_t>(kBmpHeadersSize + rows.size()));
    PutLittleEndian32(file, 0);  // two reserved 16-bit fields
    // Pixel data starts right after the two headers, since no colour table is written.
    PutLittleEndian32(file, kBmpHeadersSize);
    const auto* header = reinterpret_cast<const std::uint8_t*>(&info);
    file.insert(file.end(), header, header + sizeof info);
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

ByteBuffer CaptureScreenRect(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) {
    if (width <= 0 || height <= 0)
        return {};
    WindowDc screen(nullptr);
    if (!screen.get())
        return {};
    const int bitsPerPixel = CaptureBitsPerPixel(GetDeviceCaps(screen.get(), BITSPIXEL));
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    if (!memory || !bitmap)
        return {};
    {
        // What the screen shows there, whatever window that is.
        SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), x, y, SRCCOPY);
    }
    // GetDIBits wants the bitmap out of every DC; the selection above has ended.
    BITMAPINFO info = {};
    info.bmiHeader = CaptureInfoHeader(width, height, bitsPerPixel);
    // Zero-filled buffer of stride times height bytes, the full amount GetDIBits writes for all
    // rows.
    ByteBuffer rows(static_cast<size_t>(DibStride(width, bitsPerPixel)) * height);
    if (!GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(height), rows.data(), &info,
                   DIB_RGB_COLORS))
        return {};
    return BmpFileImage(CaptureInfoHeader(width, height, bitsPerPixel), rows);
}

ByteBuffer ConvertImage(const ByteBuffer& bytes, std::int32_t format, std::int32_t quality) {
    ImageCodec codec;
    if (!codec.LoadFromMemory(bytes))
        return {};
    return codec.SaveToMemory(format, quality);
}
