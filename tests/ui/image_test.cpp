/*
 * Checks that ImageFromBytes decodes encoded bytes into a shared ImageHandle that draws scaled
 * into a rectangle and leaves everything outside it alone. DrawnAt paints into a 64x64 blue
 * surface and samples one pixel, so blue means nothing was drawn. Empty or broken input still
 * gives a non-null handle to an empty picture.
 */
#include "ui/image.h"

#include <gtest/gtest.h>

#include "support/pictures.h"

namespace {

COLORREF DrawnAt(const ImageHandle& image, RECT rect, int x, int y) {
    // The draw callback is a captureless lambda passed as a plain function with a void* context,
    // so the image and rectangle travel in this struct.
    struct Job {
        const ImageHandle* image;
        RECT rect;
    } job{&image, rect};
    return PaintAndSample(
        64, 64, RGB(0, 0, 255), x, y,
        [](HDC dc, void* c) {
            auto* j = static_cast<Job*>(c);
            (*j->image)->Draw(dc, j->rect);
        },
        &job);
}

TEST(UiImage, DecodesEncodedBytesAndDrawsThemScaled) {
    ImageHandle image = ImageFromBytes(SolidBmp(712, 400, RGB(200, 30, 40)));
    ASSERT_FALSE(image->empty());
    EXPECT_EQ(image->width(), 712);
    EXPECT_EQ(image->height(), 400);
    EXPECT_EQ(DrawnAt(image, {8, 8, 40, 26}, 20, 16), RGB(200, 30, 40));
    // Point (50, 50) lies outside the 8..40 by 8..26 rectangle, so the blue background must
    // remain.
    EXPECT_EQ(DrawnAt(image, {8, 8, 40, 26}, 50, 50), RGB(0, 0, 255));  // outside: untouched
}

// A picture made from bytes lets its full-size pixels go once it is drawn; drawing it
// at another size must decode it again, not draw nothing.
TEST(UiImage, DrawsAtOneSizeThenAnother) {
    ImageHandle image = ImageFromBytes(SolidBmp(712, 400, RGB(20, 160, 90)));
    EXPECT_EQ(DrawnAt(image, {0, 0, 32, 18}, 16, 9), RGB(20, 160, 90));
    EXPECT_EQ(DrawnAt(image, {0, 0, 60, 34}, 50, 30), RGB(20, 160, 90));
    EXPECT_EQ(DrawnAt(image, {0, 0, 32, 18}, 16, 9), RGB(20, 160, 90));
    // Redrawing keeps the picture's full size of 712x400.
    EXPECT_EQ(image->width(), 712);
}

TEST(UiImage, EmptyOrBrokenBytesGiveAPictureThatDrawsNothing) {
    const ByteBuffer broken = [] {
        ByteBuffer b = SolidBmp(4, 4, RGB(1, 2, 3));
        // Cut to 20 bytes, the picture's data is truncated.
        b.resize(20);
        return b;
    }();
    for (const ByteBuffer& bytes : {ByteBuffer{}, ByteBuffer{'x', 'y', 'z'}, broken}) {
        ImageHandle image = ImageFromBytes(bytes);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->empty());
        EXPECT_EQ(DrawnAt(image, {0, 0, 64, 64}, 10, 10), RGB(0, 0, 255));
    }
}

TEST(UiImage, HoldersKeepThePictureAfterTheMakerLetsGo) {
    ImageHandle maker = ImageFromBytes(SolidBmp(8, 8, RGB(0, 255, 0)));
    // A copied handle shares the picture, so it still draws after the first handle is reset.
    ImageHandle item = maker;
    maker.reset();
    EXPECT_EQ(DrawnAt(item, {0, 0, 16, 16}, 5, 5), RGB(0, 255, 0));
}

}  // namespace
