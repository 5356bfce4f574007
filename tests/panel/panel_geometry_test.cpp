#include "panel/panel_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelGeometry, StartsAtBottomRightAboveTheTaskbar) {
    struct {
        int width, height, taskbar;
        POINT expected;
    } cases[] = {
        {1920, 1080, 40, {1704, 876}},  // bottom taskbar: bottom edge on its top edge
        {1920, 1080, 1, {1704, 915}},   // a 1-pixel report (Wine's stub)
        {1280, 720, 0, {1064, 556}},
        {1920, 1080, 1080, {1704, -164}},  // taskbar at the top: above the screen
    };
    for (const auto& c : cases) {
        const POINT p = PanelStartPosition(c.width, c.height, c.taskbar);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y) << c.taskbar;
    }
}

TEST(PanelGeometry, UnfoldedPanelEnds41PixelsAboveTheScreenBottom) {
    for (int taskbar : {0, 1, 40, 48}) {
        const int top = UnfoldedPanelTop(CollapsedPanelTop(1080, taskbar), taskbar);
        EXPECT_EQ(top, 652) << taskbar;
        EXPECT_EQ(top + kPanelUnfoldedHeight, 1080 - 41);
    }
    // A taskbar that changed between the two readings shifts the result by the change.
    EXPECT_EQ(UnfoldedPanelTop(CollapsedPanelTop(1080, 40), 48), 660);
}

TEST(PanelGeometry, GuardsHeightAndPinsLeftAndWidth) {
    EXPECT_TRUE(PanelNeedsHeightRestore(100));
    EXPECT_FALSE(PanelNeedsHeightRestore(164));
    EXPECT_FALSE(PanelNeedsHeightRestore(387));

    EXPECT_FALSE(PanelNeedsPinning({1704, 876, 1920, 1040}, 1704));
    EXPECT_FALSE(PanelNeedsPinning({1704, 10, 1920, 397}, 1704));  // moved up: allowed
    EXPECT_TRUE(PanelNeedsPinning({1600, 876, 1816, 1040}, 1704));
    EXPECT_TRUE(PanelNeedsPinning({1704, 876, 2000, 1040}, 1704));
}

}  // namespace
