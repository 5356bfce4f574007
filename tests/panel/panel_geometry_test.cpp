#include "panel/panel_geometry.h"

#include "ui/dpi.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelGeometry, StartsAtBottomRightAboveTheTaskbar) {
    struct {
        int width, height, taskbar, dpi;
        POINT expected;
    } cases[] = {
        {1920, 1080, 40, 96, {1704, 876}},  // bottom taskbar: bottom edge on its top edge
        {1920, 1080, 1, 96, {1704, 915}},   // a 1-pixel report (Wine's stub)
        {1280, 720, 0, 96, {1064, 556}},
        {1920, 1080, 1080, 96, {1704, -164}},  // taskbar at the top: above the screen
        {1920, 1080, 40, 144, {1596, 794}},    // at 150 % the panel is 324 x 246
        {1920, 1080, 1, 144, {1596, 833}},
        {2560, 1440, 48, 120, {2290, 1187}},  // at 125 %: 270 x 205
    };
    for (const auto& c : cases) {
        const POINT p = PanelStartPosition(c.width, c.height, c.taskbar, c.dpi);
        EXPECT_EQ(p.x, c.expected.x) << c.dpi;
        EXPECT_EQ(p.y, c.expected.y) << c.taskbar << " at " << c.dpi;
    }
}

TEST(PanelGeometry, UnfoldedPanelEnds41DesignPixelsAboveTheScreenBottom) {
    struct {
        int dpi, top, bottomGap;
    } cases[] = {{96, 652, 41}, {144, 438, 61}};
    for (const auto& c : cases)
        for (int taskbar : {0, 1, 40, 48}) {
            const int top =
                UnfoldedPanelTop(CollapsedPanelTop(1080, taskbar, c.dpi), taskbar, c.dpi);
            EXPECT_EQ(top, c.top) << taskbar << " at " << c.dpi;
            EXPECT_EQ(top + ScaleLength(kPanelUnfoldedHeight, c.dpi), 1080 - c.bottomGap);
        }
    // A taskbar that changed between the two readings shifts the result by the change.
    EXPECT_EQ(UnfoldedPanelTop(CollapsedPanelTop(1080, 40, 96), 48, 96), 660);
}

TEST(PanelGeometry, GuardsHeightAndPinsLeftAndWidth) {
    struct {
        int height, dpi;
        bool restore;
    } heights[] = {{100, 96, true},  {164, 96, false}, {387, 96, false},
                   {164, 144, true}, {245, 144, true}, {246, 144, false}};
    for (const auto& c : heights)
        EXPECT_EQ(PanelNeedsHeightRestore(c.height, c.dpi), c.restore)
            << c.height << " at " << c.dpi;

    struct {
        RECT current;
        int dpi;
        bool pin;
    } pins[] = {
        {{1704, 876, 1920, 1040}, 96, false},
        {{1704, 10, 1920, 397}, 96, false},  // moved up: allowed
        {{1600, 876, 1816, 1040}, 96, true},
        {{1704, 876, 2000, 1040}, 96, true},
        {{1704, 876, 2028, 1122}, 144, false},  // 324 wide at 150 %
        {{1704, 876, 1920, 1040}, 144, true},   // still the 96-DPI width
    };
    for (const auto& c : pins)
        EXPECT_EQ(PanelNeedsPinning(c.current, 1704, c.dpi), c.pin)
            << c.current.left << " at " << c.dpi;
}

}  // namespace
