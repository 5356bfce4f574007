/*
 * Tests FindIcoImage and TrayIcon::IconFromIcoData on ICO data built by IcoFile, with With and Cut
 * to corrupt or shorten it. Directory entries must yield the right size, offset and length. Each
 * truncated, out-of-range or empty input must be refused, with the size out-parameters set to
 * zero. An icon that is made must carry the chosen image's colour.
 */
#include "tray/ico_data.h"

#include <gtest/gtest.h>

#include "ico_fixture.h"
#include "tray/tray_icon.h"

namespace {

const ByteBuffer kOneImage = IcoFile({{16, RGB(255, 0, 0)}});
const ByteBuffer kTwoImages = IcoFile({{16, RGB(255, 0, 0)}, {32, RGB(0, 0, 255)}});
// 40 bytes, plus 4 per pixel, plus 4 per row: 40 + 1024 + 64 = 1128 for 16 pixels, and 40 + 4096 +
// 128 = 4264 for 32.
constexpr std::size_t kImage16Bytes = 40 + 16 * 16 * 4 + 16 * 4;
constexpr std::size_t kImage32Bytes = 40 + 32 * 32 * 4 + 32 * 4;

// Writes `value` little-endian into `bytes` bytes from `at`: With(d, 4, 100, 2) sets d[4] = 100
// and d[5] = 0.
ByteBuffer With(ByteBuffer data, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return data;
}
ByteBuffer Cut(ByteBuffer data, std::size_t size) {
    data.resize(size);
    return data;
}

TEST(IcoData, FindsEachImageThroughItsDirectoryEntry) {
    const std::optional<IcoImage> only = FindIcoImage(kOneImage, 0);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->width, 16);
    EXPECT_EQ(only->height, 16);
    // A 6-byte header plus one 16-byte entry puts the only image at 22.
    EXPECT_EQ(only->offset, 22u);
    EXPECT_EQ(only->size, kImage16Bytes);

    // The second entry starts at byte 22 and names the image after the first.
    const std::optional<IcoImage> second = FindIcoImage(kTwoImages, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 32);
    // Two entries end at 6 + 2 * 16 = 38, and the 32-pixel image follows the 16-pixel one at 38 +
    // 1128 = 1166, ending the data.
    EXPECT_EQ(second->offset, 38 + kImage16Bytes);
    EXPECT_EQ(second->size, kImage32Bytes);
    EXPECT_EQ(second->offset + second->size, kTwoImages.size());
}

TEST(IcoData, SizeBytesAreReportedAsStored) {
    // Bytes 6 and 7 are the first entry's width and height bytes, both set to 0 here.
    const std::optional<IcoImage> image = FindIcoImage(With(With(kOneImage, 6, 0, 1), 7, 0, 1), 0);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 0);  // a 256-pixel image's entry says 0
    EXPECT_EQ(image->height, 0);
}

TEST(IcoData, NothingIsReadOutsideTheData) {
    struct Case {
        const char* what;
        ByteBuffer data;
        int index;
    };
    // The ICO layout puts the image count at byte 4; in the first entry, which starts at byte 6,
    // the data size is at 14 and the data offset at 18, so a cut to 21 leaves that entry one byte
    // short.
    const Case cases[] = {
        {"empty", {}, 0},
        {"shorter than the header", Cut(kOneImage, 5), 0},
        {"header without entry", Cut(kOneImage, 6), 0},
        {"entry cut short", Cut(kOneImage, 21), 0},
        {"count runs past the end", With(kOneImage, 4, 100, 2), 0},
        {"index beyond the count", kTwoImages, 2},
        {"negative index", kTwoImages, -1},
        {"image cut short", Cut(kOneImage, kOneImage.size() - 1), 0},
        {"offset past the end", With(kOneImage, 18, 0xFFFFFFF0u, 4), 0},
        {"size past the end", With(kOneImage, 14, 0xFFFFFFFFu, 4), 0},
        {"empty image", With(kOneImage, 14, 0, 4), 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FindIcoImage(c.data, c.index)) << c.what;
        int width = -1, height = -1;
        EXPECT_FALSE(TrayIcon::IconFromIcoData(c.data, c.index, &width, &height)) << c.what;
        // A refusal must also set the out-parameters to zero, which started at -1.
        EXPECT_EQ(width, 0) << c.what;
        EXPECT_EQ(height, 0) << c.what;
    }
}

// The colour at the icon's centre. The icon itself is made at the system icon size
// whatever the image's size, so only its colour tells which image it came from.
COLORREF CenterColor(HICON icon) {
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info))
        return CLR_INVALID;
    // GetIconInfo hands over both bitmaps, and the wrappers delete them.
    UniqueBitmap color(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap = {};
    GetObjectA(color.get(), sizeof bitmap, &bitmap);
    const int width = bitmap.bmWidth, height = bitmap.bmHeight;
    BITMAPINFO request = {};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = width;
    // A negative height makes GetDIBits return rows top-down, so row height / 2 counts from the
    // top.
    request.bmiHeader.biHeight = -height;  // top-down rows
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(width * height);
    WindowDc screen(nullptr);
    if (!GetDIBits(screen.get(), color.get(), 0, height, pixels.data(), &request, DIB_RGB_COLORS))
        return CLR_INVALID;
    const std::uint32_t p = pixels[(height / 2) * width + width / 2];
    // A 32-bit DIB pixel holds red in bits 16–23 and blue in bits 0–7, so the shifts rebuild the
    // COLORREF.
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

TEST(IcoData, IconIsMadeFromTheChosenImage) {
    struct Case {
        const ByteBuffer* data;
        int index;
        int size;
        COLORREF color;
    };
    for (const Case& c :
         {Case{&kOneImage, 0, 16, RGB(255, 0, 0)}, Case{&kTwoImages, 0, 16, RGB(255, 0, 0)},
          Case{&kTwoImages, 1, 32, RGB(0, 0, 255)}}) {
        int width = 0, height = 0;
        // The reported size must match the chosen entry, and the centre colour tells which image
        // the icon was made from.
        UniqueIcon icon = TrayIcon::IconFromIcoData(*c.data, c.index, &width, &height);
        ASSERT_TRUE(icon) << c.index;
        EXPECT_EQ(width, c.size);
        EXPECT_EQ(height, c.size);
        EXPECT_EQ(CenterColor(icon.get()), c.color) << c.index;
    }
}

}  // namespace
