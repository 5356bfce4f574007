// The capture reads what the screen shows; checked against a window of one colour.
#include "library/thumbnail_capture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "platform/handles.h"
#include "platform/image_codec.h"
#include "support/pictures.h"
#include "support/program_runner.h"
#include "support/wait.h"

namespace {

// The card's colour; captures are compared with it exactly, except after JPEG compression.
constexpr COLORREF kPaint = RGB(20, 140, 230);

// A borderless top-most window filled with one colour.
class ColourCard {
  public:
    // Opens the card at once; the fixture checks hwnd() to see whether creation worked.
    ColourCard(int left, int top, int width, int height) {
        // A function-local static runs the registration once per process, so later cards reuse the
        // class instead of registering it again.
        static const bool registered = [] {
            WNDCLASSEXA windowClass = {};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = DefWindowProcA;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.hbrBackground = CreateSolidBrush(kPaint);  // lives with the process
            windowClass.lpszClassName = "OrvaColourCard";
            return RegisterClassExA(&windowClass) != 0;
        }();
        (void)registered;
        // WS_POPUP gives no frame or caption, so the whole rectangle shows the class brush;
        // WS_EX_TOPMOST keeps other windows from covering it.
        window_.reset(CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "OrvaColourCard", "",
                                      WS_POPUP | WS_VISIBLE, left, top, width, height, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr));
    }
    HWND hwnd() const { return window_.get(); }

  private:
    UniqueWindow window_;
};

// A pixel of a decoded picture as a COLORREF.
COLORREF PixelOf(ImageCodec& codec, int x, int y) {
    Gdiplus::ARGB argb = 0;
    Gdiplus::DllExports::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(codec.GetImageHandle()),
                                            x, y, &argb);
    // GDI+ gives 0xAARRGGBB; the shifts take red, green and blue and RGB repacks them as a
    // COLORREF, dropping alpha.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

class ThumbnailCapture : public testing::Test {
  protected:
    // Away from where the add-video dialog opens, which tests may show meanwhile.
    static constexpr int kLeft = 820, kTop = 580, kWidth = 203, kHeight = 77;
    // Waits up to 5000 ms for the inner top-left and bottom-right pixels to show the exact colour,
    // since a new window may be painted some time after it is created.
    void SetUp() override {
        ASSERT_TRUE(card_.hwnd());
        ASSERT_TRUE(WaitUntil(
            [] {
                return IsNear(ScreenPixel(kLeft + 1, kTop + 1), kPaint, 0) &&
                       IsNear(ScreenPixel(kLeft + kWidth - 1, kTop + kHeight - 1), kPaint, 0);
            },
            5000))
            << "the card never showed";
    }
    // A member, so the card exists before SetUp runs and is destroyed with the fixture.
    ColourCard card_{kLeft, kTop, kWidth, kHeight};
};

TEST_F(ThumbnailCapture, ReadsTheScreenRectangleIntoABmpFileImage) {
    // One pixel of the card's edge on each side is outside: the corners tell.
    const ByteBuffer bmp = CaptureScreenRect(kLeft - 1, kTop - 1, kWidth + 2, kHeight + 2);
    // 54 bytes is the 14-byte file header plus the 40-byte BITMAPINFOHEADER that starts at offset
    // 14.
    ASSERT_GE(bmp.size(), 54u);
    BITMAPINFOHEADER info;
    std::memcpy(&info, bmp.data() + 14, sizeof info);
    EXPECT_EQ(info.biWidth, kWidth + 2);
    EXPECT_EQ(info.biHeight, kHeight + 2);
    // No palette follows the header: the file is the header plus one padded row stride per row.
    EXPECT_EQ(bmp.size(), 54u + DibStride(kWidth + 2, info.biBitCount) * (kHeight + 2));

    ImageCodec codec;
    ASSERT_TRUE(codec.LoadFromMemory(bmp));
    EXPECT_EQ(codec.GetWidth(), static_cast<unsigned>(kWidth + 2));
    EXPECT_EQ(codec.GetHeight(), static_cast<unsigned>(kHeight + 2));
    // The captured rectangle starts one pixel up and left of the card, so the card's corners lie
    // at 1 and kWidth (or kHeight) in picture coordinates.
    for (POINT at : {POINT{1, 1}, POINT{kWidth, 1}, POINT{1, kHeight}, POINT{kWidth, kHeight},
                     POINT{kWidth / 2, kHeight / 2}})
        EXPECT_TRUE(IsNear(PixelOf(codec, at.x, at.y), kPaint, 0)) << at.x << "," << at.y;
}

TEST_F(ThumbnailCapture, ConvertsToAJpegOfTheSameSizeAndColour) {
    const ByteBuffer jpeg =
        ConvertImage(CaptureScreenRect(kLeft, kTop, kWidth, kHeight), kImageJpeg, 50);
    ASSERT_GE(jpeg.size(), 2u);
    // 0xFF 0xD8 is the JPEG start-of-image marker.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    ImageCodec codec;
    ASSERT_TRUE(codec.LoadFromMemory(jpeg));
    EXPECT_EQ(codec.GetWidth(), static_cast<unsigned>(kWidth));
    EXPECT_EQ(codec.GetHeight(), static_cast<unsigned>(kHeight));
    // A tolerance of 24 allows for lossy compression at quality 50.
    EXPECT_TRUE(IsNear(PixelOf(codec, kWidth / 2, kHeight / 2), kPaint, 24));
}

TEST_F(ThumbnailCapture, NothingToCaptureOrConvertGivesEmptyBytes) {
    // Zero width, negative height, empty input and a truncated BMP all give no bytes.
    EXPECT_TRUE(CaptureScreenRect(kLeft, kTop, 0, kHeight).empty());
    EXPECT_TRUE(CaptureScreenRect(kLeft, kTop, kWidth, -3).empty());
    EXPECT_TRUE(ConvertImage({}, kImageJpeg, 50).empty());
    EXPECT_TRUE(ConvertImage({'B', 'M', 1, 2, 3, 4, 5, 6}, kImageJpeg, 50).empty());
}

TEST_F(ThumbnailCapture, LeavesNoGdiObjectsBehind) {
    // GetGuiResources returns 0 when it cannot count, hence the skip.
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (before == 0)
        GTEST_SKIP() << "the system does not count GDI objects";
    // Twenty captures make a leak of even one object per call show in the count.
    for (int i = 0; i < 20; ++i)
        ASSERT_FALSE(CaptureScreenRect(kLeft, kTop, kWidth, kHeight).empty());
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

}  // namespace
