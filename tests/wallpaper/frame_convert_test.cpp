/*
 * Tests ConvertPicture, which turns NV12, I420, YUY2 or BGRA source pictures into 32-bit pixels at
 * the target's size, honouring the BT.601 or BT.709 matrix, studio or full range, turns of quarter
 * circles and bottom-up rows. SourceFrame and TargetFrame hold the buffers; after each conversion
 * OutsideUntouched checks that nothing was written past the picture. Known colours, turned
 * quarters and a dark block test the results directly. ReferenceConvert provides plain maths the
 * vector path must match within one level. The last tests go one level down, to the per-axis tap
 * tables from MakeAxisTaps and the LineStretch filter that uses them.
 */
#include "wallpaper/frame_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/frame_pictures.h"
#include "wallpaper/frame_convert_rows.h"
#include "wallpaper/frame_convert_taps.h"

namespace {

// The layouts whose samples go through a YUV matrix.
constexpr PictureLayout kYuvLayouts[] = {PictureLayout::Nv12, PictureLayout::I420,
                                         PictureLayout::Yuy2};
constexpr PictureLayout kAllLayouts[] = {PictureLayout::Nv12, PictureLayout::I420,
                                         PictureLayout::Yuy2, PictureLayout::Bgra};

// Bgra breaks out of the switch to the final return, so every enumerator yields a name.
const char* NameOf(PictureLayout layout) {
    switch (layout) {
        case PictureLayout::Nv12:
            return "NV12";
        case PictureLayout::I420:
            return "I420";
        case PictureLayout::Yuy2:
            return "YUY2";
        case PictureLayout::Bgra:
            break;
    }
    return "BGRA";
}

// The largest difference of the three colour channels; the unused top byte must be 0.
int Distance(std::uint32_t pixel, std::uint32_t expected) {
    // A non-zero top byte scores 256, above any channel difference, so it fails every tolerance.
    if (pixel >> 24 != 0)
        return 256;
    int largest = 0;
    // Shifts 0, 8 and 16 compare blue, green and red in a 0xRRGGBB value.
    for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                             static_cast<int>((expected >> shift) & 0xFF)));
    return largest;
}

// Splits 0xRRGGBB into blue, green and red, the byte order of a BGRA pixel.
Channels BgrOf(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb >> 16)};
}

// The largest Distance over the picture from `expected(x, y)`.
template <typename Expected>
int WorstPixel(const TargetFrame& target, int width, int height, Expected expected) {
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            worst = std::max(worst, Distance(target.At(x, y), expected(x, y)));
    }
    return worst;
}

// One test colour: its samples in one matrix and range, and the 0xRRGGBB value those samples must
// give.
struct KnownColour {
    YuvMatrix matrix;
    YuvRange range;
    const char* name;
    Channels yuv;
    std::uint32_t rgb;
};

// Each colour as a camera or an encoder writes it, in each matrix and range.
const KnownColour kKnownColours[] = {
    {YuvMatrix::Bt601, YuvRange::Studio, "red", {81, 90, 240}, 0xFF0000},
    {YuvMatrix::Bt601, YuvRange::Studio, "green", {145, 54, 34}, 0x00FF00},
    {YuvMatrix::Bt601, YuvRange::Studio, "blue", {41, 240, 110}, 0x0000FF},
    {YuvMatrix::Bt601, YuvRange::Studio, "white", {235, 128, 128}, 0xFFFFFF},
    {YuvMatrix::Bt601, YuvRange::Studio, "black", {16, 128, 128}, 0x000000},
    {YuvMatrix::Bt601, YuvRange::Studio, "grey", {126, 128, 128}, 0x808080},
    {YuvMatrix::Bt601, YuvRange::Full, "red", {76, 85, 255}, 0xFF0000},
    {YuvMatrix::Bt601, YuvRange::Full, "green", {150, 44, 21}, 0x00FF00},
    {YuvMatrix::Bt601, YuvRange::Full, "blue", {29, 255, 107}, 0x0000FF},
    {YuvMatrix::Bt601, YuvRange::Full, "white", {255, 128, 128}, 0xFFFFFF},
    {YuvMatrix::Bt601, YuvRange::Full, "black", {0, 128, 128}, 0x000000},
    {YuvMatrix::Bt601, YuvRange::Full, "grey", {128, 128, 128}, 0x808080},
    {YuvMatrix::Bt709, YuvRange::Studio, "red", {63, 102, 240}, 0xFF0000},
    {YuvMatrix::Bt709, YuvRange::Studio, "green", {173, 42, 26}, 0x00FF00},
    {YuvMatrix::Bt709, YuvRange::Studio, "blue", {32, 240, 118}, 0x0000FF},
    {YuvMatrix::Bt709, YuvRange::Studio, "white", {235, 128, 128}, 0xFFFFFF},
    {YuvMatrix::Bt709, YuvRange::Studio, "black", {16, 128, 128}, 0x000000},
    {YuvMatrix::Bt709, YuvRange::Studio, "grey", {126, 128, 128}, 0x808080},
    {YuvMatrix::Bt709, YuvRange::Full, "red", {54, 99, 255}, 0xFF0000},
    {YuvMatrix::Bt709, YuvRange::Full, "green", {182, 30, 12}, 0x00FF00},
    {YuvMatrix::Bt709, YuvRange::Full, "blue", {18, 255, 116}, 0x0000FF},
    {YuvMatrix::Bt709, YuvRange::Full, "white", {255, 128, 128}, 0xFFFFFF},
    {YuvMatrix::Bt709, YuvRange::Full, "black", {0, 128, 128}, 0x000000},
    {YuvMatrix::Bt709, YuvRange::Full, "grey", {128, 128, 128}, 0x808080},
};

