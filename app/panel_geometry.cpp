/*
 * Pure arithmetic on pixel counts for the panel's position and size checks; there are no window
 * calls, so each result follows from its arguments alone.
 */
#include "app/panel_geometry.h"

POINT PanelStartPosition(int screenWidth, int screenHeight, int taskbarHeight) {
    return {screenWidth - kPanelWidth, screenHeight - kPanelCollapsedHeight - taskbarHeight};
}

PanelPlacement UnfoldedPanelPlacement(int screenHeight, int taskbarHeightFirst,
                                      int taskbarHeightSecond) {
    // With an unchanged taskbar the panel ends 41 pixels above the screen's bottom.
    constexpr int kUnfoldShift = 264;
    const int firstTop = screenHeight - kPanelCollapsedHeight - taskbarHeightFirst;
    // Example: a screen height of 1080 and a taskbar of 40 both times gives 1080-164-40 = 876 and
    // 876-264+40 = 652, with the bottom at 652+387 = 1039.
    return {firstTop - kUnfoldShift + taskbarHeightSecond, kPanelUnfoldedHeight};
}

bool PanelNeedsHeightRestore(int height) {
    return height < kPanelCollapsedHeight;
}

bool PanelNeedsPinning(const RECT& current, int pinnedLeft) {
    return current.left != pinnedLeft || current.right - current.left != kPanelWidth;
}
