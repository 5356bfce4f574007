#include <windowsx.h>

#include "ui/controls.h"
#include "ui/skin.h"

void DisplayBox::Paint(HDC dc, const RECT& client) {
    skin::RoundRect(dc, client, 4, skin::kEditFill, hovered() ? skin::kAccent : skin::kBorder);
}

// Left click 6, right click 5 (both on release, where a context menu belongs), double
// click 8; each carries the point in the box's client coordinates.
LRESULT DisplayBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const UiEvent at = {{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0, 0}};
    switch (message) {
        case WM_LBUTTONUP:
            if (!pressed())
                return 0;
            UiControl::OnMessage(message, wParam, lParam);
            Raise(kEventLeftClick, at);
            return 0;
        case WM_RBUTTONUP:
            Raise(kEventRightClick, at);
            return 0;
        case WM_LBUTTONDBLCLK:
            Raise(kEventDoubleClick, at);
            return 0;
        default:
            return UiControl::OnMessage(message, wParam, lParam);
    }
}