TEST(ConvertPicture, KnownColoursComeOutOfEveryLayoutMatrixAndRange) {
    struct Size {
        int width, height;
    };
    // 10x6 copies at the source size; 7x9 shrinks the width and stretches the height.
    const Size targets[] = {{10, 6}, {7, 9}};  // the source's own size, and stretched
    for (const KnownColour& colour : kKnownColours) {
        for (PictureLayout layout : kAllLayouts) {
            const bool bgra = layout == PictureLayout::Bgra;
            SourceFrame source(layout, 10, 6);
            // BGRA sources hold the colour's own bytes; YUV sources hold the table's samples.
            source.Fill([&](int, int) { return bgra ? BgrOf(colour.rgb) : colour.yuv; });
            source.picture().matrix = colour.matrix;
            source.picture().range = colour.range;
            for (const Size& size : targets) {
                SCOPED_TRACE(std::string(NameOf(layout)) + " " + colour.name + " " +
                             (colour.matrix == YuvMatrix::Bt709 ? "BT.709 " : "BT.601 ") +
                             (colour.range == YuvRange::Full ? "full " : "studio ") +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
                TargetFrame target(size.width, size.height);
                ConvertPicture(source.picture(), target.picture());
                // BGRA must come out exact; YUV may be off by up to 2 levels.
                const int tolerance = bgra ? 0 : 2;  // the table's values are rounded
                EXPECT_LE(WorstPixel(target, size.width, size.height,
                                     [&](int, int) { return colour.rgb; }),
                          tolerance);
                // The conversion must not write past the target picture.
                EXPECT_TRUE(target.OutsideUntouched());
            }
        }
    }
}

// A picture of four coloured quarters, in any layout.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
// Returns the first table row with that colour, which is BT.601 studio, the matrix and range these
// pictures keep by default. An unlisted colour gives all zeros.
Channels QuarterColour(PictureLayout layout, std::uint32_t rgb) {
    if (layout == PictureLayout::Bgra)
        return BgrOf(rgb);
    for (const KnownColour& k : kKnownColours) {
        if (k.rgb == rgb)
            return k.yuv;  // the first rows: BT.601 studio, the pictures' defaults
    }
    return {};
}

// The rows follow a clockwise turn: at 90, the blue bottom-left quarter ends up top left and the
// red top-left quarter top right. -90 must match 270 and 450 must match 90.
TEST(ConvertPicture, TurnsAndBottomUpRowsLeaveThePictureUpright) {
    struct Turn {
        int rotation;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    // The source: red top left, green top right, blue bottom left, white bottom right.
    const Turn turns[] = {
        {0, kRed, kGreen, kBlue, kWhite},   {90, kBlue, kRed, kWhite, kGreen},
        {180, kWhite, kBlue, kGreen, kRed}, {270, kGreen, kWhite, kRed, kBlue},
        {-90, kGreen, kWhite, kRed, kBlue}, {450, kBlue, kRed, kWhite, kGreen},
    };
    constexpr int kWidth = 32, kHeight = 16;
    for (PictureLayout layout : kAllLayouts) {
        for (bool bottomUp : {false, true}) {
            SourceFrame source(layout, kWidth, kHeight, bottomUp);
            source.Fill([&](int x, int y) {
                const bool right = x >= kWidth / 2, bottom = y >= kHeight / 2;
                return QuarterColour(layout,
                                     bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed));
            });
            for (const Turn& turn : turns) {
                source.picture().rotation = turn.rotation;
                // True for 90, 270, -90 and 450; those turns swap the upright picture's width and
                // height.
                const bool quarter = turn.rotation % 180 != 0;
                // The upright picture at its own size, then stretched out of shape.
                const int sizes[2][2] = {{quarter ? kHeight : kWidth, quarter ? kWidth : kHeight},
                                         {30, 18}};
                for (const auto& size : sizes) {
                    const int w = size[0], h = size[1];
                    SCOPED_TRACE(std::string(NameOf(layout)) + (bottomUp ? " bottom-up" : "") +
                                 " turned " + std::to_string(turn.rotation) + " to " +
                                 std::to_string(w) + "x" + std::to_string(h));
                    TargetFrame target(w, h);
                    ConvertPicture(source.picture(), target.picture());
                    // Each probe sits at the middle of a quarter, away from the edges where
                    // colours blend.
                    EXPECT_LE(Distance(target.At(w / 4, h / 4), turn.topLeft), 2);
                    EXPECT_LE(Distance(target.At(3 * w / 4, h / 4), turn.topRight), 2);
                    EXPECT_LE(Distance(target.At(w / 4, 3 * h / 4), turn.bottomLeft), 2);
                    EXPECT_LE(Distance(target.At(3 * w / 4, 3 * h / 4), turn.bottomRight), 2);
                    EXPECT_TRUE(target.OutsideUntouched());
                }
            }
        }
    }
}

// Where target pixel t of `target` pixels looks on a source axis of `source` samples,
// and how far its filter reaches either side: half a sample when it blends two (up to
// the same size), half its footprint when it averages a box (shrinking).
struct Footing {
    // `at` is the source position a pixel is centred on; `reach` is how far its filter extends
    // either side.
    double at, reach;
};
// Maps pixel centres onto the source axis. For 20 to 31, scale is about 0.645, pixel 0 sits at
// about -0.18 and reach is 0.5. For 48 to 20, scale is 2.4, pixel 0 sits at 0.7 and reach is 1.2.
// The 1e-9 keeps rounding from turning a boundary pixel into a fault.
Footing FootingOf(int t, int target, int source) {
    const double scale = static_cast<double>(source) / target;
    return {(t + 0.5) * scale - 0.5, std::max(0.5, scale / 2) + 1e-9};
}

TEST(ConvertPicture, StretchingKeepsSolidAreasSolidAndEdgesInPlace) {
    struct Case {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
        bool bottomUp;
    };
    const Case cases[] = {
        {20, 12, 31, 17, false},     // up, odd sizes
        {48, 30, 20, 13, false},     // down by 2.4 and 2.3
        {96, 54, 96, 54, true},      // the same size, bottom-up
        {711, 401, 160, 90, false},  // down by more than 4, odd source
        {160, 90, 711, 401, true},   // up to odd sizes, bottom-up
        {17, 9, 17, 40, false},      // taller only
        {9, 17, 40, 17, false},      // wider only
        {40, 30, 16, 64, false},     // narrower and taller
        {33, 21, 1, 1, false},       // the whole picture into one pixel
        {1, 1, 13, 7, false},        // one pixel over the whole target
    };
    // Dark (Y 40) in the top-left block, light (Y 200) elsewhere; grey, so only luma
    // moves. Their BT.601 studio levels:
    constexpr int kDark = 28, kLight = 214, kMiddle = (kDark + kLight) / 2;
    // kDark and kLight are (40 - 16) * 255 / 219, about 27.9, and (200 - 16) * 255 / 219, about
    // 214.2, rounded; kMiddle is 121.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceWidth) + "x" + std::to_string(c.sourceHeight) + " to " +
                     std::to_string(c.targetWidth) + "x" + std::to_string(c.targetHeight));
        // The dark block covers 3/8 of each side, rounded up: a 20-wide source gives (60 + 7) / 8
        // = 8 dark columns.
        const int edgeX = (c.sourceWidth * 3 + 7) / 8, edgeY = (c.sourceHeight * 3 + 7) / 8;
        SourceFrame source(PictureLayout::Nv12, c.sourceWidth, c.sourceHeight, c.bottomUp);
        source.Fill([&](int x, int y) {
            return Channels{static_cast<std::uint8_t>(x < edgeX && y < edgeY ? 40 : 200), 128, 128};
        });
        TargetFrame target(c.targetWidth, c.targetHeight);
        ConvertPicture(source.picture(), target.picture());
        EXPECT_TRUE(target.OutsideUntouched());

        int faults = 0;
        for (int y = 0; y < c.targetHeight; ++y) {
            const Footing fy = FootingOf(y, c.targetHeight, c.sourceHeight);
            // The edge lies between samples edgeY - 1 and edgeY, at edgeY - 0.5.
            const double overY = fy.at - (edgeY - 0.5);  // < 0: above the edge
            // At most five failures are reported per case, so one broken case cannot flood the
            // log.
            for (int x = 0; x < c.targetWidth && faults < 5; ++x) {
                const Footing fx = FootingOf(x, c.targetWidth, c.sourceWidth);
                const double overX = fx.at - (edgeX - 0.5);
                const int level = target.At(x, y) & 0xFF;
                // A pixel must be fully dark only when its filter lies wholly on the dark side on
                // both axes; it is fully light when either axis lies wholly past the edge.
                const bool dark = overX <= -fx.reach && overY <= -fy.reach;
                const bool light = overX >= fx.reach || overY >= fy.reach;
                // Any other pixel only has to stay within the dark-to-light range.
                bool fine = level >= kDark - 1 && level <= kLight + 1;
                // Past the two sure cases, a pixel near a single edge must lean toward its own
                // side of kMiddle. The 0.01 margin exempts pixels centred on the edge, which may
                // be exactly halfway.
                if (dark)
                    fine = std::abs(level - kDark) <= 1;
                else if (light)
                    fine = std::abs(level - kLight) <= 1;
                // Where only one edge is near, the pixel is darker than halfway on its
                // dark side and lighter on the other.
                else if (overY <= -fy.reach && std::abs(overX) > 0.01)
                    fine = fine && (overX < 0 ? level <= kMiddle : level >= kMiddle);
                else if (overX <= -fx.reach && std::abs(overY) > 0.01)
                    fine = fine && (overY < 0 ? level <= kMiddle : level >= kMiddle);
                if (!fine) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << level;
                    ++faults;
                }
            }
        }
        // For 33x21, edgeX is 13 and edgeY is 8, so the dark share is 104/693, about 0.150. That
        // gives Y of about 176 and an expected level of about 186.3.
        if (c.targetWidth == 1 && c.targetHeight == 1) {
            // Shrunk to one pixel, the picture is averaged, not sampled at one point.
            const double darkShare =
                static_cast<double>(edgeX * edgeY) / (c.sourceWidth * c.sourceHeight);
            const double y = 40 * darkShare + 200 * (1 - darkShare);
            EXPECT_NEAR(target.At(0, 0) & 0xFF, (y - 16) * 255 / 219, 1.0);
        }
    }
}

