/*
 * Shows a modal message box with a window class of its own. The text is measured with the box's
 * font, LayoutMessageBox turns the sizes into a client area of a body and a footer holding one
 * owner-drawn button, and the window is centred over its owner. BoxState lives on ShowMessageBox's
 * stack, goes to the window at creation and is read by BoxProc for painting and colours. Its done
 * flag is what RunModalLoop waits for; the button, closing, Enter, Escape, Space and destruction
 * from outside all set it, after which the owner is enabled again and the box destroyed.
 */
#include "ui/message_box.h"
#include "platform/window_object.h"

#include <algorithm>
#include <string>

#include "platform/handles.h"
#include "platform/text_encoding.h"
#include "ui/dpi.h"
#include "ui/window.h"

namespace {

constexpr wchar_t kClassName[] = L"OrvaMessageBox";
constexpr int kButtonId = 1;
constexpr int kMargin = 24;
constexpr int kMinClientWidth = 300;
constexpr int kFooterHeight = 52;
constexpr int kButtonHeight = 30;
constexpr int kMinButtonWidth = 88;
constexpr int kFontHeight = 14;
constexpr int kButtonCorner = 6;

constexpr COLORREF kBodyFill = RGB(255, 255, 255);
constexpr COLORREF kFooterFill = RGB(243, 244, 246);
constexpr COLORREF kFooterLine = RGB(226, 228, 232);
constexpr COLORREF kBodyText = RGB(31, 35, 40);
constexpr COLORREF kButtonFill = RGB(47, 123, 234);
constexpr COLORREF kButtonPressed = RGB(34, 96, 196);
constexpr COLORREF kButtonText = RGB(255, 255, 255);

constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;

struct BoxState {
    // Holds the box's handle from WM_NCCREATE on and lets it go at WM_NCDESTROY.
    UniqueWindow window;
    UniqueBrush bodyBrush{CreateSolidBrush(kBodyFill)};
    // Borrowed: the font is owned by ShowMessageBox.
    HFONT font = nullptr;
    int dpi = kDesignDpi;
    MessageBoxLayout layout = {};
    // Ends RunModalLoop; it is checked once per message.
    bool done = false;
};

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void PaintBody(const BoxState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(state.window.get(), &paint);
    const MessageBoxLayout& layout = state.layout;
    // The body above the footer, then the footer, then a one-pixel line on the footer's top row,
    // drawn last so it stays on top.
    FillSolid(dc, {0, 0, layout.client.cx, layout.footer.top}, kBodyFill);
    FillSolid(dc, layout.footer, kFooterFill);
    FillSolid(dc, {0, layout.footer.top, layout.client.cx, layout.footer.top + 1}, kFooterLine);
    EndPaint(state.window.get(), &paint);
}

void PaintButton(const DRAWITEMSTRUCT& draw, int dpi) {
    FillSolid(draw.hDC, draw.rcItem, kFooterFill);  // shows at the rounded corners
    const COLORREF fill = (draw.itemState & ODS_SELECTED) ? kButtonPressed : kButtonFill;
    UniqueBrush brush(CreateSolidBrush(fill));
    // The pen has the fill colour, so no outline shows.
    UniqueGdi<HPEN> pen(CreatePen(PS_SOLID, 1, fill));
    SelectedObject selectedBrush(draw.hDC, brush.get());
    SelectedObject selectedPen(draw.hDC, pen.get());
    const RECT& r = draw.rcItem;
    const int corner = ScaleLength(kButtonCorner, dpi);
    RoundRect(draw.hDC, r.left, r.top, r.right, r.bottom, corner, corner);
    wchar_t caption[256] = {};
    // Captions longer than 255 characters are cut.
    GetWindowTextW(draw.hwndItem, caption, 256);
    SetBkMode(draw.hDC, TRANSPARENT);
    SetTextColor(draw.hDC, kButtonText);
    RECT text = r;
    DrawTextW(draw.hDC, caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = WindowObject<BoxState>(window, message, lParam);
    // Messages that come before WM_NCCREATE have no state yet.
    if (!state)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCCREATE)
        state->window.reset(window);
    switch (message) {
        case WM_PAINT:
            PaintBody(*state);
            return 0;
        case WM_CTLCOLORSTATIC:  // the text sits on the body's white
            SetTextColor(reinterpret_cast<HDC>(wParam), kBodyText);
            SetBkColor(reinterpret_cast<HDC>(wParam), kBodyFill);
            // The returned brush paints the static control's background.
            return reinterpret_cast<LRESULT>(state->bodyBrush.get());
        case WM_DRAWITEM:
            PaintButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), state->dpi);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kButtonId)
                state->done = true;
            return 0;
        case WM_CLOSE:
            // Closing only ends the loop; ShowMessageBox destroys the window after enabling the
            // owner.
            state->done = true;
            return 0;
        case WM_NCDESTROY:
            // Destroyed from outside (with its owner, say): the loop must end too.
            state->window.release();
            state->done = true;
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterBoxClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        // No CS_HREDRAW or CS_VREDRAW: the box's frame has no sizing border.
        windowClass.lpfnWndProc = BoxProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

