#include "panel/panel_geometry.h"

POINT PanelStartPosition(int screenWidth, int screenHeight, int taskbarHeight) {
    return {screenWidth - kPanelWidth, CollapsedPanelTop(screenHeight, taskbarHeight)};
}

int CollapsedPanelTop(int screenHeight, int taskbarHeight) {
    return screenHeight - kPanelCollapsedHeight - taskbarHeight;
}

int UnfoldedPanelTop(int currentTop, int taskbarHeight) {
    constexpr int kUnfoldShift = 264;
    return currentTop - kUnfoldShift + taskbarHeight;
}

bool PanelNeedsHeightRestore(int height) {
    return height < kPanelCollapsedHeight;
}

bool PanelNeedsPinning(const RECT& current, int pinnedLeft) {
    return current.left != pinnedLeft || current.right - current.left != kPanelWidth;
}
