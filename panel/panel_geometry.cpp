/*
 * Computes panel positions and checks from screen size, taskbar height and DPI, scaling each
 * design length before use.
 */
#include "panel/panel_geometry.h"

#include "ui/dpi.h"

POINT PanelStartPosition(int screenWidth, int screenHeight, int taskbarHeight, int dpi) {
    return {screenWidth - ScaleLength(kPanelWidth, dpi),
            CollapsedPanelTop(screenHeight, taskbarHeight, dpi)};
}

int CollapsedPanelTop(int screenHeight, int taskbarHeight, int dpi) {
    // At 96 DPI with screen height 1080 and taskbar 40: 1080 - 164 - 40 = 876.
    return screenHeight - ScaleLength(kPanelCollapsedHeight, dpi) - taskbarHeight;
}

int UnfoldedPanelTop(int currentTop, int taskbarHeight, int dpi) {
    constexpr int kUnfoldShift = 264;
    return currentTop - ScaleLength(kUnfoldShift, dpi) + taskbarHeight;
}

bool PanelNeedsHeightRestore(int height, int dpi) {
    return height < ScaleLength(kPanelCollapsedHeight, dpi);
}

bool PanelNeedsPinning(const RECT& current, int pinnedLeft, int dpi) {
    // The top edge and height are not compared, so vertical moves never trigger pinning.
    return current.left != pinnedLeft ||
           current.right - current.left != ScaleLength(kPanelWidth, dpi);
}
