#include <windowsx.h>

#include <map>

#include "ui/controls.h"
#include "ui/skin.h"

namespace {

constexpr int kLogoSize = 48;

// The program's icon (resource 1 of the exe) at a size, made once per size and kept
// for the process. (A shared icon would be the first size asked for, whatever the
// size asked for later.)
HICON Logo(int size) {
    static std::map<int, UniqueIcon> logos;
    UniqueIcon& logo = logos[size];
    if (!logo)
        logo.reset(static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0)));
    return logo.get();
}

}  // namespace

// The live desktop preview is drawn over the box; where there is none (composition
// off, or no DWM at all) the box shows the program's logo, faded so that it reads as a
// mark and not as a button, instead of an empty well.
void DisplayBox::Paint(HDC dc, const RECT& client) {
    skin::RoundRect(dc, client, Scaled(4), skin::kEditFill,
                    hovered() ? skin::kAccent : skin::kBorder);
    const int size = Scaled(kLogoSize);
    HICON logo = Logo(size);
    if (!logo)
        return;
    const RECT mark = {(client.right - size) / 2, (client.bottom - size) / 2,
                       (client.right + size) / 2, (client.bottom + size) / 2};
    DrawIconEx(dc, mark.left, mark.top, logo, size, size, 0, nullptr, DI_NORMAL);
    skin::Tint(dc, mark, skin::kEditFill, 150);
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
