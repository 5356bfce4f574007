// Labels, containers, group boxes and hosts, and the factory of all controls.
#include "ui/controls.h"
#include "ui/skin.h"

// One line, centred vertically, and ended with an ellipsis when it is wider than the client area.
void Label::Paint(HDC dc, const RECT& client) {
    skin::DrawText(dc, WideText(), client, skin::kText,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, Font());
}

void Container::Paint(HDC dc, const RECT& client) {
    // A group box is a rounded panel with a 5-design-pixel radius and a border, a host is filled
    // flat, and a plain container paints nothing itself.
    if (design_.kind == ControlKind::GroupBox)
        skin::RoundRect(dc, client, Scaled(5), skin::kGroupFill, skin::kBorder);
    else if (design_.kind == ControlKind::Host)
        skin::FillRect(dc, client, skin::kEditFill);
}

LRESULT Container::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // What other code put into a host follows the host's size.
    if (message == WM_SIZE && design_.kind == ControlKind::Host) {
        // WM_SIZE carries the new client width in the low word and the height in the high word;
        // each child of the host is set to that size at its top-left corner, e.g. 300 by 200 makes
        // every child 300 by 200 at 0,0.
        for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SetWindowPos(child, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        // Answered here, so this WM_SIZE never reaches UiControl::OnMessage.
        return 0;
    }
    // Containers are not buttons: no press or hover state to track.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    return UiControl::OnMessage(message, wParam, lParam);
}

// Gives the same fills Container::Paint uses for group boxes and hosts; any other kind, a plain
// container included, paints nothing, so `outer` is what shows through it.
COLORREF FillOfContainer(ControlKind kind, COLORREF outer) {
    switch (kind) {
        case ControlKind::GroupBox:
            return skin::kGroupFill;
        case ControlKind::Host:
            return skin::kEditFill;
        default:
            return outer;
    }
}

// EditBox and NoteBox share the EditBox class, and Container, GroupBox and Host share Container,
// which tells them apart by design_.kind.
std::unique_ptr<UiControl> MakeControl(UiWindow& window, const ControlDesign& design,
                                       COLORREF background) {
    switch (design.kind) {
        case ControlKind::PictureButton:
            return std::make_unique<PictureButton>(window, design, background);
        case ControlKind::Button:
            return std::make_unique<PushButton>(window, design, background);
        case ControlKind::OptionButton:
            return std::make_unique<OptionButton>(window, design, background);
        case ControlKind::Slider:
            return std::make_unique<Slider>(window, design, background);
        case ControlKind::DisplayBox:
            return std::make_unique<DisplayBox>(window, design, background);
        case ControlKind::EditBox:
        case ControlKind::NoteBox:
            return std::make_unique<EditBox>(window, design, background);
        case ControlKind::Label:
            return std::make_unique<Label>(window, design, background);
        case ControlKind::Container:
        case ControlKind::GroupBox:
        case ControlKind::Host:
            return std::make_unique<Container>(window, design, background);
        // A Frame gets no control object, so the caller receives null, as it does for a kind not
        // listed.
        case ControlKind::Frame:
            break;
    }
    return nullptr;
}
