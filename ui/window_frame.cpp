/*
 * Finds which part of a skinned frame a client point falls on, and maps that part to a
 * WM_NCHITTEST code; every length is a design value scaled to the window's DPI. The close button
 * is tested first, then resize edges, with corners before sides, then the caption band.
 */
#include "ui/window_frame.h"

#include "ui/dpi.h"
#include "ui/skin.h"

int CaptionBandHeight(int dpi) {
    return ScaleLength(skin::kCaptionHeight, dpi);
}

// The button spans the caption band's full height at the right end of the window.
RECT CloseButtonRect(SIZE window, int dpi) {
    return {window.cx - ScaleLength(kFrameButtonWidth, dpi), 0, window.cx, CaptionBandHeight(dpi)};
}

FramePart FramePartAt(SIZE window, POINT at, bool hasFrame, bool resizable, int dpi) {
    // The close button owns its corner: a click there never starts a resize.
    const RECT close = CloseButtonRect(window, dpi);
    if (hasFrame && PtInRect(&close, at))
        return FramePart::CloseButton;
    if (resizable) {
        const int edge = ScaleLength(kFrameResizeEdge, dpi);
        // A point within `edge` of two sides is a corner, since the corner tests run first. With
        // edge 5 and cx 800, x 0 to 4 is left and x 795 to 799 is right.
        const bool left = at.x < edge, right = at.x >= window.cx - edge;
        const bool top = at.y < edge, bottom = at.y >= window.cy - edge;
        if (top && left)
            return FramePart::TopLeft;
        if (top && right)
            return FramePart::TopRight;
        if (bottom && left)
            return FramePart::BottomLeft;
        if (bottom && right)
            return FramePart::BottomRight;
        if (left)
            return FramePart::Left;
        if (right)
            return FramePart::Right;
        if (top)
            return FramePart::Top;
        if (bottom)
            return FramePart::Bottom;
    }
    // Without a frame there is no caption band, so the window cannot be dragged.
    return hasFrame && at.y < CaptionBandHeight(dpi) ? FramePart::Caption : FramePart::Client;
}

LRESULT HitTestCode(FramePart part) {
    switch (part) {
        case FramePart::Caption:
            return HTCAPTION;
        case FramePart::Left:
            return HTLEFT;
        case FramePart::Right:
            return HTRIGHT;
        case FramePart::Top:
            return HTTOP;
        case FramePart::Bottom:
            return HTBOTTOM;
        case FramePart::TopLeft:
            return HTTOPLEFT;
        case FramePart::TopRight:
            return HTTOPRIGHT;
        case FramePart::BottomLeft:
            return HTBOTTOMLEFT;
        case FramePart::BottomRight:
            return HTBOTTOMRIGHT;
        case FramePart::Client:
        // The close button answers HTCLIENT so the window gets the client mouse messages that
        // TrackCloseButton follows.
        case FramePart::CloseButton:
            break;
    }
    return HTCLIENT;
}
