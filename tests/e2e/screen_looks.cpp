/*
 * Reads screen pixels through GDI and turns them into what a test can check: a coarse shade per
 * pixel, a vote of three desktop points for the wallpaper's colour, the bounding box of pixels
 * unlike a background, and which picture the play button shows. ScreenArea copies a screen
 * rectangle into a memory bitmap and reads it back as a top-down 32-bit DIB, so pixel (x, y) sits
 * at index y * width + x; InkBounds and MovingBand build on it. WaitForShade and ShadesInTurn poll
 * WallpaperShade through WaitUntil. Both NameOf overloads index a name table by enumerator value,
 * so the tables must follow the enum order.
 */
#include "e2e/screen_looks.h"

#include <algorithm>

#include "platform/handles.h"
#include "support/program_runner.h"
#include "support/wait.h"

namespace {

// Offset from the panel's top-left corner; PlayButtonFaceOn samples the picture's centre (+16,
// +16) and its upper right (+20, +10).
constexpr POINT kPlayButton = {92, 128};  // its 32 x 32 picture, in the panel

bool IsWhite(COLORREF c) {
    return GetRValue(c) > 215 && GetGValue(c) > 215 && GetBValue(c) > 215;
}

// Blue means blue above 180 and at least 61 above red, green unchecked: (100, 120, 200) counts,
// since 160 < 200.
bool IsBlue(COLORREF c) {
    return GetBValue(c) > 180 && GetRValue(c) + 60 < GetBValue(c);
}

}  // namespace

Shade ShadeOf(COLORREF colour) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // Tested in this order with strict bounds: (200, 50, 60) is Red, while a grey (120, 120, 120)
    // falls through to Other.
    if (r < 40 && g < 40 && b < 40)
        return Shade::Black;
    if (r > 150 && g < 90 && b < 90)
        return Shade::Red;
    if (g > 150 && r < 90 && b < 90)
        return Shade::Green;
    if (b > 150 && r < 90 && g < 90)
        return Shade::Blue;
    return Shade::Other;
}

const char* NameOf(Shade shade) {
    // Same order as the Shade enumerators, Black through Other.
    const char* names[] = {"black", "red", "green", "blue", "other"};
    return names[static_cast<int>(shade)];
}

Shade WallpaperShade() {
    const POINT points[] = {{1200, 200}, {1500, 450}, {1100, 750}};
    int counts[5] = {};
    for (const POINT& p : points)
        ++counts[static_cast<int>(ShadeOf(ScreenPixel(p.x, p.y)))];
    // A shade needs two of the three votes; three different shades give Other.
    for (int i = 0; i < 5; ++i)
        if (counts[i] >= 2)
            return static_cast<Shade>(i);
    return Shade::Other;
}

bool WaitForShade(Shade shade, int timeoutMs) {
    return WaitUntil([&] { return WallpaperShade() == shade; }, timeoutMs);
}

std::vector<Shade> ShadesInTurn(size_t count, int timeoutMs) {
    std::vector<Shade> seen;
    WaitUntil(
        [&] {
            const Shade now = WallpaperShade();
            // Black and Other are skipped and a repeat of the last shade is not added, so red red
            // green gives "red green"; a shade that comes back after another, as in red green red,
            // is added again.
            if (now != Shade::Black && now != Shade::Other && (seen.empty() || seen.back() != now))
                seen.push_back(now);
            // When the time runs out first, the shorter list seen so far is returned.
            return seen.size() >= count;
        },
        timeoutMs);
    return seen;
}

std::string NamesOf(const std::vector<Shade>& shades) {
    std::string names;
    for (Shade shade : shades)
        names += std::string(NameOf(shade)) + " ";
    return names;
}

BITMAPINFO TopDownDib(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the area's top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::vector<DWORD> ScreenArea(int left, int top, int width, int height) {
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    {
        // The bitmap is selected only for the copy and released at the block's end, since
        // GetDIBits needs it not selected into a DC.
        SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), left, top, SRCCOPY);
    }
    BITMAPINFO info = TopDownDib(width, height);
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

RECT InkBounds(const RECT& area, COLORREF background) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    const std::vector<DWORD> pixels = ScreenArea(area.left, area.top, width, height);
    // Reorders the COLORREF (0x00BBGGRR) into the DIB's 0x00RRGGBB: RGB(255, 0, 0) becomes
    // 0xFF0000.
    const DWORD plain =
        (GetRValue(background) << 16) | (GetGValue(background) << 8) | GetBValue(background);
    // Starts inverted (left = width, right = 0) so the first differing pixel sets all four sides;
    // right and bottom are exclusive.
    RECT ink = {width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != plain) {
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                       std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
            }
    // No pixel differed: an empty rectangle at the area's top-left corner.
    if (ink.right <= ink.left)
        return {area.left, area.top, area.left, area.top};
    // From area coordinates to screen coordinates.
    OffsetRect(&ink, area.left, area.top);
    return ink;
}

std::vector<DWORD> MovingBand() {
    // A fixed 680 x 40 strip at (1000, 830) of the screen.
    return ScreenArea(1000, 830, 680, 40);
}

// The triangle is white in the picture's middle and blue at the top right, where the
// right-hand bar of the pause picture is white. A hovering pointer only lightens both.
PlayButtonFace PlayButtonFaceOn(HWND panel) {
    RECT rect;
    GetWindowRect(panel, &rect);
    const int left = rect.left + kPlayButton.x, top = rect.top + kPlayButton.y;
    const COLORREF middle = ScreenPixel(left + 16, top + 16);
    const COLORREF upperRight = ScreenPixel(left + 20, top + 10);
    // Any other pair, such as both samples white, gives Unknown.
    if (IsWhite(middle) && IsBlue(upperRight))
        return PlayButtonFace::Triangle;
    if (IsBlue(middle) && IsWhite(upperRight))
        return PlayButtonFace::Bars;
    return PlayButtonFace::Unknown;
}

const char* NameOf(PlayButtonFace face) {
    const char* names[] = {"triangle", "bars", "unknown"};
    return names[static_cast<int>(face)];
}
