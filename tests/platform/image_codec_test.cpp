/*
 * Tests ImageCodec and EncoderChoice over GDI+. Pictures are built in memory (solid or noisy BMPs,
 * a half-transparent PNG), loaded from bytes or files, saved under each format code, and decoded
 * again by PixelOf through GDI+ directly, apart from the codec, to check the encoded pixels.
 * MemoryStream and ContentOf move bytes into and out of HGLOBAL-backed COM streams for those
 * direct calls. Checks are loosened where Wine 8's encoders differ, as noted at each.
 */
#include "platform/image_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/pictures.h"
#include "support/temp_dir.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {

bool StartsWith(const ByteBuffer& bytes, const ByteBuffer& prefix) {
    // False when the prefix is longer than the bytes, so an empty result never passes.
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// A stream over a copy of `bytes`, read from the start.
ComPtr<IStream> MemoryStream(const ByteBuffer& bytes = {}) {
    ComPtr<IStream> stream;
    // With a null handle and TRUE the stream allocates its own memory and frees it on its final
    // release.
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER start = {};
    // Writing leaves the seek pointer at the end; rewinding lets the reader start from byte 0.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

ByteBuffer ContentOf(IStream* stream) {
    STATSTG stat = {};
    // STATFLAG_NONAME skips the name, so nothing needs freeing; cbSize gives the whole stream's
    // length, read after rewinding.
    stream->Stat(&stat, STATFLAG_NONAME);
    ByteBuffer bytes(static_cast<std::size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

// ARGB of one pixel of an encoded picture, decoded by GDI+ directly.
ARGB PixelOf(const ByteBuffer& encoded, int x, int y) {
    ComPtr<IStream> stream = MemoryStream(encoded);
    UniqueGpBitmap bitmap;
    // Returned when decoding fails; its alpha is neither 0 nor 0xFF, so a failed decode fails
    // every check it meets.
    ARGB pixel = 0x12345678;
    if (GdipCreateBitmapFromStream(stream.get(), bitmap.put()) == Ok)
        GdipBitmapGetPixel(bitmap.get(), x, y, &pixel);
    return pixel;
}

// A 24-bit BMP of noise, so that JPEG quality shows in the encoded size.
ByteBuffer NoisyBmp(int width, int height) {
    // A black SolidBmp supplies a valid header; everything after its 54 bytes is overwritten.
    ByteBuffer bytes = SolidBmp(width, height, RGB(0, 0, 0));
    // A fixed seed makes the noise, and so the encoded sizes, the same each run; each byte takes
    // bits 16 to 23 of the state.
    std::uint32_t seed = 12345;
    for (std::size_t i = 54; i < bytes.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

// A PNG, 4 x 2: the left half fully transparent, the right half opaque blue.
ByteBuffer HalfTransparentPng(const ImageCodec& codec) {
    std::vector<ARGB> pixels(8);
    for (int i = 0; i < 8; ++i)
        pixels[i] = (i % 4) < 2 ? 0x00000000 : 0xFF0000FF;
    UniqueGpBitmap bitmap;
    // Stride 16 is 4 pixels of 4 bytes; i % 4 < 2 makes columns 0 and 1 of both rows transparent
    // and the rest 0xFF0000FF.
    GdipCreateBitmapFromScan0(4, 2, 16, PixelFormat32bppARGB,
                              reinterpret_cast<BYTE*>(pixels.data()), bitmap.put());
    CLSID png = {};
    // The codec serves here only for its PNG encoder CLSID.
    codec.GetEncoderClsid(kImagePng, png);
    ComPtr<IStream> stream = MemoryStream();
    GdipSaveImageToStream(bitmap.get(), stream.get(), &png, nullptr);
    return ContentOf(stream.get());
}

TEST(ImageCodec, TooFewBytesOrNoPictureGiveNothing) {
    ImageCodec codec;
    // Four bytes are too few for a BMP header and 64 'x' bytes are no picture; afterwards the
    // codec holds no image, so saves fail and sizes read 0.
    EXPECT_FALSE(codec.LoadFromMemory({'B', 'M', 0, 0}));
    EXPECT_FALSE(codec.LoadFromMemory(ByteBuffer(64, 'x')));
    EXPECT_EQ(codec.GetImageHandle(), nullptr);
    EXPECT_EQ(codec.GetWidth(), 0u);
    EXPECT_TRUE(codec.SaveToMemory(kImageJpeg).empty());
    EXPECT_FALSE(codec.SaveToFile("C:\\nothing.bmp", kImageBmp));
    EXPECT_FALSE(codec.LoadFromFile(""));
    EXPECT_FALSE(codec.LoadFromFile("C:\\no such picture.png"));
}

TEST(ImageCodec, DecodesABitmapThatOutlivesTheCallersBytes) {
    ImageCodec codec;
    // The BMP is a temporary gone after the call, so the later checks show the codec keeps a
    // bitmap of its own.
    ASSERT_TRUE(codec.LoadFromMemory(SolidBmp(712, 400, RGB(10, 20, 30))));  // a temporary
    EXPECT_NE(codec.GetImageHandle(), nullptr);
    EXPECT_EQ(codec.GetWidth(), 712u);
    EXPECT_EQ(codec.GetHeight(), 400u);
    std::uint32_t width = 0, height = 0;
    codec.GetSize(width, height);
    EXPECT_EQ(width, 712u);
    EXPECT_EQ(height, 400u);
    // Re-encoded as BMP, pixel (5, 5) is opaque with red 10, green 20 and blue 30: 0xFF0A141E.
    EXPECT_EQ(PixelOf(codec.SaveToMemory(kImageBmp), 5, 5), 0xFF0A141Eu);
    // Dispose leaves the codec as if nothing had been loaded.
    codec.Dispose();
    EXPECT_EQ(codec.GetImageHandle(), nullptr);
    EXPECT_EQ(codec.GetWidth(), 0u);
}

TEST(ImageCodec, EachFormatCodeGivesItsEncoderAndUnknownCodesGiveBmp) {
    // Leading bytes of each format's file signature.
    const ByteBuffer bm = {'B', 'M'}, jpeg = {0xFF, 0xD8}, gif = {'G', 'I', 'F', '8'},
                     tiff = {'I', 'I', 42, 0}, png = {0x89, 'P', 'N', 'G'};
    struct Case {
        std::int32_t format;
        const ByteBuffer& start;
    } cases[] = {{1, bm}, {2, jpeg}, {3, gif}, {4, tiff}, {5, png}, {0, bm}, {9, bm}, {-1, bm}};
    ImageCodec codec;
    ASSERT_TRUE(codec.LoadFromMemory(SolidBmp(32, 16, RGB(200, 0, 0))));
    for (const Case& c : cases) {
        // Codes 1 to 5 select BMP, JPEG, GIF, TIFF and PNG; 0, 9 and -1 fall back to BMP.
        const ByteBuffer encoded = codec.SaveToMemory(c.format, 50);
        EXPECT_TRUE(StartsWith(encoded, c.start)) << "format " << c.format;
        // Wine 8's GIF encoder writes only a 24-byte header for a 24-bit picture, and
        // reports success: nothing to decode there.
        if (c.format != kImageGif) {
            // The mask keeps alpha and red only: opaque with red 200, 0xC8.
            EXPECT_EQ(PixelOf(encoded, 3, 3) & 0xFFFF0000u, 0xFFC80000u) << "format " << c.format;
        }
    }
}

TEST(ImageCodec, JpegQualityDefaultsToFullAndIsClampedToZeroThroughHundred) {
    struct Case {
        std::int32_t given;
        ULONG used;
    } cases[] = {{100, 100}, {50, 50}, {0, 0}, {150, 100}, {-5, 0}};
    CLSID qualityParameter = {};
    // The GUID the single parameter must carry, parsed from text for IsEqualGUID.
    CLSIDFromString(L"{1d5be4b5-fa4a-452d-9cdd-5db35105e7eb}", &qualityParameter);
    ImageCodec codec;
    ASSERT_TRUE(codec.LoadFromMemory(NoisyBmp(64, 64)));
    for (const Case& c : cases) {
        // 150 is clamped to 100 and -5 to 0; values from 0 to 100 pass unchanged.
        const EncoderChoice choice(kImageJpeg, c.given);
        const EncoderParameters* list = choice.parameters();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Count, 1u);
        EXPECT_TRUE(IsEqualGUID(list->Parameter[0].Guid, qualityParameter));
        EXPECT_EQ(list->Parameter[0].NumberOfValues, 1u);
        EXPECT_EQ(list->Parameter[0].Type, static_cast<ULONG>(EncoderParameterValueTypeLong));
        EXPECT_EQ(*static_cast<const ULONG*>(list->Parameter[0].Value), c.used) << c.given;
        // Wine 8 takes the parameter but encodes at one quality whatever it says, so
        // the sizes cannot show it here; every quality still gives a JPEG.
        EXPECT_TRUE(StartsWith(codec.SaveToMemory(kImageJpeg, c.given), {0xFF, 0xD8})) << c.given;
    }
    // Without a quality the JPEG is byte for byte the one saved at 100.
    EXPECT_EQ(codec.SaveToMemory(kImageJpeg), codec.SaveToMemory(kImageJpeg, 100));
    // Codes other than JPEG, here BMP, PNG and 0, get no parameter list.
    for (std::int32_t other : {1, 5, 0})
        EXPECT_EQ(EncoderChoice(other, 50).parameters(), nullptr) << other;
}

TEST(ImageCodec, FlatteningPaintsTransparencyInTheBackgroundColour) {
    struct Case {
        std::vector<std::int32_t> backgrounds;  // set in this order
        std::int32_t format;
        ARGB left;  // where the picture was transparent; alpha 0 means still transparent
    } cases[] = {
        {{}, kImagePng, 0},
        {{0xFFFFFF}, kImageBmp, 0xFFFFFFFF},
        {{0x0000FF}, kImageBmp, 0xFFFF0000},  // COLORREF red is ARGB red
        {{0x0000FF, -1}, kImagePng, 0},
    };
    for (const Case& c : cases) {
        ImageCodec codec;
        // Each row starts from a fresh codec holding the 4 x 2 PNG.
        ASSERT_TRUE(codec.LoadFromMemory(HalfTransparentPng(codec)));
        for (std::int32_t color : c.backgrounds)
            codec.SetBackgroundColor(color);
        const ByteBuffer saved = codec.SaveToMemory(c.format);
        EXPECT_EQ(codec.GetWidth(), 4u);
        // (0, 1) lies in the transparent half and (3, 1) in the blue half, which must stay opaque
        // blue in every row.
        const ARGB left = PixelOf(saved, 0, 1);
        // Rows expecting alpha 0 check only that the pixel stayed transparent, not its colour
        // bytes.
        if (c.left >> 24 == 0)
            EXPECT_EQ(left >> 24, 0u) << std::hex << left;
        else
            EXPECT_EQ(left, c.left) << std::hex << left;
        EXPECT_EQ(PixelOf(saved, 3, 1), 0xFF0000FFu);
    }
}

TEST(ImageCodec, SavesToAndLoadsFromFilesWithChineseNames) {
    TempDir dir;
    const Text path = dir.File("缩略图.jpg");
    ImageCodec codec;
    ASSERT_TRUE(codec.LoadFromMemory(SolidBmp(712, 400, RGB(0, 128, 0))));
    // An empty path is refused.
    EXPECT_FALSE(codec.SaveToFile("", kImageJpeg));
    ASSERT_TRUE(codec.SaveToFile(path, kImageJpeg, 50));
    // The file under the Chinese name exists and begins with the JPEG start-of-image marker.
    EXPECT_TRUE(StartsWith(ReadFileBytes(path), {0xFF, 0xD8}));

    ImageCodec reader;
    // A second codec reads the file back at the size saved.
    ASSERT_TRUE(reader.LoadFromFile(path));
    EXPECT_EQ(reader.GetWidth(), 712u);
    EXPECT_EQ(reader.GetHeight(), 400u);
}

}  // namespace
