/*
 * Keeps one GDI+ image together with the encoded bytes it may still read, encodes it on save, and
 * caches its size. Loading from memory copies the bytes into a global block, opens a stream over
 * it and decodes a bitmap, keeping all three together; Dispose releases the picture, then the
 * stream, then the block. Both save calls flatten first, which swaps the picture for an opaque
 * ARGB copy when a background brush is set, then pass EncoderChoice's encoder and JPEG quality
 * list to GDI+. Width and height are read lazily, with zero meaning not yet known.
 */
#include "platform/image_codec.h"

#include <algorithm>
#include <cstring>

#include "platform/gdiplus_session.h"
#include "platform/text_encoding.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

constexpr const char* kBmpEncoder = "{557CF400-1A04-11D3-9A73-0000F81EF32E}";
constexpr const char* kJpegQuality = "{1d5be4b5-fa4a-452d-9cdd-5db35105e7eb}";

// Parses a class identifier text, widening it first because CLSIDFromString takes a wide string.
CLSID ClsidOf(const char* text) {
    CLSID clsid = {};
    const std::wstring wide = WideOf(AnsiToUtf16WithCodePage(text, kGbkCodePage));
    CLSIDFromString(wide.c_str(), &clsid);
    return clsid;
}

// Exactly the bytes the encoder wrote (the block under the stream can be longer).
ByteBuffer StreamBytes(IStream* stream) {
    STATSTG stat = {};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart == 0)
        return {};
    ByteBuffer bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER start = {};
    ULONG read = 0;
    // The encoder leaves the position at the end of what it wrote, so it is moved back to the
    // start before reading.
    if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)))
        return {};
    // Read may return fewer bytes than asked for; the buffer keeps only those.
    bytes.resize(read);
    return bytes;
}

}  // namespace

const char* EncoderClsidText(std::int32_t format) {
    switch (format) {
        case kImageJpeg:
            return "{557CF401-1A04-11D3-9A73-0000F81EF32E}";
        case kImageGif:
            return "{557CF402-1A04-11D3-9A73-0000F81EF32E}";
        case kImageTiff:
            return "{557CF405-1A04-11D3-9A73-0000F81EF32E}";
        case kImagePng:
            return "{557CF406-1A04-11D3-9A73-0000F81EF32E}";
        default:
            return kBmpEncoder;
    }
}

// Clamping example: a quality of 150 becomes 100, and -5 becomes 0.
EncoderChoice::EncoderChoice(std::int32_t format, std::int32_t quality)
    : clsid_(ClsidOf(EncoderClsidText(format))),
      quality_(static_cast<ULONG>(std::clamp(quality, 0, 100))),
      jpeg_(format == kImageJpeg) {
    // The list is filled for every format but handed to GDI+ only for JPEG, through parameters().
    list_.Count = 1;
    list_.Parameter[0].Guid = ClsidOf(kJpegQuality);
    list_.Parameter[0].NumberOfValues = 1;
    list_.Parameter[0].Type = EncoderParameterValueTypeLong;
    list_.Parameter[0].Value = &quality_;
}

// Example: COLORREF 0x00FF8040 has red 0x40, green 0x80 and blue 0xFF, giving 0xFF4080FF with full
// alpha.
std::uint32_t ArgbOfColorref(std::uint32_t color) {
    return 0xFF000000u | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

ImageCodec::ImageCodec() {
    EnsureGdiplusStarted();
}

ImageCodec::~ImageCodec() {
    Dispose();
}

void ImageCodec::Dispose() {
    image_.reset();  // before the stream and memory it may still read from
    stream_.reset();
    memory_.reset();
    width_ = 0;
    height_ = 0;
}

bool ImageCodec::LoadFromMemory(const ByteBuffer& encoded) {
    // Any previous picture and its backing block go first, so a failed load leaves the codec
    // empty.
    Dispose();
    if (encoded.size() < 5)  // shorter than any picture format's signature
        return false;
    // A movable block, as CreateStreamOnHGlobal expects; on any failure below, the local owners
    // free the block and the stream.
    UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, encoded.size()));
    void* target = memory ? GlobalLock(memory.get()) : nullptr;
    if (!target)
        return false;
    std::memcpy(target, encoded.data(), encoded.size());
    GlobalUnlock(memory.get());
    // The stream leaves the block to us: it must outlive every read GDI+ makes.
    ComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(memory.get(), FALSE, stream.put())))
        return false;
    UniqueGpBitmap bitmap;
    // Success is judged only by whether a bitmap came back.
    GdipCreateBitmapFromStream(stream.get(), bitmap.put());
    if (!bitmap)
        return false;
    // The block and stream move into the members only after a successful decode, so they live
    // exactly as long as image_.
    memory_ = std::move(memory);
    stream_ = std::move(stream);
    image_.reset(bitmap.release());
    return true;
}

