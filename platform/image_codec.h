#pragma once
// One decoded picture over the GDI+ flat interface: loaded from a file or from
// encoded bytes, optionally flattened onto an opaque background colour, and encoded
// again as BMP, JPEG, GIF, TIFF or PNG.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

#include "platform/gdiplus_handles.h"
#include "platform/handles.h"
#include "platform/text_types.h"

// Format codes of the save operations; any other code encodes as BMP.
enum ImageFormat : std::int32_t {
    kImageBmp = 1,
    kImageJpeg = 2,
    kImageGif = 3,
    kImageTiff = 4,
    kImagePng = 5,
};

class ImageCodec {
  public:
    ImageCodec();  // starts GDI+ for the process if nobody has yet
    ~ImageCodec();
    ImageCodec(const ImageCodec&) = delete;
    ImageCodec& operator=(const ImageCodec&) = delete;

    void Dispose();  // back to empty; the background colour stays
    bool LoadFromMemory(const ByteBuffer& encoded);
    bool LoadFromFile(const Text& path);
    // Quality applies to JPEG only and is clamped to 0..100. Both flatten first.
    ByteBuffer SaveToMemory(std::int32_t format, std::int32_t quality = 100);
    bool SaveToFile(const Text& path, std::int32_t format, std::int32_t quality = 100);
    void Flatten();  // draws the picture over the background colour, if one is set
    std::uint32_t GetWidth();
    std::uint32_t GetHeight();
    void GetSize(std::uint32_t& width, std::uint32_t& height);
    Gdiplus::GpImage* GetImageHandle() const { return image_.get(); }
    // A COLORREF 0x00BBGGRR; negative removes the background.
    void SetBackgroundColor(std::int32_t color);
    void GetEncoderClsid(std::int32_t format, CLSID& clsid) const;

  private:
    void QuerySize();

    // Declared so that the picture goes before the stream and memory it decodes from.
    UniqueHGlobal memory_;    // encoded bytes of a picture loaded from memory
    ComPtr<IStream> stream_;  // over memory_; GDI+ reads it lazily while image_ lives
    UniqueGpImage image_;
    std::uint32_t width_ = 0;  // 0: not queried yet
    std::uint32_t height_ = 0;
    UniqueGpBrush background_;
};

// What a save call hands GDI+: the encoder for a format code and, for JPEG only, a
// one-entry parameter list with the quality clamped to 0..100. Not copyable: the list
// points into the object itself.
class EncoderChoice {
  public:
    EncoderChoice(std::int32_t format, std::int32_t quality);
    EncoderChoice(const EncoderChoice&) = delete;
    EncoderChoice& operator=(const EncoderChoice&) = delete;

    const CLSID* encoder() const { return &clsid_; }
    const Gdiplus::EncoderParameters* parameters() const { return jpeg_ ? &list_ : nullptr; }

  private:
    CLSID clsid_ = {};
    ULONG quality_;
    bool jpeg_;
    Gdiplus::EncoderParameters list_ = {};
};

// The encoder's class identifier text for a format code.
const char* EncoderClsidText(std::int32_t format);
// GDI+'s opaque ARGB for a COLORREF.
std::uint32_t ArgbOfColorref(std::uint32_t color);
