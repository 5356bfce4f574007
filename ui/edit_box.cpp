#include "platform/text_encoding.h"
#include "ui/controls.h"
#include "ui/skin.h"

namespace {
constexpr int kPadding = 6;
}

EditBox::EditBox(UiWindow& window, const ControlDesign& design, COLORREF background)
    : UiControl(window, design, background), fill_(CreateSolidBrush(skin::kEditFill)) {}

void EditBox::OnCreated() {
    RECT client;
    GetClientRect(hwnd_, &client);
    DWORD style = WS_CHILD | WS_VISIBLE;
    RECT inner = {kPadding, kPadding, client.right - kPadding, client.bottom - kPadding};
    if (multiLine()) {
        style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    } else {
        style |= ES_AUTOHSCROLL | WS_TABSTOP;
        // One line sits in the middle of the box.
        const int line = 18;
        inner.top = (client.bottom - line) / 2;
        inner.bottom = inner.top + line;
    }
    edit_ = CreateWindowExW(0, L"EDIT", WideText().c_str(), style, inner.left, inner.top,
                            inner.right - inner.left, inner.bottom - inner.top, hwnd_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(skin::Font()), FALSE);
}

ByteBuffer EditBox::TextUtf16() const {
    const int length = GetWindowTextLengthW(edit_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit_, text.data(), length + 1)));
    return Utf16Of(text);
}

void EditBox::SetTextUtf16(const ByteBuffer& utf16) {
    SetWindowTextW(edit_, WideOf(utf16).c_str());
}

void EditBox::Paint(HDC dc, const RECT& client) {
    const bool focused = edit_ && GetFocus() == edit_;
    skin::RoundRect(dc, client, 4, skin::kEditFill, focused ? skin::kAccent : skin::kBorder);
}

LRESULT EditBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: {  // a read-only edit asks with the static message
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, multiLine() ? skin::kDimText : skin::kText);
            SetBkColor(dc, skin::kEditFill);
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
