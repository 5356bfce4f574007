/*
 * Wraps a native edit control in a rounded, skinned border. The control creates the edit once its
 * own window exists and keeps it placed and sized for the DPI. It colours the edit through the
 * colour messages the edit sends it, and hands focus to the edit on a click.
 */
#include "platform/text_encoding.h"
#include "ui/controls.h"
#include "ui/skin.h"

namespace {
constexpr int kPadding = 6;
}

EditBox::EditBox(UiWindow& window, const ControlDesign& design, COLORREF background)
    : UiControl(window, design, background), fill_(CreateSolidBrush(skin::kEditFill)) {}

void EditBox::OnCreated() {
    // A note wraps and scrolls vertically but cannot be typed into; a single line scrolls sideways
    // and joins the Tab order.
    const DWORD style =
        WS_CHILD | WS_VISIBLE |
        (multiLine() ? ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL : ES_AUTOHSCROLL | WS_TABSTOP);
    // Made at zero size; the call below places it, so creation and later DPI changes share one
    // layout.
    edit_ = CreateWindowExW(0, L"EDIT", WideText().c_str(), style, 0, 0, 0, 0, hwnd_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    OnDpiChanged();
}

// The native edit inside the border, with the font, both at the control's DPI.
void EditBox::OnDpiChanged() {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int padding = Scaled(kPadding);
    RECT inner = {padding, padding, client.right - padding, client.bottom - padding};
    if (!multiLine()) {
        // One line sits in the middle of the box.
        const int line = Scaled(18);
        // For example, a box 32 pixels high at 96 DPI puts the 18-pixel line from 7 to 25; the
        // side padding still applies.
        inner.top = (client.bottom - line) / 2;
        inner.bottom = inner.top + line;
    }
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
    SetWindowPos(edit_, nullptr, inner.left, inner.top, inner.right - inner.left,
                 inner.bottom - inner.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

ByteBuffer EditBox::TextUtf16() const {
    const int length = GetWindowTextLengthW(edit_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // Cut to the count GetWindowTextW actually copied, so no extra zero units are carried into the
    // result.
    text.resize(static_cast<size_t>(GetWindowTextW(edit_, text.data(), length + 1)));
    return Utf16Of(text);
}

void EditBox::SetTextUtf16(const ByteBuffer& utf16) {
    SetWindowTextW(edit_, WideOf(utf16).c_str());
}

void EditBox::Paint(HDC dc, const RECT& client) {
    const bool focused = edit_ && GetFocus() == edit_;
    skin::RoundRect(dc, client, Scaled(4), skin::kEditFill,
                    focused ? skin::kAccent : skin::kBorder);
}

LRESULT EditBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {  // a read-only edit asks with the static message
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, multiLine() ? skin::kDimText : skin::kText);
            SetBkColor(dc, skin::kEditFill);
            // The returned brush fills the edit behind its text; fill_ lives as long as the
            // control, so the handle stays valid.
            return reinterpret_cast<LRESULT>(fill_.get());
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS)
                Redraw();  // the border shows where typing goes
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(edit_);
            return 0;
        default:
            return UiControl::OnMessage(message, wParam, lParam);
    }
}