MessageBoxLayout MeasureBox(HFONT font, const std::wstring& text, const std::wstring& button,
                            int dpi) {
    WindowDc screen(nullptr);
    SelectedObject selectedFont(screen.get(), font);
    // DT_CALCRECT with a fixed width and zero height wraps the text at that width and extends the
    // bottom to the wrapped height; nothing is drawn.
    RECT textRect = {0, 0, ScaleLength(kMessageTextMaxWidth, dpi), 0};
    DrawTextW(screen.get(), text.c_str(), static_cast<int>(text.size()), &textRect,
              kTextFormat | DT_CALCRECT);
    SIZE buttonText = {};
    GetTextExtentPoint32W(screen.get(), button.c_str(), static_cast<int>(button.size()),
                          &buttonText);
    return LayoutMessageBox({textRect.right, textRect.bottom}, buttonText, dpi);
}

// Centred over the owner, or over the work area of the screen the owner is on.
POINT CentredPosition(HWND owner, SIZE windowSize) {
    RECT area = {};
    // A hidden or minimised owner gives no usable place, so the work area is used then;
    // MONITOR_DEFAULTTOPRIMARY also covers a null owner.
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) {
        GetWindowRect(owner, &area);
    } else {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
        area = monitor.rcWork;
    }
    // Example: an area 1920 wide from 0 and a box 400 wide give left 760. A box larger than the
    // area overhangs it equally on both sides.
    return {area.left + (area.right - area.left - windowSize.cx) / 2,
            area.top + (area.bottom - area.top - windowSize.cy) / 2};
}

