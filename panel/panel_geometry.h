#pragma once
// Where the control panel sits: rules over plain numbers, kept apart from the
// window calls so they can be checked directly. The panel's lengths are design values
// at 96 DPI, scaled to the panel's DPI (ui/dpi.h) wherever the rules use them.
#include <windows.h>

constexpr int kPanelWidth = 216;
constexpr int kPanelCollapsedHeight = 164;
constexpr int kPanelUnfoldedHeight = 387;
constexpr RECT kPanelPreviewRect = {4, 4, 212, 124};

// The panel at start: bottom-right of the primary screen, its bottom edge on the
// taskbar's top edge. A taskbar at the top or a side has its top edge at 0, so the
// offset is the whole screen and the panel lands above it; that is the rule.
POINT PanelStartPosition(int screenWidth, int screenHeight, int taskbarHeight, int dpi);

// Unfolding the settings area first places the 387-high panel as if collapsed, then
// moves it up from the top it reads back; the two taskbar readings cancel out when
// the taskbar did not change, leaving the bottom edge 41 design pixels above the
// screen's.
int CollapsedPanelTop(int screenHeight, int taskbarHeight, int dpi);
int UnfoldedPanelTop(int currentTop, int taskbarHeight, int dpi);

// The size guard: a panel shrunk below the collapsed height gets it back at the
// start-up top edge; taller panels are left alone.
bool PanelNeedsHeightRestore(int height, int dpi);

// PanelWindowProc keeps the left edge and the width; true when `current` differs,
// so a move to where the window already is never recurses.
bool PanelNeedsPinning(const RECT& current, int pinnedLeft, int dpi);
