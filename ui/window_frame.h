#pragma once
// Where the parts of a skinned frame lie: the caption band, its close button and
// (for resizable windows) the edges that resize. Plain geometry, no Win32 calls; the
// lengths are design values, scaled to the window's DPI.
#include <windows.h>

enum class FramePart {
    Client,
    Caption,
    CloseButton,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

constexpr int kFrameResizeEdge = 5;
constexpr int kFrameButtonWidth = 40;

// The caption band's height at `dpi`.
int CaptionBandHeight(int dpi);
RECT CloseButtonRect(SIZE window, int dpi);
FramePart FramePartAt(SIZE window, POINT at, bool hasFrame, bool resizable, int dpi);
// The WM_NCHITTEST answer for a part.
LRESULT HitTestCode(FramePart part);