HWND AddChild(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style,
              const RECT& at, int id, HFONT font) {
    // For a child window the menu argument carries the control id, which WM_COMMAND reports.
    HWND child = CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, at.left,
                                 at.top, at.right - at.left, at.bottom - at.top, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    // FALSE: the box is not shown yet, so no redraw is needed.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void RunModalLoop(BoxState& state) {
    MSG message;
    while (!state.done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {  // WM_QUIT belongs to the caller's loop: hand it back
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // GetMessageW failed: leave rather than loop on the error.
        if (got == -1)
            return;
        const HWND box = state.window.get();
        // Keys pressed in the box or any of its children end it; the owner's messages are still
        // dispatched, so it keeps painting.
        const bool ours = message.hwnd == box || IsChild(box, message.hwnd);
        if (ours && message.message == WM_KEYDOWN &&
            (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE ||
             message.wParam == VK_SPACE)) {
            // The key is swallowed, so the button never sees it.
            state.done = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

MessageBoxLayout LayoutMessageBox(SIZE textSize, SIZE buttonTextSize, int dpi) {
    auto scaled = [dpi](int designLength) { return ScaleLength(designLength, dpi); };
    const int margin = scaled(kMargin), footerHeight = scaled(kFooterHeight);
    const int buttonHeight = scaled(kButtonHeight);
    // The caption plus 32 design pixels, at least kMinButtonWidth.
    const int buttonWidth = std::max<int>(scaled(kMinButtonWidth), buttonTextSize.cx + scaled(32));
    const int width = std::max<int>(
        {scaled(kMinClientWidth), textSize.cx + 2 * margin, buttonWidth + 2 * margin});
    const int bodyHeight = std::max<int>(textSize.cy, scaled(20)) + 2 * margin;
    const int buttonTop = bodyHeight + (footerHeight - buttonHeight) / 2;
    const int buttonRight = width - (footerHeight - buttonHeight) / 2 - scaled(4);
    // Example, where scaling leaves lengths as written: text 250 x 40 and a caption 30 wide give a
    // button 88 wide, width max(300, 298, 136) = 300, body 40 + 48 = 88, button (197, 99, 285,
    // 129) and client 300 x 140.
    return {{width, bodyHeight + footerHeight},
            {margin, margin, width - margin, bodyHeight - margin},
            {0, bodyHeight, width, bodyHeight + footerHeight},
            {buttonRight - buttonWidth, buttonTop, buttonRight, buttonTop + buttonHeight}};
}

void ShowMessageBox(HWND owner, const ByteBuffer& title, const ByteBuffer& text,
                    const ByteBuffer& button) {
    if (!RegisterBoxClass())
        return;
    BoxState state;
    // Without an owner the system DPI is used.
    state.dpi = owner ? WindowDpi(owner) : SystemDpi();
    UniqueFont font(CreateFontW(-ScaleLength(kFontHeight, state.dpi), 0, 0, 0, FW_NORMAL, FALSE,
                                FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                                L"微软雅黑"));
    state.font = font.get();
    const std::wstring message = WideOf(text), caption = WideOf(button);
    state.layout = MeasureBox(font.get(), message, caption, state.dpi);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // An unowned box is topmost; an owned one stays above its owner.
    const DWORD exStyle = WS_EX_DLGMODALFRAME | (owner ? 0 : WS_EX_TOPMOST);
    RECT frame = {0, 0, state.layout.client.cx, state.layout.client.cy};
    // The window rectangle is grown from the client size the layout asked for.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const SIZE size = {frame.right - frame.left, frame.bottom - frame.top};
    const POINT at = CentredPosition(owner, size);
    if (!CreateWindowExW(exStyle, kClassName, WideOf(title).c_str(), style, at.x, at.y, size.cx,
                         size.cy, owner, nullptr, GetModuleHandleW(nullptr), &state))
        return;
    // The text is a static control rather than painted, so it can be read back (by
    // screen readers, by tests) like any dialog's text.
    AddChild(state.window.get(), L"STATIC", message, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
             state.layout.text, 0, font.get());
    HWND buttonWindow = AddChild(state.window.get(), L"BUTTON", caption, WS_TABSTOP | BS_OWNERDRAW,
                                 state.layout.button, kButtonId, font.get());

    // Like a dialog: the owner takes no input while the box is up.
    const bool disabledOwner = owner && EnableWindow(owner, FALSE) == 0;
    ShowWindow(state.window.get(), SW_SHOW);
    SetForegroundWindow(state.window.get());
    // Keyboard input goes to the button, a child of the box, so the loop's key check sees it.
    SetFocus(buttonWindow);
    RunModalLoop(state);
    // The owner is enabled again before the box goes, so it gets the activation back.
    if (disabledOwner)
        EnableWindow(owner, TRUE);
    // Destroyed while the font and the state still exist; the font is deleted afterwards, when
    // `font` goes out of scope.
    state.window.reset();
}