bool ImageCodec::LoadFromFile(const Text& path) {
    Dispose();
    if (path.empty())
        return false;
    const std::wstring wide = WideOf(AnsiToUtf16WithCodePage(path, kGbkCodePage));
    GdipLoadImageFromFile(wide.c_str(), image_.put());
    return static_cast<bool>(image_);
}

ByteBuffer ImageCodec::SaveToMemory(std::int32_t format, std::int32_t quality) {
    if (!image_)
        return {};
    // Flattening first means a set background replaces transparency in what is saved.
    Flatten();
    const EncoderChoice choice(format, quality);
    ComPtr<IStream> stream;
    // A stream with its own growing block, freed together with the stream.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())))
        return {};
    if (GdipSaveImageToStream(image_.get(), stream.get(), choice.encoder(), choice.parameters()) !=
        Ok)
        return {};
    return StreamBytes(stream.get());
}

bool ImageCodec::SaveToFile(const Text& path, std::int32_t format, std::int32_t quality) {
    if (!image_ || path.empty())
        return false;
    Flatten();
    const EncoderChoice choice(format, quality);
    const std::wstring wide = WideOf(AnsiToUtf16WithCodePage(path, kGbkCodePage));
    return GdipSaveImageToFile(image_.get(), wide.c_str(), choice.encoder(), choice.parameters()) ==
           Ok;
}

void ImageCodec::Flatten() {
    // With no picture or no background colour, the picture is saved as it is.
    if (!image_ || !background_)
        return;
    if (width_ == 0 || height_ == 0)
        QuerySize();
    UniqueGpBitmap flat;
    GdipCreateBitmapFromScan0(static_cast<INT>(width_), static_cast<INT>(height_), 0,
                              PixelFormat32bppARGB, nullptr, flat.put());
    UniqueGpGraphics graphics;
    // Without a canvas to draw on, keep the picture rather than lose it.
    if (!flat || GdipGetImageGraphicsContext(flat.get(), graphics.put()) != Ok)
        return;
    const REAL width = static_cast<REAL>(width_), height = static_cast<REAL>(height_);
    // The background fills the whole canvas, then the picture is drawn over it at 1:1, so its
    // transparent pixels show the colour.
    GdipFillRectangle(graphics.get(), background_.get(), 0, 0, width, height);
    GdipDrawImageRectRect(graphics.get(), image_.get(), 0, 0, width, height, 0, 0, width, height,
                          UnitPixel, nullptr, nullptr, nullptr);
    graphics.reset();
    // Dispose drops the old picture with any stream and memory behind it, and zeroes the cached
    // size so the next size query reads it from the new bitmap; the background stays.
    Dispose();
    image_.reset(flat.release());
}

void ImageCodec::QuerySize() {
    UINT width = 0, height = 0;
    GdipGetImageWidth(image_.get(), &width);
    GdipGetImageHeight(image_.get(), &height);
    width_ = width;
    height_ = height;
}

void ImageCodec::GetSize(std::uint32_t& width, std::uint32_t& height) {
    if (image_ && width_ == 0) {
        QuerySize();
        if (width_ == 0 || height_ == 0)  // a picture without a size is of no use
            Dispose();
    }
    width = width_;
    height = height_;
}

std::uint32_t ImageCodec::GetWidth() {
    std::uint32_t width = 0, height = 0;
    // GetWidth and GetHeight go through GetSize, so a picture found to have no size is disposed
    // the same way.
    if (image_ && width_ == 0)
        GetSize(width, height);
    return width_;
}

std::uint32_t ImageCodec::GetHeight() {
    std::uint32_t width = 0, height = 0;
    if (image_ && height_ == 0)
        GetSize(width, height);
    return height_;
}

void ImageCodec::SetBackgroundColor(std::int32_t color) {
    background_.reset();
    // A negative value leaves no background brush, so Flatten does nothing.
    if (color < 0)
        return;
    GpSolidFill* fill = nullptr;
    // Only the low three bytes count; the alpha is forced to opaque.
    if (GdipCreateSolidFill(ArgbOfColorref(static_cast<std::uint32_t>(color)), &fill) == Ok)
        background_.reset(fill);
}

void ImageCodec::GetEncoderClsid(std::int32_t format, CLSID& clsid) const {
    clsid = ClsidOf(EncoderClsidText(format));
}