TEST(ConvertPicture, VectorCodeAgreesWithThePlainMaths) {
    struct Case {
        PictureLayout layout;
        YuvMatrix matrix;
        YuvRange range;
        int rotation;
        bool bottomUp;
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
    };
    using enum PictureLayout;
    constexpr YuvMatrix k601 = YuvMatrix::Bt601, k709 = YuvMatrix::Bt709;
    constexpr YuvRange kStudio = YuvRange::Studio, kFull = YuvRange::Full;
    const Case cases[] = {
        {Nv12, k709, kStudio, 0, false, 130, 74, 130, 74},  // the common case
        {Nv12, k601, kFull, 0, true, 37, 21, 37, 21},       // its odd, bottom-up edges
        {Nv12, k709, kFull, 0, false, 18, 3, 18, 3},        // one block and a bit
        {Nv12, k709, kStudio, 0, false, 80, 45, 123, 68},   // up
        {Nv12, k601, kStudio, 0, true, 123, 68, 45, 25},    // down, 2.7 times
        {Nv12, k709, kStudio, 0, false, 200, 100, 37, 19},  // down, over 5 times
        {Nv12, k601, kStudio, 180, false, 64, 36, 64, 36},
        {Nv12, k709, kStudio, 90, false, 36, 64, 50, 30},
        {Nv12, k709, kFull, 270, true, 45, 81, 40, 22},
        {I420, k601, kStudio, 0, false, 41, 23, 41, 23},
        {I420, k709, kFull, 90, true, 40, 24, 30, 50},
        {I420, k601, kStudio, 0, false, 64, 36, 21, 50},
        {Yuy2, k601, kStudio, 0, false, 35, 9, 35, 9},
        {Yuy2, k709, kStudio, 180, true, 33, 17, 50, 30},
        {Yuy2, k601, kFull, 270, false, 20, 40, 13, 7},
        {Bgra, k601, kStudio, 0, false, 29, 11, 29, 11},
        {Bgra, k601, kStudio, 0, true, 29, 11, 60, 5},
        {Bgra, k601, kStudio, 90, false, 21, 13, 13, 21},
    };
    // A fixed seed keeps the random pictures the same from run to run, so a failure can be
    // reproduced.
    std::mt19937 random(20240611);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.layout)) + " turned " + std::to_string(c.rotation) +
                     (c.bottomUp ? " bottom-up " : " ") + std::to_string(c.sourceWidth) + "x" +
                     std::to_string(c.sourceHeight) + " to " + std::to_string(c.targetWidth) + "x" +
                     std::to_string(c.targetHeight));
        SourceFrame source(c.layout, c.sourceWidth, c.sourceHeight, c.bottomUp);
        // Random luma and chroma reach the corners of the colour space that flat test colours
        // miss.
        source.Fill([&](int, int) {
            return Channels{static_cast<std::uint8_t>(random()),
                            static_cast<std::uint8_t>(random()),
                            static_cast<std::uint8_t>(random())};
        });
        source.picture().matrix = c.matrix;
        source.picture().range = c.range;
        source.picture().rotation = c.rotation;
        TargetFrame converted(c.targetWidth, c.targetHeight),
            expected(c.targetWidth, c.targetHeight);
        ConvertPicture(source.picture(), converted.picture());
        ReferenceConvert(source.picture(), expected.picture());
        // The vector path may differ from the reference by one level at most, anywhere in the
        // picture.
        EXPECT_LE(WorstPixel(converted, c.targetWidth, c.targetHeight,
                             [&](int x, int y) { return expected.At(x, y); }),
                  1);
        EXPECT_TRUE(converted.OutsideUntouched());
    }
}

