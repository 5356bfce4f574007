// The plain rules of adding a video: the proposed name, the thumbnail's file name
// and the BMP image the capture builds.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "library/add_video_dialog.h"
#include "library/file_name.h"
#include "library/guid_text.h"
#include "library/thumbnail_capture.h"

namespace {

TEST(FileNameOf, TakesTheNameAfterTheLastSeparatorWithOrWithoutItsExtension) {
    struct Case {
        const char* path;
        bool keepExtension;
        const char* expected;
    };
    const Case cases[] = {
        {"D:\\v\\my.clip.mp4", false, "my.clip"},
        {"D:\\v\\my.clip.mp4", true, "my.clip.mp4"},
        {"D:\\v\\noextension", false, "noextension"},
        {"D:\\v\\.mp4", false, ""},
        {"D:\\v\\.mp4", true, ".mp4"},
        {"D:\\v\\", false, ""},
        {"D:\\v\\", true, ""},
        {"D:clip.avi", false, "clip"},
        {"clip.avi", false, "clip"},
        {"D:\\dotted.dir\\clip", false, "clip"},
        {"D:\\视频\\海边 日落.mp4", false, "海边 日落"},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameOf(c.path, c.keepExtension), c.expected)
            << c.path << (c.keepExtension ? " (keep)" : "");
}

// The trail byte of some double-byte characters is the backslash's byte.
TEST(FileNameOf, ADoubleByteCharacterEndingIn5CIsNoSeparator) {
    const Text name = "\x81\x5C";  // one GBK character, trail byte 0x5C
    ASSERT_EQ(CharNextExA(936, name.c_str(), 0), name.c_str() + 2);
    if (GetACP() != 936)
        GTEST_SKIP() << "needs the GBK code page";
    EXPECT_EQ(FileNameOf("D:\\v\\" + name, false), name);
}

TEST(NewGuidText, RegistryFormWithoutBracesInFixedWidthGroups) {
    const GuidBytes bytes = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0x0F, 0x0E,
                             0x01, 0x02, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5};
    EXPECT_EQ(GuidText(bytes), "12345678-9ABC-0E0F-0102-A0B1C2D3E4F5");
    EXPECT_EQ(GuidText({}), "00000000-0000-0000-0000-000000000000");

    std::set<Text> seen;
    for (int i = 0; i < 50; ++i) {
        const Text text = NewGuidText();
        ASSERT_EQ(text.size(), 36u) << text;
        for (size_t at : {8u, 13u, 18u, 23u})
            EXPECT_EQ(text[at], '-') << text;
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF-"), Text::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(seen.count(GuidText({})), 0u);
}

std::uint32_t Read32(const ByteBuffer& bytes, size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

TEST(CaptureBmp, RowsAreWholeWordsAtEveryDepth) {
    struct Case {
        int width, bitsPerPixel, stride;
    };
    const Case cases[] = {
        {712, 24, 2136}, {712, 32, 2848}, {1, 24, 4},  {3, 24, 12},
        {5, 24, 16},     {1, 32, 4},      {5, 16, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DibStride(c.width, c.bitsPerPixel), c.stride)
            << c.width << " x " << c.bitsPerPixel;
}

TEST(CaptureBmp, PaletteScreensAreReadAsTrueColour) {
    EXPECT_EQ(CaptureBitsPerPixel(32), 32);
    EXPECT_EQ(CaptureBitsPerPixel(24), 24);
    EXPECT_EQ(CaptureBitsPerPixel(16), 16);
    EXPECT_EQ(CaptureBitsPerPixel(8), 24);
    EXPECT_EQ(CaptureBitsPerPixel(1), 24);
}

TEST(CaptureBmp, FileImageIsTheFileHeaderTheInfoHeaderAndTheRows) {
    for (int bitsPerPixel : {24, 32}) {
        const int width = 5, height = 3;
        const ByteBuffer rows(static_cast<size_t>(DibStride(width, bitsPerPixel)) * height, 0xAB);
        const ByteBuffer file = BmpFileImage(CaptureInfoHeader(width, height, bitsPerPixel), rows);
        ASSERT_EQ(file.size(), 54 + rows.size()) << bitsPerPixel;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(Read32(file, 2), file.size());
        EXPECT_EQ(Read32(file, 6), 0u);
        EXPECT_EQ(Read32(file, 10), 54u);
        BITMAPINFOHEADER info;
        std::memcpy(&info, file.data() + 14, sizeof info);
        EXPECT_EQ(info.biSize, 40u);
        EXPECT_EQ(info.biWidth, width);
        EXPECT_EQ(info.biHeight, height);
        EXPECT_EQ(info.biPlanes, 1);
        EXPECT_EQ(info.biBitCount, bitsPerPixel);
        EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(info.biSizeImage, 0u);
        EXPECT_EQ(info.biClrUsed, 0u);
        EXPECT_EQ(ByteBuffer(file.begin() + 54, file.end()), rows);
    }
}

TEST(AddVideoResult, NameAndThumbnailAreTaggedInOrder) {
    EXPECT_EQ(DialogResultText("red", "C:\\p\\screenshot\\x.jpg"),
              "#<red>#<C:\\p\\screenshot\\x.jpg>");
    EXPECT_EQ(DialogResultText("", "t.jpg"), "#<>#<t.jpg>");
}

}  // namespace
