/*
 * Helpers for window tests that compare what is drawn on screen and where controls sit. Pixels are
 * read from the screen, not from the window's own surface, so a window must be visible and
 * uncovered when they are sampled. ExpectPlaced checks each named control's rectangle, relative to
 * its window, against a table, and the two tables give one panel's layout at 96 and at 144 DPI.
 */
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include "platform/handles.h"
#include "ui/window.h"

// Converts client coordinates to screen coordinates, then reads from a screen DC.
COLORREF ScreenPixelAt(HWND window, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    WindowDc screen(nullptr);
    return GetPixel(screen.get(), at.x, at.y);
}

// Makes one screen read per client pixel, so it is slow on large windows.
int PixelsOtherThan(HWND window, COLORREF background) {
    RECT client;
    GetClientRect(window, &client);
    int count = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            count += ScreenPixelAt(window, x, y) != background;
    return count;
}

void ExpectPlaced(const UiWindow& window, const std::vector<Placed>& table) {
    for (const Placed& want : table) {
        SCOPED_TRACE(want.name);
        HWND control = window.ControlHandle(want.name);
        // A missing control stops the check at once, since there is no rectangle to compare.
        ASSERT_TRUE(control);
        const RECT got = RectWithin(control, window.Handle());
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        // Table entries are left, top, width and height; width and height are compared as right -
        // left and bottom - top.
        EXPECT_EQ(got.right - got.left, want.width);
        EXPECT_EQ(got.bottom - got.top, want.height);
    }
}

// Each entry holds a control name, left, top, width and height in pixels at 96 DPI.
const std::vector<Placed> kPanelAt96Dpi = {
    {"显示框EX", 4, 4, 208, 120},    {"上一首", 4, 128, 32, 32},
    {"播放按钮", 92, 128, 32, 32},   {"下一首", 180, 128, 32, 32},
    {"底线", 1, 164, 214, 219},      {"分组框EX2", 5, 168, 207, 32},
    {"上一首1", 9, 172, 24, 24},     {"音量进度", 33, 172, 175, 24},
    {"分组框EX1", 5, 199, 207, 28},  {"单选框EX1", 9, 203, 100, 20},
    {"单选框EX2", 109, 203, 95, 20}, {"编辑框EX1", 5, 226, 207, 116},
    {"按钮EX1", 5, 348, 100, 28},    {"按钮EX2", 112, 348, 100, 28}};

// Edges scaled, not sizes: the slider is 262 wide (175 x 1.5 = 262.5), so that it ends
// where its group box's inner edge ends, as in the design.
const std::vector<Placed> kPanelAt144Dpi = {
    {"显示框EX", 6, 6, 312, 180},     {"上一首", 6, 192, 48, 48},
    {"播放按钮", 138, 192, 48, 48},   {"下一首", 270, 192, 48, 48},
    {"底线", 2, 246, 321, 329},       {"分组框EX2", 8, 252, 310, 48},
    {"上一首1", 14, 258, 36, 36},     {"音量进度", 50, 258, 262, 36},
    {"分组框EX1", 8, 299, 310, 42},   {"单选框EX1", 14, 305, 150, 30},
    {"单选框EX2", 164, 305, 142, 30}, {"编辑框EX1", 8, 339, 310, 174},
    {"按钮EX1", 8, 522, 150, 42},     {"按钮EX2", 168, 522, 150, 42}};
