/*
 * Decodes encoded picture bytes with GDI+ into premultiplied 32-bit pixels and draws them with
 * AlphaBlend through a cached scaled DIB. A picture made from bytes decodes lazily, when its size
 * or pixels are first needed; Decode marks it measured once, and a failure empties it for good.
 * ScaledTo keeps one scaled copy for the last size asked for, and once that exists a picture made
 * from bytes drops its full-size pixels, decoding them again only when another size is asked for.
 */
#include "ui/image.h"

#include <objidl.h>

#include <cstring>

#include "platform/gdiplus_handles.h"
#include "platform/gdiplus_session.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

ComPtr<IStream> StreamOver(const ByteBuffer& bytes) {
    ComPtr<IStream> stream;
    UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!memory)
        return stream;
    void* target = GlobalLock(memory.get());
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(memory.get());
    // The stream frees the memory when it goes away.
    if (SUCCEEDED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.put())))
        memory.release();
    return stream;
}

// A 32-bit top-down DIB section; `bits` receives its pixels.
UniqueBitmap NewDib(int width, int height, void** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, matching pixels_.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return UniqueBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

// The picture in `encoded` as premultiplied pixels; false for bytes that are no
// picture, or one too large to hold.
bool DecodePicture(const ByteBuffer& encoded, int* width, int* height,
                   std::vector<std::uint32_t>* pixels) {
    if (encoded.empty() || !EnsureGdiplusStarted())
        return false;
    ComPtr<IStream> stream = StreamOver(encoded);
    UniqueGpBitmap bitmap;
    if (!stream || GdipCreateBitmapFromStream(stream.get(), bitmap.put()) != Ok)
        return false;
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap.get(), &w);
    GdipGetImageHeight(bitmap.get(), &h);
    // Each side is capped at 16384, so a picture needs at most 16384 x 16384 x 4 bytes = 1 GiB.
    if (w == 0 || h == 0 || w > 16384 || h > 16384)
        return false;
    pixels->assign(static_cast<size_t>(w) * h, 0);
    BitmapData data = {};
    data.Width = w;
    data.Height = h;
    data.Stride = static_cast<INT>(w * 4);
    data.PixelFormat = PixelFormat32bppPARGB;
    data.Scan0 = pixels->data();
    const GpRect whole = {0, 0, static_cast<INT>(w), static_cast<INT>(h)};
    // Decoding into our own memory leaves nothing tied to the stream afterwards.
    if (GdipBitmapLockBits(bitmap.get(), &whole, ImageLockModeRead | ImageLockModeUserInputBuf,
                           PixelFormat32bppPARGB, &data) != Ok)
        return false;
    // With ImageLockModeUserInputBuf the conversion to PARGB is written into pixels_ with a stride
    // of w * 4; unlocking ends it. Width and height are written only on success.
    GdipBitmapUnlockBits(bitmap.get(), &data);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

UiImage::UiImage(int width, int height, std::vector<std::uint32_t> premultipliedBgra)
    : measured_(true), width_(width), height_(height), pixels_(std::move(premultipliedBgra)) {}

UiImage::UiImage(ByteBuffer encoded) : encoded_(std::move(encoded)) {}

int UiImage::width() const {
    Decode();
    return width_;
}

int UiImage::height() const {
    Decode();
    return height_;
}

void UiImage::Decode() const {
    if (measured_)
        return;
    // Set before decoding, so a failure is not retried.
    measured_ = true;
    if (!DecodePicture(encoded_, &width_, &height_, &pixels_)) {
        width_ = height_ = 0;
        pixels_.clear();
        ByteBuffer().swap(encoded_);  // nothing to decode again
    }
}

HBITMAP UiImage::ScaledTo(int width, int height) const {
    if (scaled_ && scaledSize_.cx == width && scaledSize_.cy == height)
        return scaled_.get();
    // pixels_ is empty after an earlier scaling let it go; the bytes give it back. A picture made
    // from pixels keeps its pixels.
    if (pixels_.empty() && !DecodePicture(encoded_, &width_, &height_, &pixels_))
        return nullptr;
    void* bits = nullptr;
    UniqueBitmap dib = NewDib(width, height, &bits);
    if (!dib)
        return nullptr;
    UniqueGpBitmap source, target;
    GdipCreateBitmapFromScan0(width_, height_, width_ * 4, PixelFormat32bppPARGB,
                              reinterpret_cast<BYTE*>(pixels_.data()), source.put());
    // Both GDI+ bitmaps wrap memory in place, pixels_ and the DIB's bits, with four bytes per
    // pixel, so drawing writes straight into the DIB.
    GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB,
                              static_cast<BYTE*>(bits), target.put());
    UniqueGpGraphics graphics;
    if (source && target && GdipGetImageGraphicsContext(target.get(), graphics.put()) == Ok) {
        GdipSetInterpolationMode(graphics.get(), InterpolationModeHighQualityBicubic);
        GdipSetPixelOffsetMode(graphics.get(), PixelOffsetModeHalf);
        GdipDrawImageRectI(graphics.get(), source.get(), 0, 0, width, height);
    }
    // The graphics goes before the bitmap it draws on, and source before pixels_ may be freed
    // below.
    graphics.reset();
    target.reset();  // flushes into the DIB's memory
    source.reset();
    scaled_ = std::move(dib);
    scaledSize_ = {width, height};
    if (!encoded_.empty())
        std::vector<std::uint32_t>().swap(pixels_);  // the bytes can give them again
    return scaled_.get();
}

void UiImage::Draw(HDC dc, const RECT& rect) const {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (empty() || width <= 0 || height <= 0)
        return;
    HBITMAP bitmap = ScaledTo(width, height);
    if (!bitmap)
        return;
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    SelectedObject selected(memory.get(), bitmap);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // AlphaBlend with AC_SRC_ALPHA expects premultiplied pixels, hence PARGB throughout; source
    // and target sizes match, so nothing is stretched here.
    AlphaBlend(dc, rect.left, rect.top, width, height, memory.get(), 0, 0, width, height, blend);
}

ImageHandle ImageFromBytes(const ByteBuffer& encoded) {
    // The bytes are copied into the picture; decoding waits until it is measured or drawn.
    return std::make_shared<const UiImage>(encoded);
}