TEST(ConvertPicture, EmptyOrMalformedPicturesLeaveTheTargetAlone) {
    struct Case {
        const char* what;
        PictureLayout layout;
        void (*spoil)(SourcePicture&, TargetPicture&);
    };
    using enum PictureLayout;
    // Each case spoils one field of an otherwise valid pair, so each rejection is tested alone.
    // For "target rows overlap", a stride 4 bytes short of a row makes each row overlap the next.
    const Case cases[] = {
        {"no source width", Nv12, [](SourcePicture& s, TargetPicture&) { s.width = 0; }},
        {"no source height", Nv12, [](SourcePicture& s, TargetPicture&) { s.height = 0; }},
        {"negative source width", Bgra, [](SourcePicture& s, TargetPicture&) { s.width = -16; }},
        {"no target width", Nv12, [](SourcePicture&, TargetPicture& t) { t.width = 0; }},
        {"no target height", I420, [](SourcePicture&, TargetPicture& t) { t.height = 0; }},
        {"no target pixels", Nv12, [](SourcePicture&, TargetPicture& t) { t.pixels = nullptr; }},
        {"target rows overlap", Nv12,
         [](SourcePicture&, TargetPicture& t) { t.stride = t.width * 4 - 4; }},
        {"NV12 without chroma", Nv12,
         [](SourcePicture& s, TargetPicture&) { s.planes[1] = nullptr; }},
        {"I420 without V", I420, [](SourcePicture& s, TargetPicture&) { s.planes[2] = nullptr; }},
        {"YUY2 without samples", Yuy2,
         [](SourcePicture& s, TargetPicture&) { s.planes[0] = nullptr; }},
        {"turned 45 degrees", Nv12, [](SourcePicture& s, TargetPicture&) { s.rotation = 45; }},
        {"absurdly wide", Bgra, [](SourcePicture& s, TargetPicture&) { s.width = 1 << 20; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SourceFrame source(c.layout, 16, 8);
        source.Fill([](int x, int y) {
            return Channels{static_cast<std::uint8_t>(x * y), 90, 200};
        });
        TargetFrame target(8, 8);
        // A copy of the target's description, so spoiling it leaves the frame's own buffer
        // description intact for the Untouched check.
        TargetPicture picture = target.picture();
        c.spoil(source.picture(), picture);
        ConvertPicture(source.picture(), picture);
        // Untouched checks the whole target buffer: a rejected picture must not be partly written.
        EXPECT_TRUE(target.Untouched());
    }
}

// Only a same-size, unmirrored axis may count as identity. The expected tap count is what remains
// after unused taps are dropped: 33 samples into one position need 34.
TEST(MakeAxisTaps, WeighsEveryPositionWhollyFromInsideThePlane) {
    struct Case {
        AxisSampling sampling;
        bool identity;
        int taps;  // after dropping taps no position uses
    };
    const Case cases[] = {
        {{1920, 1920, 1, 0.0, false}, true, 2},   // the same size
        {{1920, 1920, 1, 0.0, true}, false, 2},   // the same size, mirrored
        {{1920, 3840, 1, 0.0, false}, false, 2},  // an exact halving reads two samples
        {{1920, 1280, 1, 0.0, false}, false, 2},  // stretched
        {{1920, 640, 2, 0.0, false}, false, 2},   // its chroma, left-sited
        {{1080, 720, 2, 0.5, true}, false, 2},    // chroma rows, centred, upside down
        {{401, 1080, 1, 0.0, false}, false, 4},   // shrunk by 2.7
        {{1, 33, 1, 0.0, false}, false, 34},      // all into one
        {{13, 1, 2, 0.5, false}, false, 2},       // one sample everywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sampling.sourceLength) + " to " +
                     std::to_string(c.sampling.targetLength));
        const AxisTaps axis = MakeAxisTaps(c.sampling);
        EXPECT_EQ(axis.identity, c.identity);
        EXPECT_EQ(axis.taps, c.taps);
        for (int t = 0; t < c.sampling.targetLength; ++t) {
            int sum = 0;
            for (int k = 0; k < axis.taps; ++k)
                sum += axis.weights[t * axis.taps + k];
            // Weights that sum to exactly kTapOne make a flat area stay exactly flat, with no
            // drift from rounding.
            EXPECT_EQ(sum, kTapOne) << "position " << t;  // so that flat stays exactly flat
            // Every tap window starts at or after the first sample and ends by the plane's last
            // sample.
            EXPECT_GE(axis.first[t], 0);
            EXPECT_LE(axis.first[t] + UsedTaps(axis, t), axis.planeLength) << "position " << t;
        }
    }
}

// CPUs without SSSE3 gather two taps another way; both ways must agree to the bit.
TEST(LineStretch, GathersAlikeWithAndWithoutSsse3) {
    const AxisSampling cases[] = {
        {1920, 1280, 1, 0.0, false},  // stretched
        {1920, 640, 2, 0.0, true},    // chroma, stretched and mirrored
        {960, 1920, 1, 0.0, false},   // halved
        {37, 41, 1, 0.0, true},       // shrunk a little, mirrored
        {50, 36, 2, 0.5, false},      // turned chroma rows
    };
    std::mt19937 random(7);
    for (const AxisSampling& sampling : cases) {
        SCOPED_TRACE(std::to_string(sampling.sourceLength) + " to " +
                     std::to_string(sampling.targetLength));
        const AxisTaps axis = MakeAxisTaps(sampling);
        // Padded by the tap count plus 16 past the plane, so a vector read that runs past the last
        // used sample stays inside the buffer.
        std::vector<std::int16_t> line(axis.planeLength + axis.taps + 16);
        for (std::int16_t& sample : line)
            sample = static_cast<std::int16_t>(random() % 2041);  // levels x 8
        // One output per target position for each of the two code paths.
        std::vector<std::int16_t> shuffled(axis.positions), plain(axis.positions);
        LineStretch(axis).Run(line.data(), shuffled.data());
        LineStretch(axis, false).Run(line.data(), plain.data());
        // The two results must be equal sample for sample, not merely close.
        EXPECT_EQ(shuffled, plain);
    }
}

}  // namespace
