#pragma once
// Where the parts of a skinned frame lie: the caption band, its close button and
// (for resizable windows) the edges that resize. Plain geometry, no Win32 calls.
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

RECT CloseButtonRect(SIZE window);
FramePart FramePartAt(SIZE window, POINT at, bool hasFrame, bool resizable);
// The WM_NCHITTEST answer for a part.
LRESULT HitTestCode(FramePart part);
