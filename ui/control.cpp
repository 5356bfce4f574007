#include "ui/control.h"
#include "platform/window_object.h"

#include <windowsx.h>

#include "platform/handles.h"
#include "platform/text_encoding.h"
#include "ui/dpi.h"
#include "ui/skin.h"
#include "ui/window.h"

const wchar_t kUiWindowClass[] = L"OrvaUiWindow";
const wchar_t kUiControlClass[] = L"OrvaUiControl";

std::wstring WideFromGbk(const char* text) {
    return WideOf(AnsiToUtf16WithCodePage(text ? text : "", kGbkCodePage));
}

UiControl::UiControl(UiWindow& window, const ControlDesign& design, COLORREF background)
    : window_(window), design_(design), background_(background) {}

UiControl::~UiControl() {
    // The parent window normally destroyed the child already; if the control goes
    // first, the child must not call back into a dead object.
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool UiControl::Create(HWND parent, const RECT& rect) {
    static const bool registered = [] {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &UiControl::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.lpszClassName = kUiControlClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    // Controls with a visible text carry it as their window text; the others their
    // name, so tools and assistive technology can tell them apart.
    const char* title = *design_.text ? design_.text : design_.name;
    CreateWindowExW(0, kUiControlClass, WideFromGbk(title).c_str(),
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (!hwnd_)
        return false;
    OnCreated();
    return true;
}

LRESULT CALLBACK UiControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = WindowObject<UiControl>(hwnd, message, lParam);
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCCREATE)
        self->hwnd_ = hwnd;
    if (message == WM_NCDESTROY) {
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
}

void UiControl::PaintBuffered() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    UniqueBitmap canvas(CreateCompatibleBitmap(dc, client.right, client.bottom));
    {
        SelectedObject selected(memory.get(), canvas.get());
        skin::FillRect(memory.get(), client, background_);
        Paint(memory.get(), client);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
}

LRESULT UiControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT:
            PaintBuffered();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE:
            if (!hovered_) {
                hovered_ = true;
                TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, hwnd_, 0};
                TrackMouseEvent(&track);
                Redraw();
            }
            if (pressed_)
                OnDrag(at);
            return 0;
        case WM_MOUSELEAVE:
            hovered_ = false;
            Redraw();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:  // a quick second click is a click too
            pressed_ = true;
            SetCapture(hwnd_);
            Redraw();
            OnPress(at);
            return 0;
        case WM_LBUTTONUP: {
            if (!pressed_)
                return 0;
            // The release is the drag's last word. The moves before it may have been
            // folded into one the control already took (Wine's server merges a move
            // into the previous one while that one is being taken), so a knob that
            // heeded only the moves could stop short of where the button came up.
            OnDrag(at);
            pressed_ = false;
            ReleaseCapture();
            Redraw();
            RECT client;
            GetClientRect(hwnd_, &client);
            if (PtInRect(&client, at))
                OnClick(at);
            return 0;
        }
        case WM_CAPTURECHANGED:
            if (pressed_) {
                pressed_ = false;
                Redraw();
            }
            return 0;
        case WM_DPICHANGED_AFTERPARENT:
            OnDpiChanged();
            Redraw();
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

void UiControl::Raise(int event, const UiEvent& values) {
    window_.RaiseEvent(design_.name, event, values);
}

void UiControl::Redraw() {
    if (hwnd_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

int UiControl::Dpi() const {
    return window_.Dpi();
}

int UiControl::Scaled(int designLength) const {
    return ScaleLength(designLength, Dpi());
}

HFONT UiControl::Font() const {
    return skin::Font(Dpi());
}

std::wstring UiControl::WideText() const {
    return WideFromGbk(design_.text);
}
