#pragma once
// Where the control panel sits: rules over plain numbers, kept apart from the
// window calls so they can be checked directly.
#include <windows.h>

constexpr int kPanelWidth = 216;
constexpr int kPanelCollapsedHeight = 164;
constexpr int kPanelUnfoldedHeight = 387;
constexpr RECT kPanelPreviewRect = {4, 4, 212, 124};

// The panel at start: bottom-right of the primary screen, its bottom edge on the
// taskbar's top edge. A taskbar at the top or a side has its top edge at 0, so the
// offset is the whole screen and the panel lands above it; that is the rule.
POINT PanelStartPosition(int screenWidth, int screenHeight, int taskbarHeight);

// Height and top after the settings area unfolds: first placed as if collapsed,
// then moved up by the extra height (the two taskbar readings cancel out when the
// taskbar did not change in between).
struct PanelPlacement {
    int top;
    int height;
};
PanelPlacement UnfoldedPanelPlacement(int screenHeight, int taskbarHeightFirst,
                                      int taskbarHeightSecond);

// The size guard: a panel shrunk below the collapsed height gets it back at the
// start-up top edge; taller panels are left alone.
bool PanelNeedsHeightRestore(int height);

// PanelWindowProc keeps the left edge and the width; true when `current` differs,
// so a move to where the window already is never recurses.
bool PanelNeedsPinning(const RECT& current, int pinnedLeft);
